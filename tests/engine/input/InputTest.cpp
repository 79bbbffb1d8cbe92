// Input: latching at frame begin, phases and deltas, the primary pointer, multi-touch, keys.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace tp {
namespace {

// Feeds pointer and key events to an Input owned by a real Engine and checks what it reports after
// each engine frame. Fed events only wait in line; Frame() latches them, so every test alternates
// feeding, Frame() and checking. A press and its release never show in the same frame, so events
// fed together may spread over several frames. The tables of expected values build on the state
// left by the row before, so their rows cannot be reordered.
class InputTest : public ::testing::Test {
protected:
    Engine engine;
    // Refers to the Input held by the engine, so it has to be declared after it.
    Input& input = engine.Emplace<Input>();
    void Frame() { engine.Frame(1.0f / 60.0f); }
};

// What the primary pointer should report in one frame. In the frame of a release held is already
// false while the touch still counts.
struct PrimaryFrame {
    bool down, held, up;
    int touches;
};

void ExpectPrimary(const Input& in, PrimaryFrame f, int frame) {
    // Names the frame in each failure below, since the checks are shared by all calls.
    SCOPED_TRACE("frame " + std::to_string(frame));
    EXPECT_EQ(in.PointerWentDown(), f.down);
    EXPECT_EQ(in.PointerHeld(), f.held);
    EXPECT_EQ(in.PointerWentUp(), f.up);
    EXPECT_EQ(in.TouchCount(), f.touches);
}

TEST_F(InputTest, FedEventsTakeEffectAtTheNextFrameAndDownLastsOneFrame) {
    input.PointerDown(0, {100, 200});
    EXPECT_EQ(input.TouchCount(), 0) << "nothing changes before the frame begins";
    Frame();
    ExpectPrimary(input, {true, true, false, 1}, 1);
    EXPECT_EQ(input.GetTouch(0).phase, PointerPhase::Began);
    EXPECT_EQ(input.PointerPosition(), glm::vec2(100, 200));
    Frame();
    ExpectPrimary(input, {false, true, false, 1}, 2);
    EXPECT_EQ(input.GetTouch(0).phase, PointerPhase::Stationary);
    input.PointerUp(0, {110, 200});
    Frame();
    ExpectPrimary(input, {false, false, true, 1}, 3);
    EXPECT_EQ(input.GetTouch(0).phase, PointerPhase::Ended);
    // A release carries a position of its own: from (100, 200) to (110, 200) gives (10, 0) without
    // any move being fed.
    EXPECT_EQ(input.GetTouch(0).delta, glm::vec2(10, 0));
    // The ended touch stays listed for one frame so its end can be read, then goes.
    Frame();
    ExpectPrimary(input, {false, false, false, 0}, 4);
}

TEST_F(InputTest, DownAndUpFedBeforeOneFrameGiveADownFrameThenAnUpFrame) {
    // A tap fed in one go, then a second tap of the same pointer before anything was latched.
    input.PointerDown(0, {10, 10});
    input.PointerUp(0, {10, 10});
    input.PointerDown(0, {50, 50});
    input.PointerUp(0, {50, 50});
    // Four events of one pointer take four frames, one each; the fifth row shows that nothing is
    // left over.
    const std::vector<PrimaryFrame> frames = {
        {true, true, false, 1}, {false, false, true, 1}, {true, true, false, 1}, {false, false, true, 1},
        {false, false, false, 0}};
    for (size_t i = 0; i < frames.size(); ++i) {
        Frame();
        ExpectPrimary(input, frames[i], static_cast<int>(i + 1));
    }
}

TEST_F(InputTest, MovesGiveDeltasAndPhases) {
    input.PointerDown(3, {0, 0});
    Frame();
    EXPECT_EQ(input.GetTouch(0).delta, glm::vec2(0, 0));
    input.PointerMove(3, {5, 0});
    input.PointerMove(3, {8, 4});
    Frame();
    // GetTouch takes a place in the list, not a pointer id: pointer 3 is the only touch, so it is
    // at 0.
    const Touch& t = input.GetTouch(0);
    EXPECT_EQ(t.id, 3);
    EXPECT_EQ(t.phase, PointerPhase::Moved);
    // Measured from the position at the last frame to the latest one, (0, 0) to (8, 4); the move
    // to (5, 0) in between leaves no trace.
    EXPECT_EQ(t.delta, glm::vec2(8, 4));
    EXPECT_EQ(t.pressPosition, glm::vec2(0, 0));
    Frame();
    EXPECT_EQ(input.GetTouch(0).phase, PointerPhase::Stationary);
    EXPECT_EQ(input.GetTouch(0).delta, glm::vec2(0, 0));
    ASSERT_NE(input.FindTouch(3), nullptr);
    EXPECT_EQ(input.FindTouch(4), nullptr);
}

TEST_F(InputTest, HoveringMovesThePointerWithoutATouch) {
    // No press was fed, so the move updates the position alone.
    input.PointerMove(0, {300, 400});
    Frame();
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_FALSE(input.PointerHeld());
    EXPECT_EQ(input.PointerPosition(), glm::vec2(300, 400));
}

TEST_F(InputTest, TouchesAreOrderedByIdAndThePrimaryIsTheFirstDown) {
    input.PointerDown(1, {10, 10});
    Frame();
    input.PointerDown(0, {20, 20});
    Frame();
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).id, 0);
    EXPECT_EQ(input.GetTouch(1).id, 1);
    // Pointer 1 stays primary although the newcomer has the lower id and now comes first in the
    // list.
    EXPECT_EQ(input.PrimaryId(), 1);
    EXPECT_FALSE(input.PointerWentDown()) << "a second finger is not the primary pointer";
    EXPECT_EQ(input.PointerPosition(), glm::vec2(10, 10));
}

