/*
 * Advances a damped spring by one time step, updating the caller's velocity for the next call.
 */
#include "engine/core/Smoothing.h"

#include <algorithm>

namespace tp {

float SmoothTowards(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x) by a polynomial: x = 1 gives 1 / 2.715, about 0.368.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // True when the result lies on the far side of the target from the start, or exactly on it
    // when approaching from above.
    if ((target - current > 0.0f) == (result > target)) {  // never past the target
        result = target;
        velocity = 0.0f;
    }
    return result;
}

}  // namespace tp
