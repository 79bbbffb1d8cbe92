// The daily reward: the seven-day streak by calendar day, its looks, its saved keys, and the
// clock that writes and reads saved moments.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/store/SavedSettings.h"
#include "game/core/GameClock.h"
#include "game/economy/Coin.h"
#include "game/economy/DailyReward.h"
#include "game/menus/Home.h"
#include "tests/support/GameHarness.h"

namespace tp {
namespace {

using namespace std::chrono_literals;

// Looks of the seven day items: 'c' claimed mark, 'C' claim control, 'l' locked mark.
class DailyRewardTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so every case starts with its own harness
    // instead of the one an earlier case has played in.
    GameHarness game{ThroughHome()};

    // The clock is pinned before Home loads, so whatever the scene reads at start sees 10
    // December. Noon keeps whole-day moves far from midnight.
    void SetUp() override {
        GameClock::Set(*GameClock::Parse("2026-12-10T12:00:00"));
        game.LoadScene("Home");
        game.Run(1.0f);
    }
    GameObject& Days() { return *game.Find("Canvas/ClaimRewardPanel/Body/Days"); }
    void Open() {
        Home::instance->ShowRewardPanel();
        game.Run(0.4f);
    }
    void Close() {
        Home::instance->closeRewardPanel();
        game.Run(0.4f);
    }
    // A negative count moves the clock back. The time of day stays at noon, so one step is exactly
    // one calendar day.
    void NextDay(int days = 1) { GameClock::Advance(std::chrono::duration_cast<std::chrono::seconds>(24h * days)); }
    // Gives one letter per day item, so "cClllll" reads as day one claimed, day two claimable, the
    // rest locked. An item showing no mark would still add 'l', which is why the count of shown
    // marks is checked separately.
    std::string Looks() {
        std::string looks;
        for (size_t i = 0; i < Days().ChildCount(); ++i) {
            const GameObject& item = *Days().Child(i);
            const int shown = item.Child(0)->ActiveSelf() + item.Child(1)->ActiveSelf() + item.Child(2)->ActiveSelf();
            EXPECT_EQ(shown, 1) << "day " << i << " shows exactly one mark";
            looks += item.Child(0)->ActiveSelf() ? 'c' : item.Child(1)->ActiveSelf() ? 'C' : 'l';
        }
        return looks;
    }
    // Taps the first active claim control. A failed assertion leaves only this helper, and the
    // calling test runs on.
    void Claim() {
        for (size_t i = 0; i < Days().ChildCount(); ++i)
            if (GameObject* control = Days().Child(i)->Child(1); control->ActiveSelf()) {
                ASSERT_TRUE(game.TapObject(*control));
                return;
            }
        FAIL() << "nothing claimable";
    }
    // Claims, then comes back the next day.
    void ClaimDays(int n) {
        // The clock moves on after each claim: ClaimDays(3) claims on the 10th, 11th and 12th and
        // ends on the 13th, when the streak is still alive.
        for (int d = 0; d < n; ++d) {
            Open();
            Claim();
            Close();
            NextDay();
        }
    }
};

TEST_F(DailyRewardTest, AFreshInstallCanClaimDayOne) {
    Open();
    EXPECT_EQ(Looks(), "Cllllll");
}

TEST_F(DailyRewardTest, ClaimingPaysSavesAndLocksTheDay) {
    Open();
    Claim();
    EXPECT_EQ(Coin::Balance(), 210);
    EXPECT_EQ(game.Store().GetInt("RewardDay", -1), 1);
    // Despite its name the key holds the day of the claim itself, cut to midnight, not the day of
    // the next reward.
    EXPECT_EQ(game.Store().GetString("NextRewardDay", ""), "2026-12-10T00:00:00");
    EXPECT_EQ(Looks(), "cllllll");
    Close();
    Open();
    EXPECT_EQ(Looks(), "cllllll") << "the same day: nothing claimable";
    // The day changes while the panel is open. The looks are read after closing and opening again.
    NextDay();
    Close();
    Open();
    EXPECT_EQ(Looks(), "cClllll");
    Claim();
    EXPECT_EQ(Coin::Balance(), 230);
}

TEST_F(DailyRewardTest, TheWeekPaysRisingAmounts) {
    ClaimDays(7);
    EXPECT_EQ(Coin::Balance(), 200 + 10 + 20 + 30 + 40 + 50 + 75 + 100);
    EXPECT_EQ(game.Store().GetInt("RewardDay", -1), 0) << "day 7 starts a new week";
    Open();
    EXPECT_EQ(Looks(), "Cllllll");
}

TEST_F(DailyRewardTest, AMissedDayStartsTheStreakAgain) {
    ClaimDays(3);
    // The last claim was on the 12th and the clock now stands on the 14th, a gap of two days.
    // Opening the panel is enough to reset the saved day; no claim is needed.
    NextDay();  // a day without a claim
    Open();
    EXPECT_EQ(Looks(), "Cllllll");
    EXPECT_EQ(game.Store().GetInt("RewardDay", -1), 0);
}

TEST_F(DailyRewardTest, TheClockMovedBackMakesNothingClaimableUntilTheDayAfterTheClaim) {
    Open();
    Claim();
    Close();
    // Measured from the claim on the 10th, the three openings below fall at -1, 0 and +1 days, and
    // only +1 unlocks day two.
    NextDay(-1);
    Open();
    EXPECT_EQ(Looks(), "cllllll");
    Close();
    NextDay(1);  // the claim's own day
    Open();
    EXPECT_EQ(Looks(), "cllllll");
    Close();
    NextDay(1);
    Open();
    EXPECT_EQ(Looks(), "cClllll");
}

TEST_F(DailyRewardTest, AnUnreadableClaimDateCountsAsYesterdayAndKeepsTheStreak) {
    game.Store().SetInt("RewardDay", 3);
    game.Store().SetString("NextRewardDay", "10/12/2026 00:00");
    Open();
    EXPECT_EQ(Looks(), "cccClll");
    EXPECT_TRUE(game.Log().Contains("NextRewardDay"));
    game.Store().SetInt("RewardDay", 9);  // impossible: read as 0
    Close();
    Open();
    EXPECT_EQ(Looks(), "Cllllll");
}

TEST_F(DailyRewardTest, APressOnADayNoLongerOpenPaysNothing) {
    Open();
    // Taken while day one is still claimable, because the claim hides this control. Setting the
    // pressed object and calling the handler directly then bypasses the tap, which could not reach
    // a hidden control. A second payment would show as 220.
    GameObject& control = *Days().Child(0)->Child(1);
    Claim();
    DailyReward& reward = *game.Find("Canvas/ClaimRewardPanel/Body")->GetComponent<DailyReward>();
    reward.pressed = Ref<GameObject>(control);
    reward.OnClaimReward(10);
    EXPECT_EQ(Coin::Balance(), 210);
    EXPECT_EQ(game.Store().GetInt("RewardDay", -1), 1);
}

TEST(GameClockTest, SavedMomentsRoundTripAndBadTextIsRefused) {
    const auto moment = GameClock::Parse("2026-12-24T18:30:05");
    ASSERT_TRUE(moment.has_value());
    EXPECT_EQ(GameClock::Format(*moment), "2026-12-24T18:30:05");
    EXPECT_EQ(GameClock::Format(*GameClock::Parse("2026-12-24")), "2026-12-24T00:00:00");
    // Covers an impossible date, an hour past 23, day-first order, missing seconds, a zone suffix
    // and a sign in place of a digit.
    for (const char* bad : {"", "garbage", "2026-02-30T10:00:00", "2026-12-24T25:00:00", "24/12/2026 18:00",
                            "2026-12-24T18:30", "2026-12-24T18:30:05Z", "+026-12-24T18:30:05"})
        EXPECT_FALSE(GameClock::Parse(bad).has_value()) << bad;
    // Counts changes of date, not spans of 24 hours: two minutes across midnight give 1, and one
    // hour back across it gives -1.
    EXPECT_EQ(GameClock::CalendarDaysBetween(*GameClock::Parse("2026-12-31T23:59:00"), *GameClock::Parse("2027-01-01T00:01:00")), 1);
    EXPECT_EQ(GameClock::CalendarDaysBetween(*GameClock::Parse("2026-12-10T00:00:00"), *GameClock::Parse("2026-12-09T23:00:00")), -1);
}

}  // namespace
}  // namespace tp