TEST_F(InputTest, WithMultiTouchOffOnlyTheFirstFingerExists) {
    input.SetMultiTouch(false);
    input.PointerDown(0, {10, 10});
    Frame();
    // Pressed while finger 0 is down, so the press and its moves are ignored.
    input.PointerDown(1, {90, 90});
    input.PointerMove(1, {95, 95});
    Frame();
    EXPECT_EQ(input.TouchCount(), 1);
    input.PointerUp(0, {10, 10});
    // The first frame shows finger 0 as ended, the second removes it. Finger 1 is still down but
    // does not take its place.
    Frame();
    Frame();
    EXPECT_EQ(input.TouchCount(), 0) << "the ignored finger stays ignored until it lifts";
    // The lift ends the ignoring, so the press fed right after it counts as new, even within the
    // same frame.
    input.PointerUp(1, {95, 95});
    input.PointerDown(1, {40, 40});
    Frame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).id, 1);
    EXPECT_TRUE(input.PointerWentDown());
}

TEST_F(InputTest, SwitchingMultiTouchOffKeepsOnlyThePrimary) {
    input.PointerDown(0, {10, 10});
    input.PointerDown(1, {20, 20});
    Frame();
    ASSERT_EQ(input.TouchCount(), 2);
    // Takes effect on a touch already under way: finger 1 is gone at the next frame, while the
    // primary goes on.
    input.SetMultiTouch(false);
    Frame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).id, 0);
}

TEST_F(InputTest, KeysWentDownHeldAndWentUp) {
    struct Step {
        const char* feed;  // d: down, u: up, in order
        bool down, held, up;
    };
    // In the "du" row the release is held back: that frame reports only the press, and the next
    // row, which feeds nothing, reports the release. The last row releases a key that is not held,
    // which reports nothing.
    const std::vector<Step> steps = {
        {"d", true, true, false},   {"", false, true, false}, {"d", false, true, false},  // a repeat is no new press
        {"u", false, false, true},  {"", false, false, false}, {"du", true, true, false},  // same frame: down first
        {"", false, false, true},   {"u", false, false, false}};
    for (size_t i = 0; i < steps.size(); ++i) {
        for (const char* c = steps[i].feed; *c; ++c) (*c == 'd' ? input.KeyDown(Key::Escape) : input.KeyUp(Key::Escape));
        Frame();
        SCOPED_TRACE("step " + std::to_string(i));
        EXPECT_EQ(input.KeyWentDown(Key::Escape), steps[i].down);
        EXPECT_EQ(input.KeyHeld(Key::Escape), steps[i].held);
        EXPECT_EQ(input.KeyWentUp(Key::Escape), steps[i].up);
        // Never fed, so it shows that one key's events do not leak into another.
        EXPECT_FALSE(input.KeyHeld(Key::Space));
    }
}

TEST_F(InputTest, ReleaseAllLiftsPointersAndKeysAndDropsWhatWasNotLatched) {
    input.PointerDown(0, {10, 10});
    input.KeyDown(Key::Left);
    Frame();
    // Still waiting when ReleaseAll runs, so it never becomes a touch and the count below stays at
    // 1.
    input.PointerDown(1, {50, 50});
    input.ReleaseAll();
    Frame();
    ASSERT_EQ(input.TouchCount(), 1);
    // The latched pointer and key are not just forgotten: their release is reported for one frame,
    // as if they had been lifted.
    EXPECT_EQ(input.GetTouch(0).phase, PointerPhase::Ended);
    EXPECT_TRUE(input.PointerWentUp());
    EXPECT_TRUE(input.KeyWentUp(Key::Left));
    Frame();
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(InputTest, KeyNamesAndBadIds) {
    const std::vector<std::pair<const char*, std::optional<Key>>> names = {
        {"escape", Key::Escape}, {"Escape", Key::Escape}, {"space", Key::Space}, {"left", Key::Left},
        {"down", Key::Down},     {"enter", Key::Enter},   {"w", Key::W},         {"f13", std::nullopt},
        {"", std::nullopt}};
    // Case does not matter, and an unknown or empty name gives no key.
    for (const auto& [name, key] : names) EXPECT_EQ(Input::KeyFromName(name), key) << name;
    EXPECT_EQ(Input::KeyName(Key::Backspace), "backspace");

    Log::SetEcho(false);
    LogCapture log;
    // Clears the once-only keys, so a message already given by an earlier test can be logged
    // again.
    Log::ForgetOnce();
    // A negative id is refused with a log message and makes no touch. The capture has to exist
    // before this call to see it.
    input.PointerDown(-1, {0, 0});
    Frame();
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_TRUE(log.Contains("pointer ids start at 0"));
}

}  // namespace
}  // namespace tp
