#pragma once
// Sound data in memory: interleaved frames of 16-bit integers or 32-bit floats, one sample per
// channel a frame. Clips are shared and never change once loaded, so the mixer thread may read
// them while the game plays them. A streamed clip knows its shape from the start and is decoded
// from the first time it is played or read. A sound is decoded whole, in order, by the one
// decoding thread the sounds share, shortest first. A long clip (the music) is never held whole
// for the mixer: each voice of it reads through a ring of about a second of frames that a thread
// of the ring's own keeps filled ahead of the voice, round the loop and on. The mixer plays the
// frames that have arrived; every reader of the whole clip waits until it is whole, and a long
// clip is then decoded whole, once, for those readers and kept.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace tp {

enum class SampleFormat { Int16, Float32 };

struct StreamRing;  // a long clip's ring, read by one voice at a time

class AudioClip {
public:
    AudioClip() = default;
    AudioClip(std::string name, int channels, int sampleRate, std::vector<int16_t> samples);
    AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples);
    ~AudioClip();
    AudioClip(AudioClip&&) = default;
    AudioClip& operator=(AudioClip&&) = delete;

    // Streaming: `decode` runs on a decoding thread and hands the clip's frames, from the first
    // and in order, to `take` (interleaved samples, whole frames); it returns as soon as `take`
    // answers false (no more are wanted) or `stop` is set. It may be run again for every pass of
    // a looping voice, and at once on several threads. Frames it never hands over are silent;
    // frames past the clip's length are dropped. A clip never played, or dropped before its turn,
    // is never decoded.
    using FrameSink = std::function<bool(std::span<const int16_t> samples)>;
    using StreamDecoder = std::function<void(const FrameSink& take, const std::atomic<bool>& stop)>;
    static std::shared_ptr<AudioClip> Streamed(std::string name, int channels, int sampleRate, size_t frames,
                                               StreamDecoder decode);

    // Shape
    const std::string& Name() const { return name_; }
    SampleFormat Format() const { return format_; }
    int Channels() const { return channels_; }
    int SampleRate() const { return sampleRate_; }
    size_t FrameCount() const { return frames_; }
    double Length() const;  // seconds
    bool Empty() const { return frames_ == 0; }
    size_t SampleBytes() const;  // the memory its samples take now: whole, or a ringed clip's rings

    // Samples, interleaved; only the span of the clip's own format holds data. These wait for a
    // streamed clip to be whole.
    std::span<const int16_t> Int16Samples() const { WaitUntilWhole(); return int16_; }
    std::span<const float> FloatSamples() const { WaitUntilWhole(); return float_; }
    float Sample(size_t frame, int channel) const;  // -1..1; 0 outside the clip

    // For the mixer: the frames readable now, from the first (all of them but while streaming),
    // and the samples without waiting; only the first ArrivedFrames() frames may be read. A
    // ringed clip is read through its rings instead.
    size_t ArrivedFrames() const;
    const int16_t* Int16Arrived() const { return int16_.data(); }
    const float* FloatArrived() const { return float_.data(); }
    void WaitUntilWhole() const;
    // Playing a clip calls this for every voice it starts: a sound starts decoding, once; a
    // ringed clip readies a ring from its first frame for the voice to take.
    void StartDecoding() const;

    // For the mixer, about a ringed clip's rings. None of these waits, locks or allocates.
    struct RingView {
        const int16_t* samples = nullptr;  // `mask + 1` frames; frame u sits at u & mask
        uint64_t mask = 0;
        uint64_t filled = 0;               // frames before this have arrived, counted across passes
    };
    bool Ringed() const;
    // A ring for a voice that reads on from frame `from` (counted across passes), with the claim
    // the voice keeps to read it; null when every ring is in use.
    StreamRing* TakeRing(uint64_t from, uint64_t& claim) const;
    // False once the ring is no longer the voice's (it went unread for long and another voice
    // took it); the view holds no frames while the ring's thread has not begun them.
    static bool ViewRing(StreamRing* ring, uint64_t claim, RingView& view);
    static void PassRing(StreamRing* ring, uint64_t claim, uint64_t read);  // frames before `read` are done with
    static void DropRing(StreamRing* ring, uint64_t claim);

private:
    struct Stream;
    void DecodeWhole() const;
    void ReadyRing() const;

    std::string name_;
    SampleFormat format_ = SampleFormat::Int16;
    int channels_ = 1;
    int sampleRate_ = 44100;
    size_t frames_ = 0;
    mutable std::vector<int16_t> int16_;  // a streamed clip's is made as its whole decoding starts
    std::vector<float> float_;
    std::unique_ptr<Stream> stream_;      // null once loaded whole
};

}  // namespace tp
