#pragma once
// Sound data in memory: interleaved frames of 16-bit integers or 32-bit floats, one sample per
// channel a frame. Clips are shared and never change once loaded, so the mixer thread may read
// them while the game plays them. A streamed clip knows its shape from the start and has its
// frames filled in order from the first time it is played or read: by the one decoding thread
// the sounds share, shortest first, or by a thread of its own for music. The mixer plays the
// frames that have arrived, and every other reader waits until all have.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace tp {

enum class SampleFormat { Int16, Float32 };

class AudioClip {
public:
    AudioClip() = default;
    AudioClip(std::string name, int channels, int sampleRate, std::vector<int16_t> samples);
    AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples);
    ~AudioClip();
    AudioClip(AudioClip&&) = default;
    AudioClip& operator=(AudioClip&&) = delete;

    // Streaming: `decode` runs on a decoding thread, writes frames into `into` in order and calls
    // `arrived(n)` as the first n frames become readable; it returns early once `stop` is set.
    // Frames it never writes stay silent. A clip never played, or dropped before its turn, is
    // never decoded.
    using StreamDecoder = std::function<void(std::span<int16_t> into, const std::function<void(size_t)>& arrived,
                                             const std::atomic<bool>& stop)>;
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

    // Samples, interleaved; only the span of the clip's own format holds data. These wait for a
    // streamed clip to be whole.
    std::span<const int16_t> Int16Samples() const { WaitUntilWhole(); return int16_; }
    std::span<const float> FloatSamples() const { WaitUntilWhole(); return float_; }
    float Sample(size_t frame, int channel) const;  // -1..1; 0 outside the clip

    // For the mixer: the frames readable now, from the first (all of them but while streaming),
    // and the samples without waiting; only the first ArrivedFrames() frames may be read.
    size_t ArrivedFrames() const;
    const int16_t* Int16Arrived() const { return int16_.data(); }
    const float* FloatArrived() const { return float_.data(); }
    void WaitUntilWhole() const;
    // Starts a streamed clip's decoding, once; playing a clip does it.
    void StartDecoding() const;

private:
    std::string name_;
    SampleFormat format_ = SampleFormat::Int16;
    int channels_ = 1;
    int sampleRate_ = 44100;
    size_t frames_ = 0;
    mutable std::vector<int16_t> int16_;  // a streamed clip's is made as its decoding starts
    std::vector<float> float_;
    struct Stream {
        std::atomic<size_t> arrived{0};
        std::atomic<bool> finished{false};
        std::atomic<bool> stop{false};
        std::atomic<bool> started{false};
        StreamDecoder decoder;         // until it starts
        std::thread own;               // music's: joined by the clip
    };
    std::unique_ptr<Stream> stream_;  // null once loaded whole
};

}  // namespace tp
