/*
 * Writes a fixed 44-byte header and then the samples, all appended in file order to one vector.
 * The sizes in the header are worked out from the sample count beforehand, so nothing is patched
 * afterwards.
 */
#include "content/sounds/Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tp::content::sound {
namespace {

// Shifting puts the low byte first, as WAV requires, whatever the machine's own byte order.
void Put32(std::vector<unsigned char>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

void Put16(std::vector<unsigned char>& out, uint16_t v) {
    out.push_back(static_cast<unsigned char>(v));
    out.push_back(static_cast<unsigned char>(v >> 8));
}

// The array of 5 is four letters and the closing zero, which is not written.
void PutTag(std::vector<unsigned char>& out, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(tag[i]));
}

}  // namespace

std::vector<unsigned char> EncodeWav(std::span<const float> samples, int sampleRate) {
    constexpr uint16_t kChannels = 1;
    constexpr uint16_t kBits = 16;
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * sizeof(int16_t));
    std::vector<unsigned char> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // This size leaves out the first 8 bytes of the file: 44 - 8 = 36.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, kChannels);
    Put32(out, static_cast<uint32_t>(sampleRate));
    Put32(out, static_cast<uint32_t>(sampleRate) * kChannels * kBits / 8);
    Put16(out, kChannels * kBits / 8);
    Put16(out, kBits);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (const float s : samples) {
        const float clipped = std::clamp(s, -1.0f, 1.0f);
        // Full scale is 32767 both ways, so -1 becomes -32767; clamping first keeps the cast in
        // range.
        const auto v = static_cast<int16_t>(std::lround(clipped * 32767.0f));
        Put16(out, static_cast<uint16_t>(v));
    }
    return out;
}

}  // namespace tp::content::sound
