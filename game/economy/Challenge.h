#pragma once
// The mission store: the one object of the run that owns the active missions, up to three, in
// slot order. The first store created survives every scene load; any later copy removes itself.
// Slots are saved as "mission1".."mission3" (index into the file) with their progress under the
// same key followed by "P"; "CurrentMission" is the index last handed out.

#include <array>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "game/economy/MissionList.h"

namespace tp {

class Challenge : public Cloneable<Challenge> {
public:
    // Missions
    void ClaimReward(int index);                    // pays and retires list position `index`
    void Load();                                    // reads the file and the slots, once

    // Hooks
    void OnCreated() override;
    void OnDestroyed() override;

    static inline Ref<Challenge> Instance;

    std::string MissionFile = "Text/Missions.json";  // the mission file in the asset folder
    MissionList allMissions;                        // never resized once read: `mission` points in
    std::vector<Mission*> mission;                  // the active missions, slot order
    const std::array<std::string, 3> missionPrefs{"mission1", "mission2", "mission3"};
    const std::string CurrentMission = "CurrentMission";

private:
    bool loaded_ = false;
};

// The store of the run, created (and loaded) here when no one has made it yet.
Challenge& EnsureChallenge();

}  // namespace tp
