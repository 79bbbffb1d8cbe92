// Timing, loops, lifetime, handles and callbacks of the tween engine, seen through value tweens.
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/engine/tween/TweenFixture.h"

namespace tp {
namespace {

using TweenTime = TweenFixture;

// One step of 0.05 s in a 1 s tween moves the value by 5, and twenty steps finish it. Values on
// the way get a tolerance for summed float time, but the last one must be exactly 100, and the
// later frames show that neither setter nor completion runs again.
TEST_F(TweenTime, AValueTweenStepsOnGameTimeAndEndsOnItsTarget) {
    GameObject& bubble = Make();
    std::vector<float> values;
    int completions = 0;
    const TweenId id = tweens.Value(bubble, 0.0f, 100.0f, [&](float v) { values.push_back(v); },
                                    {.time = 1.0f, .ease = Ease::Linear, .onComplete = [&] { ++completions; }});
    ASSERT_TRUE(id);
    Frames(1);
    ASSERT_EQ(values.size(), 1u);
    EXPECT_NEAR(values.back(), 5.0f, 1e-3f);
    Frames(9);
    EXPECT_NEAR(values.back(), 50.0f, 1e-3f);
    EXPECT_TRUE(tweens.IsRunning(id));
    Frames(10);
    EXPECT_EQ(values.size(), 20u);
    EXPECT_EQ(values.back(), 100.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tweens.IsRunning(id));
    Frames(5);
    EXPECT_EQ(values.size(), 20u);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTime, AnUnnamedCurveIsEaseOutExpoOverOneSecond) {
    GameObject& bubble = Make();
    float value = 0.0f;
    tweens.Value(bubble, 0.0f, 100.0f, [&](float v) { value = v; });
    Seconds(0.5f);
    EXPECT_NEAR(value, 96.875f, 1e-3f);  // 100 (1 - 2^-5)
    Seconds(0.45f);
    // At 0.95 s the curve gives about 99.86, so the remaining bit comes from the last step, which
    // lands on the target itself.
    EXPECT_LT(value, 100.0f);
    Seconds(0.05f);
    EXPECT_EQ(value, 100.0f);
}

TEST_F(TweenTime, TheSquashOfABubbleSettlesWithRebounds) {
    // 0 to 100 over 0.45 s, ease-out-bounce, stepped every frame.
    GameObject& bubble = Make();
    std::vector<float> values;
    bool done = false;
    tweens.Value(bubble, 0.0f, 100.0f, [&](float v) { values.push_back(v); },
                 {.time = 0.45f, .ease = Ease::OutBounce, .onComplete = [&] { done = true; }});
    Frames(8);
    EXPECT_FALSE(done);
    Frames(1);
    ASSERT_EQ(values.size(), 9u);
    EXPECT_EQ(values.back(), 100.0f);
    EXPECT_TRUE(done);
    int falls = 0;
    for (size_t i = 1; i < values.size(); ++i)
        if (values[i] < values[i - 1]) ++falls;
    // A curve that only rose would have no falls. Frames 3, 4 and 5 give about 84.0, 82.7 and 75.1
    // as the first rebound begins.
    EXPECT_GE(falls, 1);
}

TEST_F(TweenTime, AVectorValueTweenMixesEveryComponent) {
    GameObject& o = Make();
    glm::vec3 value(0.0f);
    tweens.Value(o, glm::vec3(0, 10, -10), glm::vec3(10, 20, 10), [&](glm::vec3 v) { value = v; },
                 {.time = 1.0f, .ease = Ease::Linear});
    Seconds(0.25f);
    EXPECT_NEAR(value.x, 2.5f, 1e-3f);
    EXPECT_NEAR(value.y, 12.5f, 1e-3f);
    EXPECT_NEAR(value.z, -5.0f, 1e-3f);
    Seconds(1.0f);
    EXPECT_EQ(value, glm::vec3(10, 20, 10));
}

TEST_F(TweenTime, ATweenStartedDuringAFrameTakesItsFirstStepInTheNext) {
    // Starts one tween from inside a component's update, in the middle of a frame; the flag keeps
    // later updates from adding more. The callback captures a copy of the pointer, so it does not
    // reach through the component.
    struct Starter : Cloneable<Starter> {
        std::vector<float>* values = nullptr;
        bool started = false;
        void OnUpdate() override {
            if (started) return;
            started = true;
            Tweens::Current().Value(Owner(), 0.0f, 1.0f, [v = values](float x) { v->push_back(x); },
                                    {.time = 1.0f, .ease = Ease::Linear});
        }
    };
    std::vector<float> values;
    // The pointer has to be set before the first frame, since OnUpdate copies it into the
    // callback.
    Make().AddComponent<Starter>().values = &values;
    Frames(1);  // started in the update of frame 1: its first step waits for frame 2
    EXPECT_TRUE(values.empty());
    Frames(1);
    ASSERT_EQ(values.size(), 1u);
    // One step's worth, not two: the frame in which the tween was started is not made up for
    // later.
    EXPECT_NEAR(values[0], 0.05f, 1e-4f);
}

TEST_F(TweenTime, ADelayHoldsTheTweenBackAndCountsIntoItsEnd) {
    GameObject& o = Make();
    int steps = 0;
    // Starts at -1 to tell a setter that has not run from one that was called with 0.
    float value = -1.0f;
    bool done = false;
    tweens.Value(o, 0.0f, 1.0f, [&](float v) { ++steps, value = v; },
                 {.time = 0.5f, .delay = 0.25f, .ease = Ease::Linear, .onComplete = [&] { done = true; }});
    Seconds(0.25f);
    EXPECT_EQ(steps, 1);  // the delay ends on this frame: its first step is at 0
    EXPECT_NEAR(value, 0.0f, 1e-6f);
    // The whole tween lasts 0.25 + 0.5 = 0.75 s, so this point is halfway through the motion and
    // the next wait ends it.
    Seconds(0.25f);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    Seconds(0.25f);
    EXPECT_TRUE(done);
    EXPECT_EQ(value, 1.0f);
}

// --- Loops ---------------------------------------------------------------------------------------

struct LoopCase {
    // One loop setting with the value and completions expected at a moment. A count of -1 repeats
    // without end. Under PingPong each direction is a pass of its own, so three passes finish at
    // 10 and two finish back at 0.
    Loop loop;
    int loops;
    float at;          // seconds after the start
    float expected;    // value of a linear 0 to 10 tween over 1 s
    int completions;   // so far
};

// At 10.25 s ten passes are over and the eleventh heads outwards: 2.5. At 1.25 s the second pass
// heads back: 10 - 2.5 = 7.5. Unfinished loops are sampled away from whole seconds, where rounding
// could put the sample in either pass.
TEST_F(TweenTime, LoopsRepeatAndPingPongComesBack) {
    const LoopCase cases[] = {
        {Loop::PingPong, -1, 0.25f, 2.5f, 0},  {Loop::PingPong, -1, 1.25f, 7.5f, 0},  // on the way back
        {Loop::PingPong, -1, 2.5f, 5.0f, 0},   {Loop::PingPong, -1, 10.25f, 2.5f, 0}, // still going
        {Loop::PingPong, 3, 2.25f, 2.5f, 0},   {Loop::PingPong, 3, 4.0f, 10.0f, 1},   // odd: ends out
        {Loop::PingPong, 2, 4.0f, 0.0f, 1},                                          // even: ends home
        {Loop::Restart, -1, 1.25f, 2.5f, 0},   {Loop::Restart, -1, 3.75f, 7.5f, 0},
        {Loop::Restart, 2, 1.75f, 7.5f, 0},    {Loop::Restart, 2, 3.0f, 10.0f, 1},
        {Loop::None, 5, 3.0f, 10.0f, 1},  // the count means nothing without a loop
    };
    for (const LoopCase& c : cases) {
        GameObject& o = Make();
        float value = -1.0f;
        int completions = 0;
        tweens.Value(o, 0.0f, 10.0f, [&](float v) { value = v; },
                     {.time = 1.0f, .ease = Ease::Linear, .loop = c.loop, .loops = c.loops,
                      .onComplete = [&] { ++completions; }});
        Seconds(c.at);
        EXPECT_NEAR(value, c.expected, 1e-3f) << static_cast<int>(c.loop) << " x" << c.loops << " at " << c.at;
        EXPECT_EQ(completions, c.completions) << static_cast<int>(c.loop) << " x" << c.loops << " at " << c.at;
        // Needed for the endless cases: their callbacks hold references to this iteration's locals
        // and would write to dead variables once the next case runs frames.
        tweens.StopAll(o);
    }
}

TEST_F(TweenTime, AnEndlessLoopCompletesOnlyWhenStoppedWithCompletion) {
    GameObject& o = Make();
    float value = -1.0f;
    int completions = 0;
    const TweenId id = tweens.Value(o, 0.0f, 10.0f, [&](float v) { value = v; },
                                    {.time = 1.0f, .ease = Ease::Linear, .loop = Loop::PingPong,
                                     .onComplete = [&] { ++completions; }});
    Seconds(1.5f);  // on the way back
    EXPECT_EQ(completions, 0);
    // Stopping with completion jumps to the end of the current pass. The second pass of a
    // ping-pong heads home, so that end is 0 and not 10.
    tweens.Stop(id, true);
    EXPECT_EQ(value, 0.0f);  // the end of the pass under way
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tweens.IsRunning(id));
}

// --- Lifetime ------------------------------------------------------------------------------------

TEST_F(TweenTime, ATweenOfADestroyedObjectStopsWithoutAnotherCallback) {
    // The child is destroyed through its parent, so the tween must follow the life of the whole
    // branch. The default time is 1 s, or 20 frames; the 40 frames at the end would have exposed a
    // late completion.
    GameObject& parent = Make("Parent");
    GameObject& child = parent.AddChild("Child");
    int steps = 0;
    int updates = 0;
    bool done = false;
    const TweenId id = tweens.Value(child, 0.0f, 1.0f, [&](float) { ++steps; },
                                    {.onUpdate = [&] { ++updates; }, .onComplete = [&] { done = true; }});
    Frames(5);
    Destroy(parent);  // removed at the end of this frame, so this frame still steps
    Frames(1);
    EXPECT_EQ(steps, 6);
    EXPECT_EQ(updates, 6);
    EXPECT_FALSE(tweens.IsRunning(id));
    EXPECT_EQ(tweens.Count(), 0);
    Frames(40);
    EXPECT_EQ(steps, 6);
    EXPECT_EQ(updates, 6);
    EXPECT_FALSE(done);
}

TEST_F(TweenTime, CallbacksOfAGoneOwnerAreSkippedWhileTheMotionEnds) {
    struct Listener : Cloneable<Listener> {};
    GameObject& panel = Make("Panel");
    GameObject& screen = Make("Screen");
    Listener& listener = screen.AddComponent<Listener>();
    bool done = false;
    int updates = 0;
    // The tween belongs to the panel but its callbacks belong to the listener on another object.
    // Destroying the screen silences the callbacks while the scale still runs its full 0.3 s, so
    // the panel is not left half closed.
    tweens.ScaleTo(panel, 0.7f, {.time = 0.3f, .onUpdate = [&] { ++updates; }, .onComplete = [&] { done = true; },
                                 .callbackOwner = &listener});
    Frames(2);
    EXPECT_EQ(updates, 2);
    Destroy(screen);
    Frames(10);
    EXPECT_EQ(updates, 3);  // the frame of the destroy still had its owner
    EXPECT_FALSE(done);
    EXPECT_EQ(panel.GetTransform().LocalScale(), glm::vec3(0.7f));
}

TEST_F(TweenTime, ASceneLoadDropsTheTweensOfItsObjectsAndKeepsThePersistentOnes) {
    int sceneSteps = 0;
    engine.GetScenes().Register("Next", 1, [] {});
    GameObject& scenic = Make("Scenic");
    GameObject& kept = Make("Wallet");
    // The one difference between the two objects that matters here: the load may remove the other,
    // but this one and its tween have to carry on.
    engine.GetWorld().MakePersistent(kept);
    tweens.Value(scenic, 0.0f, 1.0f, [&](float) { ++sceneSteps; });
    const TweenId keptId = tweens.ScaleTo(kept, 2.0f, {.time = 0.5f, .ease = Ease::Linear});
    Frames(2);
    engine.GetScenes().Load("Next");
    Frames(1);
    Frames(5);
    // Two frames before the load and the frame of the load itself; the five after it add none.
    EXPECT_EQ(sceneSteps, 3);
    EXPECT_TRUE(tweens.IsRunning(keptId));
    // These bring the total to ten frames, exactly the 0.5 s of the kept tween, so it lost no time
    // to the scene change.
    Frames(2);
    EXPECT_EQ(kept.GetTransform().LocalScale(), glm::vec3(2.0f));
}

// --- Handles -------------------------------------------------------------------------------------

TEST_F(TweenTime, PausedTweensHoldStillAndResumeWhereTheyWere) {
    // A paused tween still counts as running and its object as tweening; only its clock stands
    // still. Four frames give 0.2, six paused ones add nothing, and six more give 0.5, while the
    // other object's tween reaches 0.5 during the pause. PauseAll and Pause on a handle are both
    // tried.
    GameObject& o = Make();
    GameObject& other = Make("Other");
    float value = 0.0f;
    float otherValue = 0.0f;
    const TweenId id = tweens.Value(o, 0.0f, 1.0f, [&](float v) { value = v; }, {.time = 1.0f, .ease = Ease::Linear});
    tweens.Value(other, 0.0f, 1.0f, [&](float v) { otherValue = v; }, {.time = 1.0f, .ease = Ease::Linear});
    Frames(4);
    tweens.PauseAll(o);
    Frames(6);
    EXPECT_NEAR(value, 0.2f, 1e-4f);
    EXPECT_NEAR(otherValue, 0.5f, 1e-4f);
    EXPECT_TRUE(tweens.IsRunning(id));
    EXPECT_TRUE(tweens.IsPaused(id));
    EXPECT_TRUE(tweens.IsTweening(o));
    tweens.ResumeAll(o);
    Frames(6);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    tweens.Pause(id);
    Frames(3);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    tweens.Resume(id);
    Frames(10);
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(tweens.IsTweening(o));
}

// Two value tweens may share an object without replacing each other, unlike two scale tweens,
// because each has its own setter. After 0.2 s one is stopped where it stands and the other is
// sent to its target with its completion.
TEST_F(TweenTime, StoppingLeavesTheValueOrCompletesIt) {
    GameObject& o = Make();
    float a = 0.0f;
    float b = 0.0f;
    int aDone = 0;
    int bDone = 0;
    const TweenId ia = tweens.Value(o, 0.0f, 1.0f, [&](float v) { a = v; },
                                    {.ease = Ease::Linear, .onComplete = [&] { ++aDone; }});
    const TweenId ib = tweens.Value(o, 0.0f, 1.0f, [&](float v) { b = v; },
                                    {.ease = Ease::Linear, .onComplete = [&] { ++bDone; }});
    EXPECT_EQ(tweens.Count(o), 2);
    Frames(4);
    tweens.Stop(ia);
    tweens.Stop(ib, true);
    EXPECT_NEAR(a, 0.2f, 1e-4f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(aDone, 0);
    EXPECT_EQ(bDone, 1);
    // The tween has already ended, so its completion must not be delivered a second time.
    tweens.Stop(ib, true);  // a stale handle does nothing
    EXPECT_EQ(bDone, 1);
    EXPECT_EQ(tweens.Count(), 0);
    Frames(5);
    EXPECT_NEAR(a, 0.2f, 1e-4f);
}

TEST_F(TweenTime, StopAllEndsEveryTweenOfOneObjectOnly) {
    GameObject& o = Make();
    GameObject& other = Make("Other");
    int done = 0;
    tweens.ScaleTo(o, 2.0f, {.onComplete = [&] { ++done; }});
    tweens.MoveBy(o, glm::vec3(1, 0, 0), {.onComplete = [&] { ++done; }});
    const TweenId kept = tweens.MoveBy(other, glm::vec3(1, 0, 0));
    // No frame has run yet, so neither tween has taken a step; completing them must still write
    // the final scale and position and call both completions during this call.
    tweens.StopAll(o, true);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(o.GetTransform().LocalScale(), glm::vec3(2.0f));
    EXPECT_EQ(o.GetTransform().LocalPosition(), glm::vec3(1, 0, 0));
    EXPECT_FALSE(tweens.IsTweening(o));
    EXPECT_TRUE(tweens.IsRunning(kept));
    EXPECT_EQ(tweens.Count(), 1);
}

// --- Callbacks -----------------------------------------------------------------------------------

TEST_F(TweenTime, CompletionsRunInStartOrderAfterEveryValueOfTheFrame) {
    // Started in the order B, A, C, which differs from the order in which the objects were made. B
    // completes first and already sees C's final scale, so a frame writes the values of all three
    // tweens before it calls a completion.
    GameObject& a = Make("A");
    GameObject& b = Make("B");
    GameObject& c = Make("C");
    std::vector<std::string> order;
    glm::vec3 cSeenByB(0.0f);
    glm::vec3 bSeenByB(0.0f);
    const TweenOptions base{.time = 0.5f, .ease = Ease::Linear};
    TweenOptions ob = base;
    ob.onComplete = [&] {
        order.push_back("B");
        bSeenByB = b.GetTransform().LocalScale();
        cSeenByB = c.GetTransform().LocalScale();
    };
    TweenOptions oa = base;
    oa.onComplete = [&] { order.push_back("A"); };
    TweenOptions oc = base;
    oc.onComplete = [&] { order.push_back("C"); };
    tweens.ScaleTo(b, 2.0f, ob);
    tweens.ScaleTo(a, 2.0f, oa);
    tweens.ScaleTo(c, 3.0f, oc);
    Seconds(0.5f);
    EXPECT_EQ(order, (std::vector<std::string>{"B", "A", "C"}));
    EXPECT_EQ(bSeenByB, glm::vec3(2.0f));
    EXPECT_EQ(cSeenByB, glm::vec3(3.0f));  // applied before the first completion
}

TEST_F(TweenTime, ACompletionMayStartTheNextTween) {
    GameObject& image = Make("Image");
    std::vector<std::string> events;
    TweenId second;
    image.GetTransform().SetLocalScale(0.0f);
    tweens.ScaleTo(image, 1.0f, {.time = 0.5f, .ease = Ease::Spring, .onComplete = [&] {
        events.push_back("grown");
        // Started on the same property from within the completion of the tween that is ending, so
        // the engine must accept new tweens while it delivers callbacks. The handle is captured by
        // reference and has to outlive the callback.
        second = tweens.ScaleTo(image, 0.25f, {.time = 0.2f, .delay = 0.15f, .ease = Ease::Linear,
                                               .onComplete = [&] { events.push_back("shrunk"); }});
    }});
    Seconds(0.5f);
    EXPECT_EQ(events, std::vector<std::string>{"grown"});
    EXPECT_TRUE(tweens.IsRunning(second));
    EXPECT_EQ(image.GetTransform().LocalScale(), glm::vec3(1.0f));
    Seconds(0.25f);  // 0.15 s of delay, then half of 0.2 s
    // Halfway from 1.0 to 0.25 is 0.625. The delay counts from the frame after the completion.
    EXPECT_NEAR(image.GetTransform().LocalScale().x, 0.625f, 1e-3f);
    Seconds(0.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"grown", "shrunk"}));
    EXPECT_EQ(image.GetTransform().LocalScale(), glm::vec3(0.25f));
}

