// The letterbox of the portrait reference in any window, pointer positions in it, and the frame
// clock that leaves paused time out.
#include <gtest/gtest.h>

#include "backend/sdl/FrameClock.h"
#include "backend/sdl/Letterbox.h"

namespace tp {
namespace {

struct BoxCase {
    glm::ivec2 window;
    glm::ivec2 origin;
    glm::ivec2 size;
};

class LetterboxFit : public ::testing::TestWithParam<BoxCase> {};

TEST_P(LetterboxFit, CentredRectangleOfTheReferenceAspect) {
    const BoxCase c = GetParam();
    const Letterbox box = Letterbox::Fit(c.window);
    EXPECT_EQ(box.origin, c.origin);
    EXPECT_EQ(box.size, c.size);
}

INSTANTIATE_TEST_SUITE_P(Windows, LetterboxFit,
                         ::testing::Values(BoxCase{{540, 960}, {0, 0}, {540, 960}},        // the default window
                                           BoxCase{{1080, 1920}, {0, 0}, {1080, 1920}},    // high-DPI pixels
                                           BoxCase{{1280, 1024}, {352, 0}, {576, 1024}},   // landscape: side bars
                                           BoxCase{{540, 1200}, {0, 120}, {540, 960}},     // tall: bars above and below
                                           BoxCase{{0, 0}, {0, 0}, {1, 1}}));              // a minimised window

TEST(Letterbox, WindowPointsBecomeViewportPixelsFromTheBottomLeft) {
    const glm::ivec2 window{1280, 1024};
    const Letterbox box = Letterbox::Fit(window);
    // The window's top-left pixel inside the box is the viewport's top left: (0, 1024).
    EXPECT_EQ(box.FromWindow({352.0f, 0.0f}, window), glm::vec2(0.0f, 1024.0f));
    EXPECT_EQ(box.FromWindow({352.0f + 576.0f, 1024.0f}, window), glm::vec2(576.0f, 0.0f));
    EXPECT_EQ(box.FromWindow({640.0f, 512.0f}, window), glm::vec2(288.0f, 512.0f));
    EXPECT_TRUE(box.Contains(box.FromWindow({640.0f, 512.0f}, window)));
    EXPECT_FALSE(box.Contains(box.FromWindow({10.0f, 512.0f}, window)));  // on a bar
}

TEST(FrameClock, PausedTimeIsLeftOut) {
    FrameClock clock;
    EXPECT_FLOAT_EQ(clock.Tick(100.0), 0.0f);
    EXPECT_FLOAT_EQ(clock.Tick(100.016), 0.016f);
    clock.Pause(100.02);
    EXPECT_TRUE(clock.Paused());
    EXPECT_FLOAT_EQ(clock.Tick(105.0), 0.0f);  // minimised: the game does not move
    clock.Resume(160.0);
    EXPECT_FALSE(clock.Paused());
    // From the last tick at 105 to 160.016 only the 0.016 s after the resume count.
    EXPECT_NEAR(clock.Tick(160.016), 0.016f, 1e-5f);
    EXPECT_NEAR(clock.Tick(160.032), 0.016f, 1e-5f);
}

TEST(FrameClock, PauseAndResumeBetweenTicks) {
    FrameClock clock;
    clock.Tick(0.0);
    clock.Pause(0.01);
    clock.Resume(30.0);
    clock.Resume(31.0);  // a second resume changes nothing
    EXPECT_NEAR(clock.Tick(30.02), 0.03f, 1e-5f);  // 0.01 before the pause, 0.02 after
}

}  // namespace
}  // namespace tp
