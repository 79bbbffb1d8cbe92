#pragma once
// One mission: a goal read from the mission file, its progress and its reward. Progress is saved
// under `Pref`, the key of the slot the mission holds while it is active.

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "game/core/GameTypes.h"

namespace tp {

struct Mission {
    // Progress: one step, capped at the target, saved under Pref (when the mission is active)
    void UpdateProgress();
    float Fraction() const;  // currentCount / MaxCount, 0..1

    // File: the members named like the fields; absent or unusable ones keep their defaults.
    // Returns false and says why in `problem` when something had to be defaulted.
    bool Read(const nlohmann::json& entry, std::string& problem);

    std::string missionName;
    int MaxCount = 1;                               // target; at least 1
    int currentCount = 0;                           // 0..MaxCount
    MissionType missionType = MissionType::modelComplete;
    PopCategory popCategory = PopCategory::all;     // carried; progress does not depend on it
    RewardType rewardType = RewardType::coins;
    int reward = 0;                                 // coins, for a coins reward
    std::string Pref;                               // saved progress key of the slot held
};

}  // namespace tp