TEST_F(TweenTime, ACompletionMayStopOthersAndAStoppedOneNeverCompletes) {
    GameObject& o = Make();
    std::vector<std::string> events;
    TweenId b;
    TweenId c;
    // A value tween may have no setter and serve as a timer. b and c are still empty when this
    // lambda is made; it captures them by reference and reads them once they are filled in.
    tweens.Value(o, 0.0f, 1.0f, nullptr, {.time = 0.5f, .onComplete = [&] {
        events.push_back("A");
        // B is due on this same frame, but A started earlier and completes first. The stop must
        // also cancel a completion that is already waiting to be delivered.
        tweens.Stop(b);
        tweens.Stop(c);
    }});
    b = tweens.Value(o, 0.0f, 1.0f, nullptr, {.time = 0.5f, .onComplete = [&] { events.push_back("B"); }});
    c = tweens.Value(o, 0.0f, 1.0f, nullptr, {.time = 2.0f, .onComplete = [&] { events.push_back("C"); }});
    Seconds(3.0f);
    // 3 s go past the 2 s of C as well, so its silence comes from the stop and not from lack of
    // time.
    EXPECT_EQ(events, std::vector<std::string>{"A"});
    EXPECT_EQ(tweens.Count(), 0);
}

TEST_F(TweenTime, ACallbackMayStopItsOwnTween) {
    GameObject& o = Make();
    int steps = 0;
    TweenId id;
    // The handle is captured by reference because Value returns it only after the lambda exists.
    // The third call stops the tween while its own setter is running, so the engine must not step
    // it again or destroy the setter under the call.
    id = tweens.Value(o, 0.0f, 1.0f, [&](float) {
        if (++steps == 3) tweens.Stop(id);
    });
    Frames(10);
    EXPECT_EQ(steps, 3);
    EXPECT_FALSE(tweens.IsRunning(id));
}

