#pragma once
// Our tiny WAV writer: 16-bit PCM, mono, any rate. Samples are floats in [-1, 1]; anything beyond
// is clipped rather than wrapped.

#include <span>
#include <vector>

namespace tp::content::sound {

std::vector<unsigned char> EncodeWav(std::span<const float> samples, int sampleRate);

}  // namespace tp::content::sound
