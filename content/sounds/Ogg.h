#pragma once
// Our Ogg Vorbis writer over libvorbisenc: mono, any rate, variable bit rate by quality. The
// stream's serial number is fixed, so that the same samples always give the same bytes.

#include <span>
#include <vector>

namespace tp::content::sound {

// quality: -0.1 (smallest) to 1.0 (best); empty on an encoder failure.
std::vector<unsigned char> EncodeOgg(std::span<const float> samples, int sampleRate, float quality);

}  // namespace tp::content::sound
