/*
 * Runs the streak from two saved values, the days claimed and the date of the last claim.
 * CurrentDay compares that date with today and decides which item is open; SetUp draws the items
 * from its answer, and OnClaimReward asks it again before it moves the streak on and pays through
 * the wallet.
 */
#include "game/core/UsageReport.h"
#include "game/economy/DailyReward.h"

#include <string>

#include "engine/platform/Platform.h"
#include "engine/store/SavedSettings.h"
#include "engine/ui/UiButton.h"
#include "game/core/GameClock.h"
#include "game/economy/Coin.h"

namespace tp {
namespace {

constexpr const char* kDayKey = "RewardDay";
constexpr const char* kDateKey = "NextRewardDay";

// The date of the last claim; absent or unreadable counts as yesterday, so day 1 is claimable.
GameClock::TimePoint LastClaimDate() {
    const GameClock::TimePoint today = GameClock::Today();
    return GameClock::LocalMidnight(GameClock::Read(kDateKey, GameClock::AddDays(today, -1)));
}

void Show(GameObject& item, size_t child, bool shown) {
    if (GameObject* o = item.Child(child)) o->SetActive(shown);
}

}  // namespace

int DailyReward::RewardDay() {
    const int day = SavedSettings::Get().GetInt(kDayKey, 0);
    return day >= 0 && day < 7 ? day : 0;
}

void DailyReward::SetRewardDay(int day) { SavedSettings::Get().SetInt(kDayKey, day >= 0 && day < 7 ? day : 0); }

GameClock::TimePoint DailyReward::NextClaimTime() {
    const GameClock::TimePoint today = GameClock::Today();
    if (GameClock::CalendarDaysBetween(LastClaimDate(), today) >= 1) return today;
    return GameClock::AddDays(today, 1);
}

// Also writes: after a last claim on the 10th, the 11th gives the saved day, the 10th itself gives
// -1, and the 12th or later saves the streak back to 0 and opens the first item.
int DailyReward::CurrentDay() {
    const int days = GameClock::CalendarDaysBetween(LastClaimDate(), GameClock::Today());
    if (days == 1) return RewardDay();
    if (days < 1) return -1;
    SetRewardDay(0);
    return 0;
}

void DailyReward::OnEnabled() { SetUp(); }

void DailyReward::SetUp() {
    GameObject* items = rewardBtns.Get();
    if (!items) return;
    // Must come before RewardDay, since it may reset a broken streak; the other way round, the old
    // days would still show as claimed.
    const int index = CurrentDay();
    const int count = RewardDay();
    for (size_t i = 0; i < items->ChildCount(); ++i) {
        GameObject& item = *items->Child(i);
        if (UiButton* button = item.GetComponent<UiButton>()) button->interactable = false;
        const int day = static_cast<int>(i);
        Show(item, 0, day < count);
        Show(item, 1, false);
        Show(item, 2, day >= count);
    }
    // With three days claimed, items 0 to 2 carry the claimed mark and the rest the locked one; if
    // today is open, item 3 then swaps its lock for the claim control.
    if (index >= 0 && static_cast<size_t>(index) < items->ChildCount()) {
        GameObject& item = *items->Child(static_cast<size_t>(index));
        Show(item, 0, false);
        Show(item, 1, true);
        Show(item, 2, false);
    }
}

void DailyReward::OnClaimReward(int amount) {
    // A second press in the same frame, or a press on a day that is no longer open, pays nothing.
    GameObject* control = pressed.Get();
    GameObject* item = control ? control->Parent() : nullptr;
    const GameObject* items = rewardBtns.Get();
    if (!item || !items || !control->ActiveSelf() || item->Parent() != items) return;
    if (CurrentDay() != item->SiblingIndex()) return;

    ReportUsage(":DailyRewardClaimed: " + std::to_string(amount));
    Show(*item, 0, true);
    Show(*item, 1, false);
    Show(*item, 2, false);
    // CurrentDay has already reset a broken streak, so this adds to the right count; after the
    // last day, 6 + 1 is stored as 0.
    SetRewardDay(RewardDay() + 1);
    GameClock::Write(kDateKey, GameClock::Today());
    if (Coin* coin = Coin::Instance.Get()) coin->AddCoins(amount, false);
}

}  // namespace tp
