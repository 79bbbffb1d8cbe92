// The home menu's prize wheel: prizes by turn, the graphic under the pointer, the six-hour
// cooldown across visits, and the inert back button while it turns.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/store/SavedSettings.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "game/core/GameClock.h"
#include "game/economy/Coin.h"
#include "game/menus/Home.h"
#include "tests/support/GameHarness.h"

namespace tp {
namespace {

using namespace std::chrono_literals;

// Visits the home menu under a fixed game clock, spins the prize wheel and checks the coins, the
// saved spin time and the state of the menu entry. Tapping the spin button settles the final angle
// at once, the wheel turns for about nine seconds, and the stop pays the prize and stores the
// time. Whether the entry is ready is worked out when the menu loads, so a test must set the clock
// or the store before it calls Visit.
class SpinWheelTest : public ::testing::Test {
protected:
    GameHarness game{ThroughHome()};

    void SetUp() override {
        GameClock::Set(*GameClock::Parse("2026-12-20T10:00:00"));
        Visit();
    }
    void Visit() {
        game.LoadScene("Home");
        game.Run(1.0f);  // the round entries scale in
    }
    Home& home() { return *Home::instance; }
    // Ready and waiting are exact opposites in all four parts, so an entry that has changed only
    // in part passes neither check.
    bool EntryReady() {
        GameObject& entry = *home().spinWheelPanelBtn;
        return entry.GetComponent<UiButton>()->interactable && !entry.Child(0)->ActiveSelf() &&
               entry.Child(1)->ActiveSelf() && entry.Child(2)->ActiveSelf();
    }
    bool EntryWaiting() {
        GameObject& entry = *home().spinWheelPanelBtn;
        return !entry.GetComponent<UiButton>()->interactable && entry.Child(0)->ActiveSelf() &&
               !entry.Child(1)->ActiveSelf() && !entry.Child(2)->ActiveSelf();
    }
    void OpenWheel() {
        ASSERT_TRUE(game.TapObject(*home().spinWheelPanelBtn));
        game.Run(0.5f);
    }
    // The prize label nearest the pointer on screen.
    std::string LabelUnderPointer() {
        // The pointer hangs on the rim and the labels on the wheel inside it, so only the labels
        // turn. Screen positions are compared because the local ones would not show the turn.
        const glm::vec2 pointer = *game.ScreenPosition(*game.Find("Canvas/SpinWheelPanel/Body/Rim/Pointer"));
        std::string best;
        float bestDistance = 1e9f;
        for (GameObject* label : game.FindAll("Canvas/SpinWheelPanel/Body/Rim/Wheel/*/Prize")) {
            const float d = glm::length(*game.ScreenPosition(*label) - pointer);
            if (d < bestDistance) {
                bestDistance = d;
                best = label->GetComponent<UiText>()->text;
            }
        }
        return best;
    }
};

TEST_F(SpinWheelTest, AFreshInstallCanSpinAtOnce) {
    EXPECT_FALSE(game.Store().HasKey("lastSpinTime"));
    EXPECT_TRUE(EntryReady());
}

// The turn count is taken modulo the eight entries: 50 gives 2, 56 gives 0, 99 gives 3, 57 gives 1
// and 63 gives 7. Calling the stop directly skips the spin.
TEST_F(SpinWheelTest, PrizeIsTheEntryOfTheTurnCount) {
    struct Case {
        int r;
        size_t entry;
    };
    for (const Case c : {Case{50, 2}, Case{56, 0}, Case{99, 3}, Case{57, 1}, Case{63, 7}}) {
        SCOPED_TRACE(c.r);
        const int before = Coin::Balance();
        home().wheelAngle = 45 * c.r;
        home().OnWheelStop();
        EXPECT_EQ(Coin::Balance(), before + home().wheelRewardList[c.entry]);
    }
}

TEST_F(SpinWheelTest, ASpinPaysTheSegmentUnderThePointer) {
    OpenWheel();
    game.Audio().ClearPlayed();
    ASSERT_TRUE(game.TapObject(*home().spinWheelBtn));
    EXPECT_EQ(game.PlayedCount("Sounds/spinWheelAudioClip"), 1);
    EXPECT_FALSE(home().TapHere->ActiveSelf());
    // Each step is 45 degrees, an eighth of a turn, so 50 to 99 steps make between 6.25 and 12.375
    // turns.
    const int r = home().wheelAngle / 45;
    EXPECT_GE(r, 50);
    EXPECT_LE(r, 99);
    const int before = Coin::Balance();
    // Ends just after the stop, while the coins are still to fly.
    game.Run(9.05f);
    const int prize = home().wheelRewardList[static_cast<size_t>(r % 8)];
    EXPECT_EQ(game.Store().GetInt("coinsValue", -1), before + prize) << "saved before the coins fly";
    EXPECT_EQ(LabelUnderPointer(), std::to_string(prize)) << "the graphic agrees with the list";
    // The game clock stands still while frames run, so the stored time is exactly the one from
    // SetUp.
    EXPECT_EQ(game.Store().GetString("lastSpinTime", ""), "2026-12-20T10:00:00");
    game.Run(2.5f);
    EXPECT_FALSE(home().spinWheelPanel->ActiveSelf()) << "closed 2.1 s after the stop";
    EXPECT_TRUE(EntryWaiting());
}

TEST_F(SpinWheelTest, TheBackButtonAndBackKeyCannotLeaveDuringTheSpin) {
    OpenWheel();
    ASSERT_TRUE(game.TapObject(*home().spinWheelBtn));
    game.Run(2.0f);
    EXPECT_FALSE(home().spinWheelBackButton->GetComponent<UiButton>()->interactable);
    EXPECT_FALSE(home().spinWheelBtn->GetComponent<UiButton>()->interactable);
    // The result is left unchecked because the button is off; what counts is that the wheel stays.
    game.TapObject(*home().spinWheelBackButton);
    game.PressKey(Key::Escape);
    game.Run(0.5f);
    EXPECT_TRUE(home().spinWheelPanel->ActiveSelf());
    // Still at full scale, so the closing animation has not even begun.
    EXPECT_NEAR(home().spinWheelPanel->Child(0)->GetTransform().LocalScale().x, 1.0f, 1e-3f);
}

// Closing without a spin starts no cooldown, so the entry stays ready.
TEST_F(SpinWheelTest, TheBackButtonClosesTheWheelBeforeASpin) {
    OpenWheel();
    ASSERT_TRUE(game.TapObject(*home().spinWheelBackButton));
    game.Run(0.5f);
    EXPECT_FALSE(home().spinWheelPanel->ActiveSelf());
    EXPECT_TRUE(EntryReady()) << "nothing was spent";
}

TEST_F(SpinWheelTest, TheCooldownLastsSixHoursAcrossVisits) {
    OpenWheel();
    ASSERT_TRUE(game.TapObject(*home().spinWheelBtn));
    // Long enough for the spin, the payment and the closing of the wheel.
    game.Run(12.0f);
    game.LoadScene("Gallery");
    // One minute short of the six hours, so the new visit must still find the entry waiting.
    GameClock::Advance(std::chrono::duration_cast<std::chrono::seconds>(5h + 59min));
    Visit();
    EXPECT_TRUE(EntryWaiting());
    // This makes seven hours since the spin, yet the open menu does not look at the clock again.
    GameClock::Advance(std::chrono::seconds(61min));
    EXPECT_TRUE(EntryWaiting()) << "a cooldown ending during the visit shows at the next one";
    game.LoadScene("Gallery");
    Visit();
    EXPECT_TRUE(EntryReady());
}

TEST_F(SpinWheelTest, AnUnreadableLastSpinCountsAsAbsent) {
    // A word, a month 13 and a time without seconds all fail to parse; each must leave the entry
    // ready and not lock the wheel.
    for (const char* text : {"yesterday", "2026-13-01T00:00:00", "", "2026-12-20T10:00"}) {
        SCOPED_TRACE(text);
        game.Store().SetString("lastSpinTime", text);
        Visit();
        EXPECT_TRUE(EntryReady());
    }
    // The bad value is passed over in play but named in the log by its key.
    EXPECT_TRUE(game.Log().Contains("lastSpinTime"));
}

}  // namespace
}  // namespace tp
