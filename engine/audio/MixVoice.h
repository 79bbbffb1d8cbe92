#pragma once
// The mixing step itself, free of devices and threads: voices are summed into an interleaved float
// buffer at the device's rate and channel count, each voice resampled linearly from its clip's own
// rate. Mono clips feed every channel; a stereo clip on a mono device is averaged.

#include <span>

namespace tp {

class AudioClip;

struct MixVoice {
    const AudioClip* clip = nullptr;  // null: an empty slot
    double position = 0.0;            // in frames of the clip
    float gain = 1.0f;                // 0 still advances, so a muted voice keeps its place
    bool loop = false;
    bool done = false;                // set when a voice that does not loop runs out
};

// Overwrites `out` (frames x channels samples) with the sum of the voices, clamped to -1..1.
void MixVoices(std::span<MixVoice> voices, std::span<float> out, int channels, int sampleRate);

}  // namespace tp
