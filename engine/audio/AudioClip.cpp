#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cassert>

namespace tp {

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

double AudioClip::Length() const { return static_cast<double>(frames_) / static_cast<double>(sampleRate_); }

float AudioClip::Sample(size_t frame, int channel) const {
    if (frame >= frames_ || channel < 0 || channel >= channels_) return 0.0f;
    const size_t i = frame * static_cast<size_t>(channels_) + static_cast<size_t>(channel);
    if (format_ == SampleFormat::Int16) return static_cast<float>(int16_[i]) / 32768.0f;
    return std::clamp(float_[i], -1.0f, 1.0f);
}

}  // namespace tp
