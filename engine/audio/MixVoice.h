#pragma once
// The mixing step itself, free of devices and threads: voices are summed into an interleaved float
// buffer at the device's rate and channel count, each voice resampled linearly from its clip's own
// rate. Mono clips feed every channel; a stereo clip on a mono device is averaged. A long clip is
// read through a ring of its own for each voice, taken at the voice's first buffer and given back
// when the voice ends or its clip is taken away from it (a slot emptied by setting `clip` to null
// gives the ring back at the next mix).

#include <cstdint>
#include <span>

namespace tp {

class AudioClip;
struct StreamRing;

struct MixVoice {
    const AudioClip* clip = nullptr;  // null: an empty slot
    double position = 0.0;            // in frames of the clip
    float gain = 1.0f;                // 0 still advances, so a muted voice keeps its place
    bool loop = false;
    bool done = false;                // set when a voice that does not loop runs out
    uint64_t passes = 0;              // whole passes played by a looping voice
    StreamRing* ring = nullptr;       // a long clip's ring this voice reads, and its claim on it
    uint64_t ringClaim = 0;
};

// Overwrites `out` (frames x channels samples) with the sum of the voices, clamped to -1..1.
void MixVoices(std::span<MixVoice> voices, std::span<float> out, int channels, int sampleRate);

}  // namespace tp
