// The seedable random source and its ranges.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace tp {
namespace {

// Draws from generators with fixed seeds, so a failure repeats on the next run, and checks the
// ends of the integer and float ranges and that equal seeds agree. The last test covers log
// capture and once-only keys, which are state shared through Log.
TEST(Random, IntegerRangeExcludesUpperEnd) {
    Random r(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(r.Range(0, 4));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
    // An empty range gives its lower end.
    EXPECT_EQ(r.Range(5, 5), 5);
}

TEST(Random, FloatRangeStaysInsideBothEnds) {
    Random r(2);
    // Start beyond the opposite ends so that the first draw replaces both.
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 20000; ++i) {
        const float v = r.Range(-1.0f, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_GE(lo, -1.0f);
    EXPECT_LE(hi, 1.0f);
    EXPECT_LT(lo, -0.99f);
    EXPECT_GT(hi, 0.99f);
}

TEST(Random, SameSeedSameSequence) {
    Random a(42), b(42);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

TEST(Log, CaptureCountsAndOnceKeys) {
    Log::SetEcho(false);
    LogCapture cap;
    Log::Warn("missing resource ", "Prefabs/9/9");
    Log::Info("Im Active");
    EXPECT_TRUE(cap.Contains("missing resource Prefabs/9/9"));
    EXPECT_EQ(cap.Count("Im Active"), 1);
    // Forgets keys used earlier in the process, so "k" counts as new.
    Log::ForgetOnce();
    EXPECT_TRUE(Log::FirstTime("k"));
    EXPECT_FALSE(Log::FirstTime("k"));
    Log::SetEcho(true);
}

}  // namespace
}  // namespace tp
