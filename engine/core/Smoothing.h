#pragma once
// Critically damped approach of a target: moves `current` towards `target` over about
// `smoothTime` seconds without overshooting, keeping its speed in `velocity` between calls.

namespace tp {

float SmoothTowards(float current, float target, float& velocity, float smoothTime, float dt);

}  // namespace tp
