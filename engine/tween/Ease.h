#pragma once
// Easing curves by their standard names. Evaluate maps the time fraction t in [0, 1] of a tween
// to its progress: 0 at the start and 1 at the end, with Back and Elastic overshooting on the
// way. Punch is the exception: it swings out towards the target and settles back, ending at 0.

#include <cstdint>

namespace tp {

enum class Ease : uint8_t {
    Linear,
    Spring,      // overshoots with a few damped swings, then rests on the target
    Punch,       // out to the target and back, with decaying swings; ends where it started
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    InElastic, OutElastic, InOutElastic,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutElastic) + 1;

// Progress at time fraction t; t is clamped to [0, 1] and both ends are exact.
float Evaluate(Ease ease, float t);

}  // namespace tp