TEST_F(TweenTime, AThrowingCallbackEndsOnlyItsTween) {
    GameObject& o = Make();
    LogCapture log;
    int other = 0;
    // The exception has to be caught inside the frame: its text goes to the log and this tween
    // ends. The neighbour on the same object still gets its step in all three frames, including
    // the one that threw.
    const TweenId bad = tweens.Value(o, 0.0f, 1.0f, [](float) { throw std::runtime_error("broken setter"); });
    tweens.Value(o, 0.0f, 1.0f, [&](float) { ++other; });
    Frames(3);
    EXPECT_TRUE(log.Contains("broken setter"));
    EXPECT_FALSE(tweens.IsRunning(bad));
    EXPECT_EQ(other, 3);
}

// --- Bad input -----------------------------------------------------------------------------------

TEST_F(TweenTime, ImpossibleTimesAndCountsAreLoggedAndMadeHarmless) {
    GameObject& o = Make();
    LogCapture log;
    float value = 0.0f;
    bool done = false;
    // A negative time is treated as no time at all: the complaint is logged during the call, and
    // the next frame writes the target and completes.
    tweens.Value(o, 0.0f, 5.0f, [&](float v) { value = v; }, {.time = -1.0f, .onComplete = [&] { done = true; }});
    EXPECT_TRUE(log.Contains("not a duration"));
    Frames(1);
    EXPECT_EQ(value, 5.0f);
    EXPECT_TRUE(done);

    log.Clear();
    int steps = 0;
    // Passes of zero length repeated without end could not fit into a frame, so the loop is
    // dropped and the tween takes a single step.
    const TweenId endless = tweens.Value(o, 0.0f, 1.0f, [&](float) { ++steps; },
                                         {.time = 0.0f, .loop = Loop::PingPong});
    EXPECT_TRUE(log.Contains("plays once"));
    Frames(2);
    EXPECT_EQ(steps, 1);
    EXPECT_FALSE(tweens.IsRunning(endless));

    log.Clear();
    // A target that is not a number is refused outright: the handle comes back empty and no tween
    // is kept, so the setter is not given a value it cannot use.
    const TweenId none = tweens.Value(o, 0.0f, std::nanf(""), [&](float v) { value = v; });
    EXPECT_FALSE(none);
    EXPECT_TRUE(log.Contains("not a number"));
    EXPECT_EQ(tweens.Count(), 0);
}

}  // namespace
}  // namespace tp
