#pragma once
// Sound data in memory: interleaved frames of 16-bit integers or 32-bit floats, one sample per
// channel a frame. Clips are shared and never change once loaded, so the mixer thread may read
// them while the game plays them.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace tp {

enum class SampleFormat { Int16, Float32 };

class AudioClip {
public:
    AudioClip() = default;
    AudioClip(std::string name, int channels, int sampleRate, std::vector<int16_t> samples);
    AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples);

    // Shape
    const std::string& Name() const { return name_; }
    SampleFormat Format() const { return format_; }
    int Channels() const { return channels_; }
    int SampleRate() const { return sampleRate_; }
    size_t FrameCount() const { return frames_; }
    double Length() const;  // seconds
    bool Empty() const { return frames_ == 0; }

    // Samples, interleaved; only the span of the clip's own format holds data
    std::span<const int16_t> Int16Samples() const { return int16_; }
    std::span<const float> FloatSamples() const { return float_; }
    float Sample(size_t frame, int channel) const;  // -1..1; 0 outside the clip

private:
    std::string name_;
    SampleFormat format_ = SampleFormat::Int16;
    int channels_ = 1;
    int sampleRate_ = 44100;
    size_t frames_ = 0;
    std::vector<int16_t> int16_;
    std::vector<float> float_;
};

}  // namespace tp
