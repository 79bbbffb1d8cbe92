// Delayed calls and coroutine sequences against game time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/time/Sequence.h"

namespace tp {
namespace {

// An empty component; the tests need just an owner on which to start sequences and delayed calls.
struct Host : Cloneable<Host> {};

class Sequences : public ::testing::Test {
protected:
    // Declared first, because object and host are references obtained through it and members
    // initialise in this order.
    Engine engine;
    GameObject& object = engine.GetWorld().CreateRoot("host");
    Host& host = object.AddComponent<Host>();
    std::vector<std::string> log;

    void RunFrames(const std::vector<float>& deltas) {
        for (float d : deltas) engine.Frame(d);
    }
    double Now() const { return Time::Now(); }
};

// The coroutine keeps references, so both vectors must outlive it. The second wait counts from the
// moment the first one resumed, not from the start.
Sequence TwoWaits(std::vector<std::string>& log, std::vector<double>& at) {
    log.push_back("begin");
    co_await Wait(0.05f);
    at.push_back(Time::Now());
    co_await Wait(0.2f);
    at.push_back(Time::Now());
    log.push_back("end");
}

TEST_F(Sequences, WaitsResumeOnTheFirstFrameAtOrAfterTheirTime) {
    // Frame times that vary: 0.016, 0.03, 0.011 ... The waits must neither come early nor skip.
    const std::vector<float> deltas = {0.016f, 0.03f, 0.011f, 0.04f, 0.016f, 0.05f, 0.02f, 0.033f,
                                       0.016f, 0.016f, 0.07f, 0.016f, 0.016f, 0.016f};
    engine.Frame(0.016f);
    std::vector<double> at;
    const double start = Now();
    host.StartSequence("s", TwoWaits(log, at));
    EXPECT_EQ(log, (std::vector<std::string>{"begin"}));  // runs at once to its first wait
    double previous = start;
    for (float d : deltas) {
        const size_t before = at.size();
        previous = Now();
        engine.Frame(d);
        // The first three deltas sum to 0.016, 0.046 and 0.057, so the 0.05 s wait ends on the
        // third frame. The second is due at 0.057 + 0.2 = 0.257, between the sums 0.248 and 0.318.
        if (at.size() > before) {
            // Resumed this frame, and the previous frame was still too early.
            const double due = at.size() == 1 ? start + 0.05 : at[0] + 0.2;
            EXPECT_GE(at.back() + 1e-9, due);
            EXPECT_LT(previous, due);
        }
    }
    ASSERT_EQ(at.size(), 2u);
    EXPECT_EQ(log.back(), "end");
    EXPECT_FALSE(host.IsSequenceRunning("s"));
}

// Counts before it waits, so the start gives one tick and each resume another. A wait of zero
// still yields until the next frame.
Sequence Forever(int& ticks) {
    for (;;) {
        ++ticks;
        co_await Wait(0.0f);
    }
}

TEST_F(Sequences, StopsWhenOwnerDestroyedOrDisabled) {
    int ticks = 0;
    host.StartSequence("loop", Forever(ticks));
    RunFrames({0.016f, 0.016f});
    EXPECT_EQ(ticks, 3);  // once at start, once per frame
    // Disabling ends the sequence rather than pausing it: the name is free again, and enabling the
    // host alone would not bring the loop back.
    host.SetEnabled(false);
    RunFrames({0.016f, 0.016f});
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(host.IsSequenceRunning("loop"));

    host.SetEnabled(true);
    host.StartSequence("loop", Forever(ticks));
    Destroy(object);
    RunFrames({0.016f, 0.016f, 0.016f});
    // Ticks stood at 3, the restart makes 4, and the frame of the destroy may add one more.
    EXPECT_LE(ticks, 5);
    EXPECT_EQ(engine.GetScheduler().RunningCount(), 0u);
}

TEST_F(Sequences, StopByNameLeavesOthers) {
    int a = 0, b = 0;
    host.StartSequence("a", Forever(a));
    host.StartSequence("b", Forever(b));
    host.StopSequence("a");
    RunFrames({0.016f, 0.016f});
    // The one tick is from the start, which runs before StopSequence is reached.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 3);
}

Sequence Child(std::vector<std::string>& log) {
    log.push_back("child start");
    co_await Wait(0.1f);
    log.push_back("child end");
}

Sequence Parent(std::vector<std::string>& log) {
    log.push_back("parent start");
    // The child runs at once to its own wait. When it ends, the parent goes on in the same frame,
    // and its end-of-frame wait also finishes within that frame.
    co_await Child(log);
    log.push_back("parent after child");
    co_await WaitEndOfFrame();
    log.push_back("end of frame");
}

TEST_F(Sequences, AwaitingASequenceRunsItFirst) {
    host.StartSequence("p", Parent(log));
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
    RunFrames({0.05f, 0.05f});  // 0.1 s reached on the second frame
    EXPECT_EQ(log.size(), 5u);
    EXPECT_EQ(log[2], "child end");
    EXPECT_EQ(log[3], "parent after child");
    EXPECT_EQ(log[4], "end of frame");
}

TEST_F(Sequences, WaitUntilChecksEachFrame) {
    bool ready = false;
    bool done = false;
    // The references are parameters, not captures: a coroutine frame copies its parameters, but
    // the closure is a temporary that dies with this statement, long before the sequence resumes.
    host.StartSequence("u", [](bool& r, bool& d) -> Sequence {
        co_await WaitUntil([&r] { return r; });
        d = true;
    }(ready, done));
    RunFrames({0.016f, 0.016f});
    EXPECT_FALSE(done);
    ready = true;
    RunFrames({0.016f});
    EXPECT_TRUE(done);
}

TEST_F(Sequences, DelayedCallsRunOnceInDueOrderAndCancel) {
    // Registered out of order on purpose: the log must follow the due times, not the order of the
    // calls.
    host.CallLater("second", 0.2f, [&] { log.push_back("second"); });
    host.CallLater("first", 0.1f, [&] { log.push_back("first"); });
    host.CallLater("cancelled", 0.1f, [&] { log.push_back("cancelled"); });
    EXPECT_TRUE(host.IsCallPending("cancelled"));
    host.CancelCall("cancelled");
    EXPECT_FALSE(host.IsCallPending("cancelled"));
    RunFrames({0.09f});
    EXPECT_TRUE(log.empty());
    // Raised so the 0.5 s frame counts in full; a smaller cap could leave the 0.2 s call waiting.
    engine.GetTime().maxDelta = 1.0f;
    RunFrames({0.5f});  // one long frame: both due, earliest first
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    RunFrames({0.1f});
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(Sequences, DelayedCallOfDestroyedOwnerNeverRuns) {
    host.CallLater("x", 0.05f, [&] { log.push_back("ran"); });
    Destroy(object);
    // The deltas sum to 0.116, well past the 0.05 s at which the call was due.
    RunFrames({0.016f, 0.1f});
    EXPECT_TRUE(log.empty());
}

TEST_F(Sequences, SequenceMayStopItself) {
    host.StartSequence("self", [](Host& h, std::vector<std::string>& l) -> Sequence {
        co_await Wait(0.0f);
        l.push_back("stopping");
        // The body is still executing here, and a coroutine may be destroyed only while suspended,
        // so the stop must take effect without freeing the frame under the running code.
        h.StopSequence("self");
        co_await Wait(0.0f);
        l.push_back("never");
    }(host, log));
    RunFrames({0.016f, 0.016f, 0.016f});
    EXPECT_EQ(log, (std::vector<std::string>{"stopping"}));
}

}  // namespace
}  // namespace tp
