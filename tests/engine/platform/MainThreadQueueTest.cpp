// The door of platform answers: posted anywhere, run on the main thread at the start of a later frame.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/fake/FakePlatform.h"

namespace tp {
namespace {

// Four posters of fifty tasks each make the 200 counted below. `ran` is a plain vector without a
// lock, which works only because the tasks run on the draining thread, after the posters have
// ended.
TEST(MainThreadQueue, TasksFromOtherThreadsRunOnlyWhenDrainedOnTheDrainingThread) {
    MainThreadQueue queue;
    const auto mainThread = std::this_thread::get_id();
    std::vector<int> ran;
    std::atomic<int> wrongThread{0};
    std::vector<std::thread> posters;
    for (int t = 0; t < 4; ++t)
        posters.emplace_back([&, t] {
            for (int i = 0; i < 50; ++i)
                queue.Post([&, t, i] {
                    // Counted in an atomic, so a task run on a poster's own thread still leaves a
                    // reliable count.
                    if (std::this_thread::get_id() != mainThread) ++wrongThread;
                    // The value holds poster and order: t = 2, i = 7 gives 207, so v / 100 is the
                    // poster and a larger value was posted later.
                    ran.push_back(t * 100 + i);
                });
        });
    // With the posters joined the 200 is exact, and a task run inside Post would already show in
    // `ran`.
    for (auto& p : posters) p.join();
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(queue.Pending(), 200u);
    EXPECT_EQ(queue.Drain(0.0), 200u);
    EXPECT_EQ(ran.size(), 200u);
    EXPECT_EQ(wrongThread.load(), 0);
    // Each thread's own tasks keep their order.
    for (int t = 0; t < 4; ++t) {
        int last = -1;
        for (int v : ran)
            if (v / 100 == t) {
                EXPECT_GT(v, last);
                last = v;
            }
    }
    EXPECT_EQ(queue.Pending(), 0u);
}

TEST(MainThreadQueue, TimedTasksWaitForTheirGameTime) {
    MainThreadQueue queue;
    std::vector<std::string> ran;
    // Posted latest first, so the order in `ran` has to come from the due times.
    queue.PostAt(2.0, [&] { ran.push_back("late"); });
    queue.PostAt(1.0, [&] { ran.push_back("early"); });
    queue.Post([&] { ran.push_back("now"); });
    queue.Drain(0.5);
    EXPECT_EQ(ran, (std::vector<std::string>{"now"}));
    queue.Drain(1.5);
    EXPECT_EQ(ran, (std::vector<std::string>{"now", "early"}));
    // A task is due at exactly its own time: 2.0 runs in a drain at 2.0.
    queue.Drain(2.0);
    EXPECT_EQ(ran, (std::vector<std::string>{"now", "early", "late"}));
}

TEST(MainThreadQueue, ATaskPostedWhileDrainingWaitsForTheNextDrain) {
    MainThreadQueue queue;
    int second = 0;
    queue.Post([&] { queue.Post([&] { ++second; }); });
    EXPECT_EQ(queue.Drain(0.0), 1u);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(queue.Drain(0.0), 1u);
    EXPECT_EQ(second, 1);
}

TEST(MainThreadQueue, AThrowingTaskIsLoggedAndTheOthersStillRun) {
    Log::SetEcho(false);
    LogCapture log;
    MainThreadQueue queue;
    int after = 0;
    queue.Post([] { throw std::runtime_error("share sheet exploded"); });
    queue.Post([&] { ++after; });
    // The task that throws counts as run too.
    EXPECT_EQ(queue.Drain(0.0), 2u);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(log.Contains("share sheet exploded")) << log.Text();
    Log::SetEcho(true);
}

TEST(MainThreadQueue, ThePlatformDrainsAtTheStartOfTheNextFrame) {
    Engine engine;
    FakePlatform fake = FakePlatform::Install(engine, "data");
    engine.Frame(1.0f / 60.0f);
    long long ranInFrame = -1;
    // Joined at once, so the task surely waits between frames 1 and 2. It reads a count of 2, so
    // the drain comes after the frame counter has moved on.
    std::thread([&] { fake.platform.Queue().Post([&] { ranInFrame = Time::FrameCount(); }); }).join();
    EXPECT_EQ(ranInFrame, -1);
    engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(ranInFrame, 2);
}

}  // namespace
}  // namespace tp
