#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cassert>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace tp {
namespace {

// Clips this long decode on a thread of their own, so that the music does not hold up the sounds.
constexpr double kOwnThreadSeconds = 5.0;

// The thread that decodes streamed clips, one after another, the shortest waiting clip first: a
// click or a pop loaded beside the music is ready in milliseconds rather than after it. It starts
// with the first clip and lives as long as the process, so it is never joined at exit.
class DecodeThread {
public:
    static DecodeThread& Get() {
        static DecodeThread* const thread = new DecodeThread;
        return *thread;
    }

    void Post(const void* owner, size_t frames, std::function<void()> run) {
        const std::lock_guard lock(mutex_);
        jobs_.push_back({owner, frames, next_++, std::move(run)});
        if (!started_) {
            std::thread([this] { Loop(); }).detach();
            started_ = true;
        }
        wake_.notify_one();
    }

    // True when the owner's job had not started and now never will.
    bool Cancel(const void* owner) {
        const std::lock_guard lock(mutex_);
        const auto it = std::find_if(jobs_.begin(), jobs_.end(), [owner](const Job& j) { return j.owner == owner; });
        if (it == jobs_.end()) return false;
        jobs_.erase(it);
        return true;
    }

private:
    struct Job {
        const void* owner;
        size_t frames;
        uint64_t order;
        std::function<void()> run;
    };

    void Loop() {
        for (;;) {
            std::function<void()> run;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return !jobs_.empty(); });
                const auto it = std::min_element(jobs_.begin(), jobs_.end(), [](const Job& a, const Job& b) {
                    return a.frames != b.frames ? a.frames < b.frames : a.order < b.order;
                });
                run = std::move(it->run);
                jobs_.erase(it);
            }
            run();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<Job> jobs_;
    uint64_t next_ = 0;
    bool started_ = false;
};

}  // namespace

AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<int16_t> samples)
    : name_(std::move(name)), format_(SampleFormat::Int16), channels_(channels), sampleRate_(sampleRate),
      int16_(std::move(samples)) {
    assert(channels > 0 && sampleRate > 0 && "a clip needs at least one channel and a positive sample rate");
    frames_ = int16_.size() / static_cast<size_t>(channels_);
    int16_.resize(frames_ * static_cast<size_t>(channels_));  // a torn last frame is dropped
}

AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)), format_(SampleFormat::Float32), channels_(channels), sampleRate_(sampleRate),
      float_(std::move(samples)) {
    assert(channels > 0 && sampleRate > 0 && "a clip needs at least one channel and a positive sample rate");
    frames_ = float_.size() / static_cast<size_t>(channels_);
    float_.resize(frames_ * static_cast<size_t>(channels_));
}

AudioClip::~AudioClip() {
    if (!stream_ || !stream_->started.load(std::memory_order_acquire)) return;
    if (stream_->own.joinable()) {
        stream_->stop.store(true, std::memory_order_relaxed);
        stream_->own.join();
        return;
    }
    if (DecodeThread::Get().Cancel(stream_.get())) return;
    stream_->stop.store(true, std::memory_order_relaxed);
    WaitUntilWhole();
}

std::shared_ptr<AudioClip> AudioClip::Streamed(std::string name, int channels, int sampleRate, size_t frames,
                                               StreamDecoder decode) {
    auto clip = std::make_shared<AudioClip>(std::move(name), channels, sampleRate, std::vector<int16_t>());
    clip->frames_ = frames;
    clip->stream_ = std::make_unique<Stream>();
    clip->stream_->decoder = std::move(decode);
    return clip;
}

void AudioClip::StartDecoding() const {
    if (!stream_ || stream_->started.exchange(true, std::memory_order_acq_rel)) return;
    // The samples' buffer is made now, so that a clip never played takes none. It and the stream
    // stay where they are for the clip's life (a move of the clip moves neither), and the clip
    // waits for a job that has started to end.
    int16_.assign(frames_ * static_cast<size_t>(channels_), 0);
    Stream* stream = stream_.get();
    auto job = [stream, into = std::span<int16_t>(int16_), decode = std::move(stream->decoder)] {
        decode(into, [stream](size_t n) { stream->arrived.store(n, std::memory_order_release); }, stream->stop);
        stream->finished.store(true, std::memory_order_release);
    };
    if (Length() >= kOwnThreadSeconds) stream->own = std::thread(std::move(job));
    else DecodeThread::Get().Post(stream, frames_, std::move(job));
}

size_t AudioClip::ArrivedFrames() const {
    if (!stream_ || stream_->finished.load(std::memory_order_acquire)) return frames_;
    return std::min(frames_, stream_->arrived.load(std::memory_order_acquire));
}

void AudioClip::WaitUntilWhole() const {
    if (!stream_) return;
    StartDecoding();
    while (!stream_->finished.load(std::memory_order_acquire)) std::this_thread::yield();
}

double AudioClip::Length() const { return static_cast<double>(frames_) / static_cast<double>(sampleRate_); }

float AudioClip::Sample(size_t frame, int channel) const {
    WaitUntilWhole();
    if (frame >= frames_ || channel < 0 || channel >= channels_) return 0.0f;
    const size_t i = frame * static_cast<size_t>(channels_) + static_cast<size_t>(channel);
    if (format_ == SampleFormat::Int16) return static_cast<float>(int16_[i]) / 32768.0f;
    return std::clamp(float_[i], -1.0f, 1.0f);
}

}  // namespace tp
