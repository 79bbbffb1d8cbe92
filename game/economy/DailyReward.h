#pragma once
// The seven-day reward streak on the home menu's reward panel. Each calendar day the player may
// claim the next day of the streak; a missed day starts it again at day 1, and day 7 starts a new
// week. Saved: "RewardDay" (days claimed, 0 to 6) and "NextRewardDay" (the date of the last claim).

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "game/core/GameClock.h"

namespace tp {

class DailyReward : public Cloneable<DailyReward> {
public:
    // Streak
    int CurrentDay();                         // the day item claimable now, or -1
    void OnClaimReward(int amount);           // the claim control of `pressed` was pressed
    void SetUp();                             // the items' looks; runs whenever the panel shows
    static int RewardDay();
    static GameClock::TimePoint NextClaimTime();  // today's midnight when a day is claimable, else the next one
    static void SetRewardDay(int day);        // 7 or more is stored as 0

    // Hooks
    void OnEnabled() override;

    Ref<GameObject> rewardBtns;               // one child a day: 0 claimed mark, 1 claim control, 2 locked mark
    Ref<GameObject> pressed;                  // the claim control pressed last
};

}  // namespace tp
