/*
 * Checks the easing curves behind Evaluate from three sides: their end values and clamping,
 * sampled values from a constant table, and a comparison of each pair of curves. The loops cast
 * the integers from 0 to kEaseCount - 1 to Ease, so they rely on the enumerators being contiguous
 * from zero. The last test pins the defaults of TweenOptions, which decide how a tween behaves
 * when its caller names no options. The tests share no mutable state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenOptions.h"

namespace tp {
namespace {

TEST(Ease, EveryCurveStartsAtZeroAndEndsExactlyOnItsTarget) {
    for (int i = 0; i < kEaseCount; ++i) {
        const Ease e = static_cast<Ease>(i);
        // Punch swings around its start and comes back, so its end value is 0 where the other
        // curves reach 1.
        const float end = e == Ease::Punch ? 0.0f : 1.0f;
        EXPECT_EQ(Evaluate(e, 0.0f), 0.0f) << "curve " << i;
        // Compared exactly, without a tolerance. The plain ease-out-expo formula gives 1 - 2^-10 =
        // 0.99902 at t = 1, so such a curve needs its end handled apart, or a tween would stop
        // just short of its target.
        EXPECT_EQ(Evaluate(e, 1.0f), end) << "curve " << i;
        EXPECT_EQ(Evaluate(e, -0.5f), 0.0f) << "curve " << i << " clamps below";
        EXPECT_EQ(Evaluate(e, 1.5f), end) << "curve " << i << " clamps above";
    }
}

// One sample of a curve, with the expected value rounded to six decimals. OutBounce at 0.5 lies on
// the second arc: 7.5625 (0.5 - 1.5/2.75)^2 + 0.75 = 0.765625. InBounce mirrors it as 1 -
// OutBounce(1 - t), so at 0.75 it gives 1 - 0.472656 = 0.527344.
struct Point {
    Ease ease;
    float t;
    float expected;
};

// Worked from the formulas; c1 = 1.70158 for Back, n = 7.5625 and d = 2.75 for Bounce.
const Point kPoints[] = {
    {Ease::Linear, 0.25f, 0.25f},          {Ease::Linear, 0.5f, 0.5f},
    {Ease::Spring, 0.25f, 0.663337f},      {Ease::Spring, 0.5f, 1.051016f},   // overshoots
    {Ease::Spring, 0.75f, 0.986345f},
    {Ease::Punch, 0.075f, 0.594604f},      {Ease::Punch, 0.1f, 0.433013f},    // 2^-1 sin(2pi/3)
    {Ease::Punch, 0.5f, -0.027063f},
    {Ease::InQuad, 0.5f, 0.25f},           {Ease::InQuad, 0.75f, 0.5625f},
    {Ease::OutQuad, 0.5f, 0.75f},          {Ease::OutQuad, 0.25f, 0.4375f},
    {Ease::InOutQuad, 0.5f, 0.5f},         {Ease::InOutQuad, 0.25f, 0.125f},  {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.5f, 0.125f},         {Ease::InCubic, 0.75f, 0.421875f},
    {Ease::OutCubic, 0.5f, 0.875f},        {Ease::OutCubic, 0.25f, 0.578125f},
    {Ease::InOutCubic, 0.5f, 0.5f},        {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::InOutCubic, 0.75f, 0.9375f},
    {Ease::InQuart, 0.5f, 0.0625f},        {Ease::InQuart, 0.75f, 0.316406f},
    {Ease::OutQuart, 0.5f, 0.9375f},       {Ease::OutQuart, 0.25f, 0.683594f},
    {Ease::InOutQuart, 0.5f, 0.5f},        {Ease::InOutQuart, 0.25f, 0.03125f},
    {Ease::InQuint, 0.5f, 0.03125f},       {Ease::InQuint, 0.75f, 0.237305f},
    {Ease::OutQuint, 0.5f, 0.96875f},      {Ease::OutQuint, 0.25f, 0.762695f},
    {Ease::InOutQuint, 0.5f, 0.5f},        {Ease::InOutQuint, 0.25f, 0.015625f},
    {Ease::InSine, 0.5f, 0.292893f},       {Ease::InSine, 0.25f, 0.076120f},  // 1 - cos(pi/4)
    {Ease::OutSine, 0.5f, 0.707107f},      {Ease::OutSine, 0.25f, 0.382683f},
    {Ease::InOutSine, 0.5f, 0.5f},         {Ease::InOutSine, 0.25f, 0.146447f},
    {Ease::InExpo, 0.5f, 0.03125f},        {Ease::InExpo, 0.75f, 0.176777f},  // 2^-5, 2^-2.5
    {Ease::OutExpo, 0.5f, 0.96875f},       {Ease::OutExpo, 0.25f, 0.823223f},
    {Ease::InOutExpo, 0.5f, 0.5f},         {Ease::InOutExpo, 0.25f, 0.015625f},
    {Ease::InCirc, 0.5f, 0.133975f},       {Ease::InCirc, 0.75f, 0.338562f},  // 1 - sqrt(3)/2
    {Ease::OutCirc, 0.5f, 0.866025f},      {Ease::OutCirc, 0.25f, 0.661438f},
    {Ease::InOutCirc, 0.5f, 0.5f},         {Ease::InOutCirc, 0.25f, 0.066987f},
    {Ease::InBack, 0.5f, -0.087698f},      {Ease::InBack, 0.75f, 0.182590f},  // dips below 0
    {Ease::OutBack, 0.5f, 1.087697f},      {Ease::OutBack, 0.75f, 1.064137f}, // rises above 1
    {Ease::InOutBack, 0.5f, 0.5f},         {Ease::InOutBack, 0.25f, -0.099682f},
    {Ease::InBounce, 0.5f, 0.234375f},     {Ease::InBounce, 0.75f, 0.527344f},
    {Ease::OutBounce, 0.5f, 0.765625f},    {Ease::OutBounce, 0.25f, 0.472656f}, // n t^2 on the first arc
    {Ease::OutBounce, 0.75f, 0.972656f},
    {Ease::InOutBounce, 0.5f, 0.5f},       {Ease::InOutBounce, 0.25f, 0.117188f},
    {Ease::InElastic, 0.5f, -0.015625f},   {Ease::InElastic, 0.75f, 0.088388f},
    {Ease::OutElastic, 0.5f, 1.015625f},   {Ease::OutElastic, 0.25f, 0.911612f},
    {Ease::InOutElastic, 0.5f, 0.5f},      {Ease::InOutElastic, 0.25f, 0.011969f},
};

// The tolerance of 2e-5 covers the rounding of the table and float arithmetic, yet is far smaller
// than the gaps between curves at most samples.
TEST(Ease, CurvesMatchTheirFormulasInBetween) {
    for (const Point& p : kPoints)
        EXPECT_NEAR(Evaluate(p.ease, p.t), p.expected, 2e-5f) << "curve " << static_cast<int>(p.ease) << " at " << p.t;
}

TEST(Ease, EveryCurveHasItsOwnShape) {
    // A curve that fell through to another would repeat its neighbour's values.
    for (int a = 0; a < kEaseCount; ++a)
        for (int b = a + 1; b < kEaseCount; ++b) {
            // Sums the gaps at ten points from 0.05 to 0.95. The ends are left out because nearly
            // all curves agree there, and so is 0.5, where the in-out curves all pass through 0.5.
            float difference = 0.0f;
            for (float t = 0.05f; t < 1.0f; t += 0.1f)
                difference += std::abs(Evaluate(static_cast<Ease>(a), t) - Evaluate(static_cast<Ease>(b), t));
            EXPECT_GT(difference, 1e-3f) << "curves " << a << " and " << b;
        }
}

// Changing one of these defaults changes each tween that leaves the field out. The loop count of
// -1 has no effect while loop is None, and an unset callbackOwner ties the callbacks to no
// listener.
TEST(Ease, AnUnnamedTweenRunsOneSecondOfEaseOutExpoOnce) {
    const TweenOptions o;
    EXPECT_EQ(o.time, 1.0f);
    EXPECT_EQ(o.delay, 0.0f);
    EXPECT_EQ(o.ease, Ease::OutExpo);
    EXPECT_EQ(o.loop, Loop::None);
    EXPECT_EQ(o.loops, -1);
    EXPECT_FALSE(o.onUpdate);
    EXPECT_FALSE(o.onComplete);
    EXPECT_FALSE(o.callbackOwner.IsSet());
}

}  // namespace
}  // namespace tp
