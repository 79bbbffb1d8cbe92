// Moves, scales, rotations, punches and shakes on objects, and how tweens of one property meet.
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/engine/tween/TweenFixture.h"

namespace tp {
namespace {

using TweenKinds = TweenFixture;

// Compares by component, so a failure shows which axis is off. It serves for values in mid-tween
// and computed transforms; where a tween must land exactly on its target, the tests use EXPECT_EQ
// instead.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Same orientation, whatever the sign of the quaternion.
void ExpectSameRotation(glm::quat actual, glm::quat expected) {
    // q and -q describe the same turn, hence the absolute value. The dot product is the cosine of
    // half the angle between the two, so a tolerance of 1e-4 accepts orientations up to about 1.6
    // degrees apart.
    EXPECT_NEAR(std::abs(glm::dot(glm::normalize(actual), glm::normalize(expected))), 1.0f, 1e-4f);
}

// --- Position ------------------------------------------------------------------------------------

TEST_F(TweenKinds, MovesReachWorldAndLocalTargetsUnderAMovedParent) {
    // Both children start at the parent's origin, world (10, 0, 0). Halfway to world (0, 5, 0) is
    // therefore (5, 2.5, 0), while the local move starts from zero and covers y alone.
    GameObject& parent = Make("Parent");
    parent.GetTransform().SetPosition({10, 0, 0});
    GameObject& world = parent.AddChild("World");
    GameObject& local = parent.AddChild("Local");
    tweens.MoveTo(world, {0, 5, 0}, {.time = 1.0f, .ease = Ease::Linear});
    tweens.LocalMoveTo(local, {0, 5, 0}, {.time = 1.0f, .ease = Ease::Linear});
    Seconds(0.5f);
    ExpectNear(world.GetTransform().Position(), {5, 2.5f, 0});
    ExpectNear(local.GetTransform().LocalPosition(), {0, 2.5f, 0});
    Seconds(0.5f);
    // Exact equality: the last step has to write the target itself, even though the world position
    // goes through the parent's transform.
    EXPECT_EQ(world.GetTransform().Position(), glm::vec3(0, 5, 0));
    EXPECT_EQ(local.GetTransform().LocalPosition(), glm::vec3(0, 5, 0));
    ExpectNear(local.GetTransform().Position(), {10, 5, 0});
}

TEST_F(TweenKinds, TheFlyingCoinLeavesFromWhereItStandsWhenItsDelayEnds) {
    GameObject& coin = Make("Coin");
    coin.GetTransform().SetPosition({0, 0, 0});
    tweens.MoveTo(coin, {4, 8, 0}, {.time = 0.6f, .delay = 0.2f, .ease = Ease::Linear});
    Seconds(0.1f);
    coin.GetTransform().SetPosition({2, 2, 0});  // still waiting: the start is taken later
    Seconds(0.4f);                               // 0.3 s into the move
    // 0.5 s have passed, less 0.2 s of delay, which is half of the 0.6 s move. Halfway from (2, 2,
    // 0) to (4, 8, 0) is (3, 5, 0); a start taken at the call would have given (2, 4, 0).
    ExpectNear(coin.GetTransform().Position(), {3, 5, 0});
    Seconds(0.3f);
    EXPECT_EQ(coin.GetTransform().Position(), glm::vec3(4, 8, 0));
}

TEST_F(TweenKinds, MoveByAddsAnOffsetInTheWorldOrTheParentsSpace) {
    GameObject& parent = Make("Parent");
    parent.GetTransform().SetLocalEulerAngles({0, 0, 90});  // the parent's x points up
    GameObject& world = parent.AddChild("World");
    GameObject& local = parent.AddChild("Local");
    // The same offset means different things: the world move ends at x = 1 despite the turned
    // parent, while the local one is carried through the parent's 90 degrees and ends at world y =
    // 1.
    tweens.MoveBy(world, {1, 0, 0}, {.time = 0.5f});
    tweens.LocalMoveBy(local, {1, 0, 0}, {.time = 0.5f});
    Seconds(0.5f);
    ExpectNear(world.GetTransform().Position(), {1, 0, 0});
    ExpectNear(local.GetTransform().LocalPosition(), {1, 0, 0});
    ExpectNear(local.GetTransform().Position(), {0, 1, 0});
}

// One rotation, axis name and signed distance, with the displacement they should cause. A negative
// distance moves against the axis, and the upper-case "Y" checks that case does not matter.
struct AlongCase {
    glm::vec3 euler;     // the object's own rotation
    const char* axis;
    float distance;
    glm::vec3 offset;    // in the world
};

TEST_F(TweenKinds, MoveAlongFollowsTheObjectsOwnAxis) {
    const AlongCase cases[] = {
        {{0, 0, 0}, "z", 1.0f, {0, 0, 1}},
        {{0, 90, 0}, "z", 2.0f, {2, 0, 0}},    // turned right: its forward is the world's x
        {{0, 0, 90}, "x", 1.0f, {0, 1, 0}},    // rolled: its right points up
        {{0, 0, 90}, "y", -10.0f, {10, 0, 0}}, // flying off the other way
        {{90, 0, 0}, "Y", 1.0f, {0, 0, 1}},    // tipped over: its up points away
    };
    for (const AlongCase& c : cases) {
        GameObject& model = Make("Model");
        model.GetTransform().SetPosition({1, 1, 1});
        model.GetTransform().SetLocalEulerAngles(c.euler);
        // In the second case a yaw of 90 degrees takes (0, 0, 1) to (1, 0, 0); times 2 and added
        // to the start, that is (3, 1, 1). Spring overshoots on the way, so the final check also
        // shows that it settles.
        tweens.MoveAlong(model, c.axis, c.distance, {.time = 0.5f, .ease = Ease::Spring});
        Seconds(0.5f);
        ExpectNear(model.GetTransform().Position(), glm::vec3(1) + c.offset);
        EXPECT_FALSE(tweens.IsTweening(model));
    }
}

TEST_F(TweenKinds, AnUnknownAxisIsLoggedAndTakenAsZ) {
    GameObject& model = Make();
    LogCapture log;
    tweens.MoveAlong(model, "w", 1.0f, {.time = 0.1f});
    // Both tweens fall back to z and may run together here: turning about z leaves the object's
    // own z axis, and so the direction of the move, unchanged.
    tweens.RotateAdd(model, "", 90.0f, {.time = 0.1f});
    EXPECT_EQ(log.Count("unknown axis"), 2);
    Seconds(0.1f);
    ExpectNear(model.GetTransform().Position(), {0, 0, 1});
    ExpectSameRotation(model.GetTransform().LocalRotation(), Transform::FromEuler({0, 0, 90}));
}

// --- Scale ---------------------------------------------------------------------------------------

TEST_F(TweenKinds, ThePanelOpensFromHalfScaleWithAnOvershoot) {
    // Seven frames of 0.05 s make up the 0.35 s. OutBack is about 1.088 at half time, which puts
    // the scale near 0.5 + 0.5 * 1.088 = 1.044, so the largest value seen must pass 1 before the
    // tween lands on it.
    GameObject& content = Make("Content");
    content.GetTransform().SetLocalScale(0.5f);
    float largest = 0.0f;
    tweens.ScaleTo(content, 1.0f, {.time = 0.35f, .ease = Ease::OutBack,
                                   .onUpdate = [&] { largest = std::max(largest, content.GetTransform().LocalScale().x); }});
    Frames(7);
    EXPECT_GT(largest, 1.0f);
    EXPECT_EQ(content.GetTransform().LocalScale(), glm::vec3(1.0f));
}

TEST_F(TweenKinds, ScaleFromJumpsAtOnceAndGrowsBack) {
    GameObject& model = Make();
    model.GetTransform().SetLocalScale({2, 3, 4});
    // The current scale becomes the target and the given one is written during the call, before a
    // frame runs. Otherwise the model would show at full size for a moment. Halfway back is half
    // of (2, 3, 4).
    tweens.ScaleFrom(model, glm::vec3(0.0f), {.time = 0.5f, .ease = Ease::Linear});
    EXPECT_EQ(model.GetTransform().LocalScale(), glm::vec3(0.0f));
    Seconds(0.25f);
    ExpectNear(model.GetTransform().LocalScale(), {1, 1.5f, 2});
    Seconds(0.25f);
    EXPECT_EQ(model.GetTransform().LocalScale(), glm::vec3(2, 3, 4));
}

// Covers a punch that swings both ways, one that stays on the outward side (give 0), and one
// looped there and back, whose two passes of 1.5 s take 3 s. The start has three different
// components, so a return to a uniform scale of 1 would be noticed.
TEST_F(TweenKinds, APunchSwingsAroundTheStartAndReturnsExactlyToIt) {
    struct PunchCase {
        float give;
        Loop loop;
        int loops;
        float seconds;
    };
    const PunchCase cases[] = {{1.0f, Loop::None, -1, 1.5f}, {0.0f, Loop::None, -1, 1.5f}, {1.0f, Loop::PingPong, 2, 3.0f}};
    for (const PunchCase& c : cases) {
        GameObject& coin = Make("Coin");
        const glm::vec3 start(1.0f, 2.0f, 0.75f);
        coin.GetTransform().SetLocalScale(start);
        // Both begin outside the reachable range of plus or minus 0.35, so the first update
        // replaces them.
        float highest = -1.0f;
        float lowest = 1.0f;
        bool done = false;
        tweens.Punch(coin, glm::vec3(0.35f),
                          {.time = 1.5f, .loop = c.loop, .loops = c.loops,
                           .onUpdate = [&] {
                               const float offset = coin.GetTransform().LocalScale().x - start.x;
                               highest = std::max(highest, offset);
                               lowest = std::min(lowest, offset);
                           },
                           .onComplete = [&] { done = true; }},
                          10, c.give);
        Seconds(c.seconds);
        EXPECT_TRUE(done);
        EXPECT_EQ(coin.GetTransform().LocalScale(), start) << "give " << c.give;
        EXPECT_GT(highest, 0.25f);  // frames fall beside the crest of the first swing
        EXPECT_LE(highest, 0.35f);
        // With give 0 the swing may touch the start but not go below it; with give 1 it must
        // clearly pass to the other side.
        if (c.give == 0.0f) EXPECT_GE(lowest, 0.0f);
        else EXPECT_LT(lowest, -0.2f);
    }
}

TEST_F(TweenKinds, APunchOverAPunchStillComesHomeToTheFirstRest) {
    // Two coin deductions in a row punch the coin icon twice.
    GameObject& coin = Make("Coin");
    tweens.Punch(coin, glm::vec3(0.35f), {.time = 1.5f});
    Frames(4);  // the second takes over on frame 5, mid-swing
    // Guards the test itself: if the coin happened to be at rest here, a second punch that took
    // the current scale as its rest would pass unnoticed.
    ASSERT_NE(coin.GetTransform().LocalScale(), glm::vec3(1.0f));
    const TweenId second = tweens.Punch(coin, glm::vec3(0.35f), {.time = 1.5f});
    // Two frames more than the punch needs. The rest must be handed on from the first punch, or
    // the coin would keep a little of the swing with each repeat.
    Seconds(1.6f);
    EXPECT_FALSE(tweens.IsRunning(second));
    EXPECT_EQ(coin.GetTransform().LocalScale(), glm::vec3(1.0f));
}

// --- Rotation ------------------------------------------------------------------------------------

TEST_F(TweenKinds, RotateAddTurnsHalfwayRoundAboutALocalAxis) {
    // The turn is applied about the model's own z, after its yaw of 10 degrees, so the yaw
    // survives. Half a turn can be reached equally well either way round; the check at 90 degrees
    // pins the direction.
    GameObject& model = Make();
    model.GetTransform().SetLocalEulerAngles({0, 10, 0});
    bool turned = false;
    tweens.RotateAdd(model, "z", 180.0f, {.time = 1.0f, .ease = Ease::Linear, .onComplete = [&] { turned = true; }});
    Seconds(0.5f);
    ExpectSameRotation(model.GetTransform().LocalRotation(), Transform::FromEuler({0, 10, 90}));
    Seconds(0.5f);
    EXPECT_TRUE(turned);
    ExpectSameRotation(model.GetTransform().LocalRotation(), Transform::FromEuler({0, 10, 180}));
}

TEST_F(TweenKinds, ALongSpinOfManyTurnsEndsOnItsAngle) {
    // The spin wheel: 99 steps of 45 degrees in 9 s, ease-out-cubic.
    GameObject& wheel = Make();
    // 45 * 99 = 4455 degrees, which is 12 full turns and 135 degrees. Blending between the start
    // and end orientations would lose the full turns, so the angle itself has to be eased.
    tweens.RotateAdd(wheel, "z", 45.0f * 99.0f, {.time = 9.0f, .ease = Ease::OutCubic});
    Seconds(4.5f);
    // OutCubic gives 0.875 at half time: 4455 * 0.875 = 3898.125 degrees, or 298.125 after ten
    // full turns are taken off.
    const float halfway = 45.0f * 99.0f * Evaluate(Ease::OutCubic, 0.5f);
    ExpectSameRotation(wheel.GetTransform().LocalRotation(), Transform::FromEuler({0, 0, std::fmod(halfway, 360.0f)}));
    Seconds(4.5f);
    ExpectSameRotation(wheel.GetTransform().LocalRotation(), Transform::FromEuler({0, 0, 135}));
}

TEST_F(TweenKinds, RotationsAddedBothWaysCancelOut) {
    // The settings icon turned open and shut again before the first turn ended.
    GameObject& icon = Make();
    tweens.RotateAdd(icon, "z", 30.0f, {.time = 1.0f, .ease = Ease::Spring});
    Seconds(0.3f);
    // Added rotations share the object instead of replacing each other: both run to their end and
    // contribute +30 and -30. If the second threw away what the first still had to add, the icon
    // would rest at a wrong angle.
    tweens.RotateAdd(icon, "z", -30.0f, {.time = 1.0f, .ease = Ease::Spring});
    Seconds(1.5f);
    ExpectSameRotation(icon.GetTransform().LocalRotation(), glm::quat(1, 0, 0, 0));
}

TEST_F(TweenKinds, ARockingPingPongComesBackToRest) {
    GameObject& hand = Make();
    // Each direction counts as one pass of 1 s, so four passes go out, back, out and back. The
    // checks fall at 1.0 s (20 degrees), 1.5 s (10, on the way back) and 4.0 s (home).
    tweens.RotateAdd(hand, "z", 20.0f, {.time = 1.0f, .ease = Ease::Linear, .loop = Loop::PingPong, .loops = 4});
    Seconds(1.0f);
    ExpectSameRotation(hand.GetTransform().LocalRotation(), Transform::FromEuler({0, 0, 20}));
    Seconds(0.5f);
    ExpectSameRotation(hand.GetTransform().LocalRotation(), Transform::FromEuler({0, 0, 10}));
    Seconds(2.5f);
    ExpectSameRotation(hand.GetTransform().LocalRotation(), glm::quat(1, 0, 0, 0));
    EXPECT_FALSE(tweens.IsTweening(hand));
}

TEST_F(TweenKinds, RotateToReachesWorldAndLocalAngles) {
    GameObject& parent = Make("Parent");
    parent.GetTransform().SetLocalEulerAngles({0, 90, 0});
    GameObject& world = parent.AddChild("World");
    GameObject& local = parent.AddChild("Local");
    // The world tween has to cancel the parent's yaw of 90 degrees to reach its angles; the local
    // one ignores the parent. Each child is therefore checked in its own space.
    tweens.RotateTo(world, {0, 0, 45}, {.time = 0.5f});
    tweens.LocalRotateTo(local, {0, 0, 45}, {.time = 0.5f});
    Seconds(0.5f);
    ExpectSameRotation(world.GetTransform().Rotation(), Transform::FromEuler({0, 0, 45}));
    ExpectSameRotation(local.GetTransform().LocalRotation(), Transform::FromEuler({0, 0, 45}));
}

TEST_F(TweenKinds, AShakeTremblesWithinItsStrengthAndSettlesExactlyAtRest) {
    GameObject& model = Make();
    const glm::quat rest = Transform::FromEuler({0, 180, 0});
    model.GetTransform().SetLocalRotation(rest);
    float widest = 0.0f;
    float outside = 0.0f;  // the part of the turn that strays from the x and y axes
    tweens.ShakeRotation(model, {1.5f, 1.5f, 0.0f}, {.time = 0.5f, .onUpdate = [&] {
        // Taking the rest pose off leaves the shake alone, expressed about the model's own axes,
        // so its 180 degree yaw does not hide it.
        const glm::quat offset = glm::inverse(rest) * model.GetTransform().LocalRotation();
        widest = std::max(widest, glm::degrees(glm::angle(offset)));
        outside = std::max(outside, std::abs(offset.z));
    }});
    Seconds(0.5f);
    EXPECT_GT(widest, 0.5f);
    // With both axes at their full 1.5 degrees the combined turn is 1.5 * sqrt(2), about 2.12
    // degrees. The lower bound above shows that the model moved at all.
    EXPECT_LE(widest, 1.5f * std::sqrt(2.0f) + 1e-3f);
    // Not exactly zero: turning about x and then y leaves a small z part, about sin(0.75
    // degrees)^2 = 0.00017 at full strength.
    EXPECT_LT(outside, 1e-3f);
    EXPECT_EQ(model.GetTransform().LocalRotation(), rest);
}

// Each tap cuts into the previous shake after 0.15 s of its 0.5 s. The new shake has to inherit
// the original rest instead of the trembling pose, or the tilt would build up from tap to tap.
TEST_F(TweenKinds, WrongTapsInARowLeaveTheModelUpright) {
    GameObject& model = Make();
    for (int tap = 0; tap < 4; ++tap) {
        tweens.ShakeRotation(model, {1.5f, 1.5f, 0.0f}, {.time = 0.5f});
        Frames(3);
    }
    Seconds(0.5f);
    EXPECT_EQ(model.GetTransform().LocalRotation(), glm::quat(1, 0, 0, 0));
}

// --- Tweens of one property ----------------------------------------------------------------------

TEST_F(TweenKinds, ANewScaleTweenTakesOverAndTheOldOneNeverCompletes) {
    // Closing a panel, then opening it again before the close ends.
    GameObject& content = Make();
    // Stands for hiding the panel. If the replaced close still completed, the panel that has just
    // been opened would disappear.
    bool hidden = false;
    const TweenId close = tweens.ScaleTo(content, 0.7f, {.time = 0.3f, .ease = Ease::InBack, .onComplete = [&] { hidden = true; }});
    Frames(2);
    const TweenId open = tweens.ScaleTo(content, 1.0f, {.time = 0.35f, .ease = Ease::OutBack});
    // The takeover is checked after a frame, once the newer tween has taken a step.
    Frames(1);
    EXPECT_FALSE(tweens.IsRunning(close));
    EXPECT_TRUE(tweens.IsRunning(open));
    Seconds(0.5f);
    EXPECT_FALSE(hidden);
    EXPECT_EQ(content.GetTransform().LocalScale(), glm::vec3(1.0f));
}

TEST_F(TweenKinds, ADelayedTweenGivesWayToANewerOneThatAlreadyRuns) {
    // A second praise while the first still waits to shrink.
    GameObject& image = Make();
    bool hidden = false;
    // The delay ends at 0.15 s, while the newer tween runs from 0.05 s to 0.55 s. Were the waiting
    // one not dropped, it would wake in the middle and pull the image towards 0.25.
    const TweenId shrink = tweens.ScaleTo(image, 0.25f, {.time = 0.2f, .delay = 0.15f, .onComplete = [&] { hidden = true; }});
    Frames(1);
    image.GetTransform().SetLocalScale(0.0f);
    tweens.ScaleTo(image, 1.0f, {.time = 0.5f, .ease = Ease::Spring});
    Seconds(0.6f);
    EXPECT_FALSE(tweens.IsRunning(shrink));
    EXPECT_FALSE(hidden);
    EXPECT_EQ(image.GetTransform().LocalScale(), glm::vec3(1.0f));
}

TEST_F(TweenKinds, AFlyingCoinGrowsThenShrinksWithBothCompletions) {
    GameObject& coin = Make();
    std::vector<std::string> events;
    tweens.ScaleTo(coin, 1.3f, {.time = 0.2f, .ease = Ease::Linear, .onComplete = [&] { events.push_back("grown"); }});
    tweens.MoveTo(coin, {0, 5, 0}, {.time = 0.6f, .delay = 0.2f, .ease = Ease::Linear});
    // Here the delayed tween is the newer one, so the running growth keeps going and completes
    // first: its 0.2 s end just as the delay does. The move touches another property and takes no
    // part in this.
    tweens.ScaleTo(coin, 1.0f, {.time = 0.6f, .delay = 0.2f, .ease = Ease::Linear,
                                .onComplete = [&] { events.push_back("landed"); }});
    Seconds(0.2f);
    // The growth's last step and the shrink's first step meet on this frame, and both give 1.3.
    EXPECT_EQ(coin.GetTransform().LocalScale(), glm::vec3(1.3f));
    Seconds(0.3f);
    // 0.5 s less the 0.2 s delay is half of 0.6 s: 1.3 to 1.0 stands at 1.15, and the move has
    // covered 2.5 of 5.
    ExpectNear(coin.GetTransform().LocalScale(), glm::vec3(1.15f));
    ExpectNear(coin.GetTransform().Position(), {0, 2.5f, 0});
    Seconds(0.3f);
    EXPECT_EQ(events, (std::vector<std::string>{"grown", "landed"}));
    EXPECT_EQ(coin.GetTransform().LocalScale(), glm::vec3(1.0f));
}

TEST_F(TweenKinds, APulseStartedAgainReplacesThePausedOne) {
    // The roll button's pulse is paused each turn and started afresh when the turn comes back.
    GameObject& button = Make();
    TweenId pulse;
    for (int turn = 0; turn < 5; ++turn) {
        // On the first turn the handle refers to no tween yet, so Pause and Resume must accept an
        // empty one.
        tweens.Pause(pulse);
        Frames(3);
        tweens.Resume(pulse);
        pulse = tweens.ScaleTo(button, 1.1f, {.time = 0.5f, .ease = Ease::Spring, .loop = Loop::PingPong});
        Frames(3);
    }
    // The pulse loops without end, so without replacement the five turns would leave five tweens
    // writing the same scale.
    EXPECT_EQ(tweens.Count(button), 1);
}

}  // namespace
}  // namespace tp
