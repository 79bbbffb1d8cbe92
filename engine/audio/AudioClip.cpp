#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

namespace tp {
namespace {

// Clips this long stream through rings, so that the music neither holds up the sounds nor sits
// whole in memory.
constexpr double kRingSeconds = 5.0;
// Voices of one long clip heard at once; one more waits, silent, for a ring to free.
constexpr size_t kRings = 4;
// How often a ring's thread looks again while its ring is full or unused: a ring holds over a
// second, so a look every 20 ms keeps it nearly full without the mixer ever waking it.
constexpr auto kLookAgain = std::chrono::milliseconds(20);
// A ring its voice has not read for this long has lost its voice without a word (a mixer closed
// under it, a device gone) and may be taken for another.
constexpr int64_t kAbandonedNs = 2'000'000'000;

int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// A ring's claim: a count that grows with every new use of the ring, and what the use is. A ring
// is readied by the game for a voice still to come, or read by one voice; it is busy only while
// whoever claimed it sets it up.
enum RingState : uint64_t { kFree = 0, kBusy = 1, kReady = 2, kLive = 3 };
constexpr uint64_t Claim(uint64_t use, RingState state) { return use << 2 | state; }
constexpr uint64_t UseOf(uint64_t claim) { return claim >> 2; }
constexpr RingState StateOf(uint64_t claim) { return static_cast<RingState>(claim & 3); }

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

struct StreamRing {
    std::unique_ptr<int16_t[]> samples;
    uint64_t size = 0;                 // frames, a power of two
    std::atomic<uint64_t> claim{0};    // Claim(use, state)
    std::atomic<uint64_t> from{0};     // the use's first frame, counted across passes
    std::atomic<uint64_t> read{0};     // the voice's: frames before this are done with
    std::atomic<uint64_t> session{0};  // the thread's: the use whose frames it writes
    std::atomic<uint64_t> filled{0};   // the thread's: frames before this have arrived
    std::atomic<int64_t> seen{0};      // when its voice last looked, or the game readied it
    std::mutex mutex;                  // wakes the thread; never taken by the mixer
    std::condition_variable wake;
    std::thread thread;
};

struct AudioClip::Stream {
    std::atomic<size_t> arrived{0};
    std::atomic<bool> finished{false};  // whole
    std::atomic<bool> stop{false};
    std::atomic<bool> started{false};
    StreamDecoder decoder;              // a sound's until it starts; a ringed clip's for good
    bool ringed = false;
    std::array<std::atomic<StreamRing*>, kRings> rings{};  // made by the game as voices need them
    std::mutex readying;
    std::mutex whole;                   // one whole decoding for the readers that want one
};

namespace {

// What a ring's thread does for one use: decodes from the use's first frame on, pass after pass,
// never more than a ring ahead of its voice, until the use ends or the clip goes.
void FillUse(StreamRing& ring, const AudioClip::StreamDecoder& decode, const std::atomic<bool>& stop,
             size_t channels, uint64_t frames, uint64_t use) {
    const uint64_t from = ring.from.load(std::memory_order_relaxed);  // set before the claim was seen
    uint64_t at = from;                                               // the next frame to write
    ring.filled.store(at, std::memory_order_relaxed);
    ring.session.store(use, std::memory_order_release);
    const auto ours = [&] {
        const uint64_t c = ring.claim.load(std::memory_order_acquire);
        return UseOf(c) == use && (StateOf(c) == kReady || StateOf(c) == kLive);
    };
    // Writes n frames (silence for null) at `at`, waiting for room; false once the use is over.
    const auto put = [&](const int16_t* s, uint64_t n) {
        while (n > 0) {
            uint64_t room = 0;
            for (;;) {
                if (stop.load(std::memory_order_relaxed) || !ours()) return false;
                room = ring.read.load(std::memory_order_acquire) + ring.size - at;
                if (room > 0 && room <= ring.size) break;
                std::unique_lock lock(ring.mutex);
                ring.wake.wait_for(lock, kLookAgain, [&] { return stop.load(std::memory_order_relaxed); });
            }
            const uint64_t slot = at & (ring.size - 1);
            const uint64_t k = std::min({n, room, ring.size - slot});
            int16_t* dst = ring.samples.get() + slot * channels;
            if (s) {
                std::memcpy(dst, s, k * channels * sizeof(int16_t));
                s += k * channels;
            } else {
                std::fill_n(dst, k * channels, int16_t{0});
            }
            at += k;
            n -= k;
            ring.filled.store(at, std::memory_order_release);
        }
        return true;
    };
    // A use from the middle of a pass decodes that pass from its start and drops what comes first.
    uint64_t skip = from % frames;
    for (;;) {
        uint64_t got = 0;  // frames of this pass decoded
        bool going = true;
        decode([&](std::span<const int16_t> samples) {
            const int16_t* s = samples.data();
            uint64_t n = std::min<uint64_t>(samples.size() / channels, frames - got);
            const uint64_t dropped = got < skip ? std::min(n, skip - got) : 0;
            got += dropped;
            n -= dropped;
            s += dropped * channels;
            if (n > 0 && !put(s, n)) going = false;
            got += n;
            return going && got < frames;
        }, stop);
        if (!going || stop.load(std::memory_order_relaxed)) return;
        // A decoder that ends early leaves the rest of the pass silent, as a whole decode would.
        if (!put(nullptr, frames - std::max(got, skip))) return;
        skip = 0;
    }
}

// A ring's thread: waits for a use, fills it, and waits again, until the clip goes.
void RingLoop(StreamRing& ring, const AudioClip::StreamDecoder& decode, const std::atomic<bool>& stop,
              size_t channels, uint64_t frames) {
    uint64_t last = 0;  // the use filled last
    for (;;) {
        uint64_t c = 0;
        {
            std::unique_lock lock(ring.mutex);
            for (;;) {
                if (stop.load(std::memory_order_relaxed)) return;
                c = ring.claim.load(std::memory_order_acquire);
                if ((StateOf(c) == kReady || StateOf(c) == kLive) && UseOf(c) != last) break;
                ring.wake.wait_for(lock, kLookAgain);
            }
        }
        last = UseOf(c);
        FillUse(ring, decode, stop, channels, frames, last);
    }
}

// Takes a ring whose claim is still `seen` for a new use from frame `from`; false when another
// took it first.
bool TakeFor(StreamRing& ring, uint64_t seen, RingState state, uint64_t from, int64_t now) {
    const uint64_t use = UseOf(seen) + 1;
    if (!ring.claim.compare_exchange_strong(seen, Claim(use, kBusy), std::memory_order_acq_rel)) return false;
    ring.from.store(from, std::memory_order_relaxed);
    ring.read.store(from, std::memory_order_relaxed);
    ring.seen.store(now, std::memory_order_relaxed);
    ring.claim.store(Claim(use, state), std::memory_order_release);
    return true;
}

// Rings outlive their clips: a mixer may still hand back the ring of a voice whose clip the game
// let go of in the same moment, and that must touch a ring, not freed memory. A clip's rings come
// back here without their samples, and later clips take them again; their claims only ever grow,
// so a late hand-back never matches a newer use.
class RingPool {
public:
    static StreamRing* Take() {
        RingPool& pool = Get();
        const std::lock_guard lock(pool.mutex_);
        if (pool.rings_.empty()) return new StreamRing;
        StreamRing* ring = pool.rings_.back();
        pool.rings_.pop_back();
        return ring;
    }
    static void Give(StreamRing* ring) {
        ring->samples.reset();
        RingPool& pool = Get();
        const std::lock_guard lock(pool.mutex_);
        pool.rings_.push_back(ring);
    }

private:
    static RingPool& Get() {
        static RingPool* const pool = new RingPool;
        return *pool;
    }
    std::mutex mutex_;
    std::vector<StreamRing*> rings_;
};

bool Abandoned(const StreamRing& ring, uint64_t claim, int64_t now) {
    return StateOf(claim) != kFree && StateOf(claim) != kBusy &&
           now - ring.seen.load(std::memory_order_relaxed) > kAbandonedNs;
}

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
    if (!stream_) return;
    stream_->stop.store(true, std::memory_order_relaxed);
    for (std::atomic<StreamRing*>& slot : stream_->rings) {
        StreamRing* ring = slot.load(std::memory_order_acquire);
        if (!ring) continue;
        { const std::lock_guard lock(ring->mutex); }  // a thread about to wait sees the stop first
        ring->wake.notify_all();
        ring->thread.join();
        RingPool::Give(ring);
    }
    if (stream_->ringed || !stream_->started.load(std::memory_order_acquire)) return;
    if (DecodeThread::Get().Cancel(stream_.get())) return;
    WaitUntilWhole();
}

std::shared_ptr<AudioClip> AudioClip::Streamed(std::string name, int channels, int sampleRate, size_t frames,
                                               StreamDecoder decode) {
    auto clip = std::make_shared<AudioClip>(std::move(name), channels, sampleRate, std::vector<int16_t>());
    clip->frames_ = frames;
    clip->stream_ = std::make_unique<Stream>();
    clip->stream_->decoder = std::move(decode);
    clip->stream_->ringed = frames > 0 && clip->Length() >= kRingSeconds;
    return clip;
}

bool AudioClip::Ringed() const { return stream_ && stream_->ringed; }

void AudioClip::StartDecoding() const {
    if (!stream_) return;
    if (stream_->ringed) {
        ReadyRing();
        return;
    }
    if (stream_->started.exchange(true, std::memory_order_acq_rel)) return;
    // The samples' buffer is made now, so that a clip never played takes none. It and the stream
    // stay where they are for the clip's life (a move of the clip moves neither), and the clip
    // waits for a job that has started to end.
    int16_.assign(frames_ * static_cast<size_t>(channels_), 0);
    Stream* stream = stream_.get();
    auto job = [stream, into = std::span<int16_t>(int16_), channels = static_cast<size_t>(channels_),
                decode = std::move(stream->decoder)] {
        size_t done = 0;  // samples
        decode([&](std::span<const int16_t> samples) {
            const size_t n = std::min(samples.size() / channels * channels, into.size() - done);
            std::copy_n(samples.begin(), n, into.begin() + static_cast<std::ptrdiff_t>(done));
            done += n;
            stream->arrived.store(done / channels, std::memory_order_release);
            return done < into.size();
        }, stream->stop);
        stream->finished.store(true, std::memory_order_release);
    };
    DecodeThread::Get().Post(stream, frames_, std::move(job));
}

void AudioClip::ReadyRing() const {
    Stream& s = *stream_;
    const std::lock_guard lock(s.readying);
    const int64_t now = NowNs();
    const auto wake = [](StreamRing& ring) {
        { const std::lock_guard ringLock(ring.mutex); }
        ring.wake.notify_one();
    };
    // A ring readied before that no voice took in time is still ready from the first frame.
    for (std::atomic<StreamRing*>& slot : s.rings) {
        StreamRing* ring = slot.load(std::memory_order_acquire);
        if (ring && StateOf(ring->claim.load(std::memory_order_acquire)) == kReady &&
            now - ring->seen.load(std::memory_order_relaxed) > kAbandonedNs) {
            ring->seen.store(now, std::memory_order_relaxed);
            return;
        }
    }
    for (std::atomic<StreamRing*>& slot : s.rings) {
        StreamRing* ring = slot.load(std::memory_order_acquire);
        if (!ring) {
            // A ring of about a second: a power of two, so a frame's place is a mask away.
            StreamRing* made = RingPool::Take();
            made->size = std::bit_ceil(static_cast<uint64_t>(sampleRate_));
            made->samples = std::make_unique<int16_t[]>(made->size * static_cast<uint64_t>(channels_));
            // A late hand-back of the ring's last use may still land on it: claimed once the claim holds.
            while (!TakeFor(*made, made->claim.load(std::memory_order_acquire), kReady, 0, now)) {
            }
            made->thread = std::thread(RingLoop, std::ref(*made), std::cref(s.decoder), std::cref(s.stop),
                                       static_cast<size_t>(channels_), static_cast<uint64_t>(frames_));
            slot.store(made, std::memory_order_release);
            return;
        }
        const uint64_t c = ring->claim.load(std::memory_order_acquire);
        if (StateOf(c) == kFree && TakeFor(*ring, c, kReady, 0, now)) {
            wake(*ring);
            return;
        }
    }
    // Every ring is in use: one whose voice went away unheard is taken back.
    for (std::atomic<StreamRing*>& slot : s.rings) {
        StreamRing& ring = *slot.load(std::memory_order_acquire);
        const uint64_t c = ring.claim.load(std::memory_order_acquire);
        if (Abandoned(ring, c, now) && TakeFor(ring, c, kReady, 0, now)) {
            wake(ring);
            return;
        }
    }
}

StreamRing* AudioClip::TakeRing(uint64_t from, uint64_t& claim) const {
    if (!Ringed()) return nullptr;
    const int64_t now = NowNs();
    std::array<StreamRing*, kRings> rings{};
    for (size_t i = 0; i < kRings; ++i) rings[i] = stream_->rings[i].load(std::memory_order_acquire);
    // A voice from the first frame takes the ring the game readied for it, frames and all.
    if (from == 0)
        for (StreamRing* ring : rings) {
            if (!ring) continue;
            uint64_t c = ring->claim.load(std::memory_order_acquire);
            if (StateOf(c) == kReady &&
                ring->claim.compare_exchange_strong(c, Claim(UseOf(c), kLive), std::memory_order_acq_rel)) {
                ring->seen.store(now, std::memory_order_relaxed);
                claim = UseOf(c);
                return ring;
            }
        }
    // Else a free ring, whose thread sees the new use at its next look; or one left unread.
    for (const bool takeAbandoned : {false, true})
        for (StreamRing* ring : rings) {
            if (!ring) continue;
            const uint64_t c = ring->claim.load(std::memory_order_acquire);
            const bool free = takeAbandoned ? Abandoned(*ring, c, now) : StateOf(c) == kFree;
            if (free && TakeFor(*ring, c, kLive, from, now)) {
                claim = UseOf(c) + 1;
                return ring;
            }
        }
    return nullptr;
}

bool AudioClip::ViewRing(StreamRing* ring, uint64_t claim, RingView& view) {
    if (ring->claim.load(std::memory_order_acquire) != Claim(claim, kLive)) return false;
    ring->seen.store(NowNs(), std::memory_order_relaxed);
    view.samples = ring->samples.get();
    view.mask = ring->size - 1;
    view.filled = ring->session.load(std::memory_order_acquire) == claim
                      ? ring->filled.load(std::memory_order_acquire)
                      : 0;
    return true;
}

void AudioClip::PassRing(StreamRing* ring, uint64_t claim, uint64_t read) {
    if (ring->claim.load(std::memory_order_relaxed) == Claim(claim, kLive))
        ring->read.store(read, std::memory_order_release);
}

void AudioClip::DropRing(StreamRing* ring, uint64_t claim) {
    uint64_t live = Claim(claim, kLive);
    ring->claim.compare_exchange_strong(live, Claim(claim, kFree), std::memory_order_acq_rel);
}

size_t AudioClip::ArrivedFrames() const {
    if (!stream_ || stream_->finished.load(std::memory_order_acquire)) return frames_;
    if (stream_->ringed) return 0;
    return std::min(frames_, stream_->arrived.load(std::memory_order_acquire));
}

void AudioClip::DecodeWhole() const {
    Stream& s = *stream_;
    const std::lock_guard lock(s.whole);
    if (s.finished.load(std::memory_order_acquire)) return;
    int16_.assign(frames_ * static_cast<size_t>(channels_), 0);
    const size_t channels = static_cast<size_t>(channels_);
    size_t done = 0;
    s.decoder([&](std::span<const int16_t> samples) {
        const size_t n = std::min(samples.size() / channels * channels, int16_.size() - done);
        std::copy_n(samples.begin(), n, int16_.begin() + static_cast<std::ptrdiff_t>(done));
        done += n;
        return done < int16_.size();
    }, s.stop);
    s.finished.store(true, std::memory_order_release);
}

void AudioClip::WaitUntilWhole() const {
    if (!stream_) return;
    if (stream_->ringed) {
        DecodeWhole();
        return;
    }
    StartDecoding();
    while (!stream_->finished.load(std::memory_order_acquire)) std::this_thread::yield();
}

size_t AudioClip::SampleBytes() const {
    size_t bytes = int16_.capacity() * sizeof(int16_t) + float_.capacity() * sizeof(float);
    if (stream_)
        for (const std::atomic<StreamRing*>& slot : stream_->rings)
            if (const StreamRing* ring = slot.load(std::memory_order_acquire))
                bytes += ring->size * static_cast<size_t>(channels_) * sizeof(int16_t);
    return bytes;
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
