/*
 * Maps a tween's time fraction to its progress with closed-form formulas and keeps no state
 * between calls. Evaluate settles both ends first, so the formulas in its switch see a t strictly
 * between 0 and 1 and need not be exact at the ends themselves. The InOut power curves share
 * InOutPower, and the three bounces are built from OutBounce by mirroring and halving. Results may
 * leave the range 0 to 1 on the way for the overshooting curves.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace tp {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;           // overshoot of the Back curves, about 10 %
// InOutBack halves the height of each half, so it needs a larger constant to keep the overshoot
// near 10 %.
constexpr float kBackInOut = kBack * 1.525f;

float Pow(float x, float n) { return std::pow(x, n); }

float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// InOut curves run the In half to 0.5, then the Out half mirrored.
float InOutPower(float t, float n) {
    // The factor 2^(n-1) makes the halves meet at 0.5. With n = 2, t = 0.25 gives 0.125 and t =
    // 0.75 gives 0.875.
    return t < 0.5f ? Pow(2.0f, n - 1.0f) * Pow(t, n) : 1.0f - Pow(-2.0f * t + 2.0f, n) / 2.0f;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    if (!(t > 0.0f)) return 0.0f;  // NaN lands here too
    if (t >= 1.0f) return ease == Ease::Punch ? 0.0f : 1.0f;

    switch (ease) {
        case Ease::Linear: return t;
        case Ease::Spring:
            return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * Pow(1.0f - t, 2.2f) + t) * (1.0f + 1.2f * (1.0f - t));
        case Ease::Punch: return Pow(2.0f, -10.0f * t) * std::sin(t * 2.0f * kPi / 0.3f);

        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad: return InOutPower(t, 2.0f);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1.0f - Pow(1.0f - t, 3.0f);
        case Ease::InOutCubic: return InOutPower(t, 3.0f);
        case Ease::InQuart: return Pow(t, 4.0f);
        case Ease::OutQuart: return 1.0f - Pow(1.0f - t, 4.0f);
        case Ease::InOutQuart: return InOutPower(t, 4.0f);
        case Ease::InQuint: return Pow(t, 5.0f);
        case Ease::OutQuint: return 1.0f - Pow(1.0f - t, 5.0f);
        case Ease::InOutQuint: return InOutPower(t, 5.0f);

        case Ease::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine: return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0f) / 2.0f;

        // Close to t = 0 this yields about 0.001, not 0; the early return supplies the exact
        // start.
        case Ease::InExpo: return Pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo: return 1.0f - Pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? Pow(2.0f, 20.0f * t - 10.0f) / 2.0f : (2.0f - Pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;

        case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - Pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) / 2.0f;

        case Ease::InBack: return (kBack + 1.0f) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack: {
            const float u = 2.0f * t;
            return t < 0.5f ? u * u * ((kBackInOut + 1.0f) * u - kBackInOut) / 2.0f
                            : ((u - 2.0f) * (u - 2.0f) * ((kBackInOut + 1.0f) * (u - 2.0f) + kBackInOut) + 2.0f) / 2.0f;
        }

        case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;

        case Ease::InElastic: {
            constexpr float c = 2.0f * kPi / 3.0f;
            return -Pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * c);
        }
        case Ease::OutElastic: {
            constexpr float c = 2.0f * kPi / 3.0f;
            return Pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * c) + 1.0f;
        }
        case Ease::InOutElastic: {
            constexpr float c = 2.0f * kPi / 4.5f;
            // One sine serves both halves: at t = 0.5 it is -1, and both branches then give 0.5.
            const float s = std::sin((20.0f * t - 11.125f) * c);
            return t < 0.5f ? -(Pow(2.0f, 20.0f * t - 10.0f) * s) / 2.0f : Pow(2.0f, -20.0f * t + 10.0f) * s / 2.0f + 1.0f;
        }
    }
    return t;  // an out-of-range value cast to Ease runs linear
}

}  // namespace tp
