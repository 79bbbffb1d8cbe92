// What the window hands the engine: mouse, fingers and keys as pointers in the letterboxed
// viewport, and a clock that stands still while minimised.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/input/Input.h"
#include "tests/engine/render/GlTestSupport.h"

namespace tp {
namespace {

class BackendInput : public testing::GlFixture {
protected:
    void SetUp() override {
        GlFixture::SetUp();
        // A skip in the base SetUp only leaves that function, so without this check the set-up
        // would go on without an engine.
        if (IsSkipped()) return;
        input = &engine->Emplace<Input>();
    }
    // Hands the event straight to the window, past SDL's own queue. The tests then run a frame
    // before they ask Input about it.
    void Feed(const SDL_Event& e) {
        bool quit = false;
        window->HandleEvent(e, quit);
        EXPECT_FALSE(quit);
    }
    static SDL_Event Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so the position goes through the member that belongs to the type.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = SDL_BUTTON_LEFT;
        }
        return e;
    }
    // SDL gives a finger's place as fractions of the window from the top left, where the mouse has
    // whole pixels.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event Window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }
    Input* input = nullptr;
};

TEST_F(BackendInput, MouseBecomesPointerZeroInViewportPixelsFromTheBottom) {
    ASSERT_EQ(Screen(), glm::vec2(270.0f, 480.0f));
    Feed(Mouse(SDL_MOUSEBUTTONDOWN, 27, 48));
    Frames(1);
    EXPECT_TRUE(input->PointerWentDown());
    EXPECT_EQ(input->PrimaryId(), 0);
    // SDL counts y from the top and the engine from the bottom: 480 - 48 = 432.
    EXPECT_EQ(input->PointerPosition(), glm::vec2(27.0f, 432.0f));
    Feed(Mouse(SDL_MOUSEMOTION, 100, 400));
    Frames(1);
    EXPECT_EQ(input->PointerPosition(), glm::vec2(100.0f, 80.0f));
    Feed(Mouse(SDL_MOUSEBUTTONUP, 100, 400));
    Frames(1);
    EXPECT_TRUE(input->PointerWentUp());

    // The copy SDL makes of a touch as a mouse is not a second pointer.
    SDL_Event synthetic = Mouse(SDL_MOUSEBUTTONDOWN, 5, 5);
    synthetic.button.which = SDL_TOUCH_MOUSEID;
    Feed(synthetic);
    Frames(1);
    EXPECT_FALSE(input->PointerWentDown());
}

TEST_F(BackendInput, FingersTakeTheLowestFreeIds) {
    Feed(Finger(SDL_FINGERDOWN, 901, 0.5f, 0.5f));
    Feed(Finger(SDL_FINGERDOWN, 902, 0.1f, 0.9f));
    Frames(1);
    ASSERT_EQ(input->TouchCount(), 2);
    EXPECT_EQ(input->GetTouch(0).id, 0);
    EXPECT_EQ(input->GetTouch(0).position, glm::vec2(135.0f, 240.0f));
    EXPECT_EQ(input->GetTouch(1).id, 1);
    // 0.1 of 270 is 27, and 0.9 down from the top leaves 480 - 432 = 48. Neither fraction is exact
    // in a float, hence the tolerance.
    EXPECT_NEAR(input->GetTouch(1).position.x, 27.0f, 1e-3f);
    EXPECT_NEAR(input->GetTouch(1).position.y, 48.0f, 1e-3f);
    Feed(Finger(SDL_FINGERUP, 901, 0.5f, 0.5f));
    Frames(2);
    Feed(Finger(SDL_FINGERDOWN, 903, 0.2f, 0.2f));  // the first id is free again
    Frames(1);
    ASSERT_NE(input->FindTouch(0), nullptr);
    // 480 - 0.2 * 480 = 384 shows that id 0 is now finger 903, as finger 902 rests at 48.
    EXPECT_NEAR(input->FindTouch(0)->position.y, 384.0f, 1e-3f);
}

TEST_F(BackendInput, KeysArriveOnceAndRepeatsAreDropped) {
    SDL_Event down{};
    down.type = SDL_KEYDOWN;
    down.key.keysym.sym = SDLK_ESCAPE;
    Feed(down);
    Frames(1);
    EXPECT_TRUE(input->KeyWentDown(Key::Escape));
    // What SDL sends while a key stays down: the key remains held but does not go down a second
    // time.
    down.key.repeat = 1;
    Feed(down);
    Frames(1);
    EXPECT_FALSE(input->KeyWentDown(Key::Escape));
    EXPECT_TRUE(input->KeyHeld(Key::Escape));
    SDL_Event up = down;
    up.type = SDL_KEYUP;
    // `up` is a copy of the repeated press, so the mark has to be cleared for a plain release.
    up.key.repeat = 0;
    Feed(up);
    Frames(1);
    EXPECT_TRUE(input->KeyWentUp(Key::Escape));
}

TEST_F(BackendInput, LosingFocusLetsGoOfEverything) {
    Feed(Mouse(SDL_MOUSEBUTTONDOWN, 50, 50));
    Frames(1);
    ASSERT_TRUE(input->PointerHeld());
    // No button-up is fed, so the loss of focus alone must end the hold.
    Feed(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    Frames(1);
    EXPECT_FALSE(input->PointerHeld());
}

TEST_F(BackendInput, MinimisedWindowStopsTheClock) {
    // Starts the measure here, so time from before this test is not in the later readings.
    window->FrameDelta();
    Feed(Window(SDL_WINDOWEVENT_MINIMIZED));
    SDL_Delay(300);
    EXPECT_EQ(window->FrameDelta(), 0.0f);
    Feed(Window(SDL_WINDOWEVENT_RESTORED));
    // Gives the restored clock some time to count, so the delta can be above zero.
    SDL_Delay(2);
    const float after = window->FrameDelta();
    EXPECT_GT(after, 0.0f);
    EXPECT_LT(after, 0.25f);  // the 300 ms spent minimised are not in it
}

}  // namespace
}  // namespace tp
