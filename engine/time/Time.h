#pragma once
// Game time of the running engine. Read anywhere through the static accessors.

#include <cstdint>

namespace tp {

struct TimeState {
    double now = 0.0;            // seconds since the engine started
    float delta = 0.0f;          // seconds of this frame
    float fixedDelta = 0.02f;    // the physics step
    long long frame = 0;         // frames run so far, counting this one
    float maxDelta = 0.1f;       // a longer frame (a stall) counts as this much
};

class Time {
public:
    static double Now();
    static float Delta();
    static float FixedDelta();
    static long long FrameCount();
};

}  // namespace tp
