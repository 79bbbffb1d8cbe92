// The poppable title on the home menu: frames, the inert 0.2 s, the second press, the silent reset.
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "game/menus/TitlePop.h"
#include "tests/support/GameHarness.h"

namespace tp {
namespace {

// Presses the home title through the harness and follows its sprite frame, its button and the pop
// sounds over time. A first press takes the title from frame 0 to frame 2, and then either a
// second press brings it back through frame 1 or a silent reset does so after about two and a half
// seconds. The flag popped reads the other way round from its name: it is false while the title is
// pressed in and true once it is out again.
class TitleTest : public ::testing::Test {
protected:
    GameHarness game{ThroughHome()};
    TitlePop* title = nullptr;

    void SetUp() override {
        game.LoadScene("Home");
        game.Run(0.5f);
        title = game.Find("Canvas/HomePanel/Title")->GetComponent<TitlePop>();
        ASSERT_NE(title, nullptr);
        // Cleared last, so Pops starts from zero whatever the scene load played.
        game.Audio().ClearPlayed();
    }
    std::string Frame() { return title->image->sprite.name; }
    void Press() { ASSERT_TRUE(game.TapObject(title->Owner())); }
    int Pops() {
        int n = 0;
        // Adds up clips 1 to 7, because a test cannot tell which of them a press will pick.
        for (int k = 1; k < 8; ++k) n += game.PlayedCount("Sounds/popClips/" + std::to_string(k));
        return n;
    }
};

TEST_F(TitleTest, APressPopsTheTitleInWithASoundAndIgnoresPressesForAFifthOfASecond) {
    EXPECT_EQ(Frame(), "Title/0");
    Press();
    EXPECT_EQ(Pops(), 1);
    EXPECT_FALSE(title->popped);
    EXPECT_FALSE(title->btn->interactable);
    EXPECT_FLOAT_EQ(title->Owner().GetTransform().LocalScale().x, 0.95f);
    Press();  // inside the 0.2 s: nothing
    EXPECT_EQ(Pops(), 1);
    EXPECT_FALSE(title->popped);
    game.Run(0.2f);
    EXPECT_EQ(Frame(), "Title/2");
    EXPECT_TRUE(title->btn->interactable);
}

TEST_F(TitleTest, ItPopsAsTheFingerGoesDownAndTheLiftAddsNothing) {
    const auto at = game.ScreenPosition(title->Owner());
    ASSERT_TRUE(at.has_value());
    game.Press(*at);
    game.Frame();
    EXPECT_EQ(Pops(), 1) << "no pop while the finger is down";
    EXPECT_FALSE(title->popped);
    game.Run(0.2f);
    EXPECT_EQ(Frame(), "Title/2");
    game.Release();
    game.Frame();
    EXPECT_EQ(Pops(), 1) << "the lift popped it again";
    // Had the lift counted as a second press, the flag would be true here and the frame on its way
    // back to 0.
    EXPECT_FALSE(title->popped);
    EXPECT_EQ(Frame(), "Title/2");
}

TEST_F(TitleTest, ASecondPressPopsItOutAndNoResetFollows) {
    Press();
    game.Run(0.5f);
    Press();
    EXPECT_EQ(Pops(), 2);
    EXPECT_TRUE(title->popped);
    EXPECT_FALSE(title->btn->interactable);
    game.Run(0.1f);
    EXPECT_EQ(Frame(), "Title/1") << "the half-way frame on the way out";
    game.Run(0.2f);
    EXPECT_EQ(Frame(), "Title/0");
    EXPECT_TRUE(title->btn->interactable);
    EXPECT_FALSE(title->IsCallPending("ResetPop"));
    // Three seconds is longer than the reset's wait, so a reset left over from the first press
    // would have shown itself by now.
    game.Run(3.0f);
    EXPECT_EQ(Frame(), "Title/0");
    EXPECT_EQ(Pops(), 2);
}

TEST_F(TitleTest, LeftPoppedInItJumpsBackSilentlyAfterTwoAndAHalfSeconds) {
    Press();
    game.Run(2.5f);
    EXPECT_EQ(Frame(), "Title/2");
    // The two runs bracket the reset: still frame 2 at 2.5 s, back at frame 0 by 2.8 s.
    game.Run(0.3f);
    EXPECT_EQ(Frame(), "Title/0");
    EXPECT_TRUE(title->popped);
    EXPECT_EQ(Pops(), 1) << "the reset makes no sound";
    game.Run(0.5f);
    EXPECT_NE(title->Owner().GetTransform().LocalScale().x, 1.0f) << "pulsing again";
}

}  // namespace
}  // namespace tp
