/*
 * Keeps the active missions in step with their saved slots. Load turns saved indices into pointers
 * into the mission list; ClaimReward pays a mission, closes the gap in the list and in the saved
 * slots, then hands out the next one. A store may come up through OnCreated or EnsureChallenge, so
 * both see to the instance and call Load.
 */
#include "game/economy/Challenge.h"

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/store/SavedSettings.h"
#include "game/economy/Coin.h"

namespace tp {

void Challenge::OnCreated() {
    if (Challenge* first = Instance.Get(); first && first != this) {
        Engine::Current().GetWorld().Destroy(Owner());
        return;
    }
    Instance = Ref<Challenge>(this);
    Engine::Current().GetWorld().MakePersistent(Owner());
    Load();
}

// A duplicate removed by OnCreated must not clear the first store's reference.
void Challenge::OnDestroyed() {
    if (Instance.Get() == this) Instance.Reset();
}

void Challenge::Load() {
    // OnCreated and EnsureChallenge may both call this on one store; a second pass would append
    // the same missions again.
    if (loaded_) return;
    loaded_ = true;
    if (const auto text = Assets::Get().ReadText(MissionFile))
        allMissions = MissionList::Parse(*text, MissionFile);
    else
        Log::Error("missions: the mission file ", MissionFile, " is missing; no missions this run");

    const SavedSettings& store = SavedSettings::Get();
    const int count = static_cast<int>(allMissions.missions.size());
    int previous = -1;
    for (int slot = 0; slot < 3; ++slot) {
        const std::string& key = missionPrefs[static_cast<size_t>(slot)];
        // An unsaved slot falls back to its own number, so a new player starts with missions 0, 1
        // and 2.
        const int n = store.GetInt(key, slot);
        if (n < 0 || n >= count) break;  // empty slots are the last ones
        // Slot indices only grow; a repeat would make two slots count into one mission.
        if (n <= previous) {
            Log::Warn("missions: slot ", key, " repeats or precedes an earlier slot's mission ", n, "; left empty");
            break;
        }
        previous = n;
        Mission& m = allMissions.missions[static_cast<size_t>(n)];
        m.Pref = key + "P";
        // Saved progress of 9 against a MaxCount of 5 loads as 5.
        m.currentCount = std::clamp(store.GetInt(m.Pref, 0), 0, m.MaxCount);
        mission.push_back(&m);
    }
}

void Challenge::ClaimReward(int index) {
    if (index < 0 || static_cast<size_t>(index) >= mission.size()) {
        Log::Warn("missions: no active mission at position ", index, " to claim");
        return;
    }
    Mission& claimed = *mission[static_cast<size_t>(index)];
    if (claimed.rewardType == RewardType::coins && claimed.reward > 0)
        if (Coin* coin = Coin::Instance.Get()) coin->AddCoins(claimed.reward, false);
    claimed.Pref.clear();
    mission.erase(mission.begin() + index);

    SavedSettings& store = SavedSettings::Get();
    // Goes upwards so that each slot is read before it is overwritten: for index 0, the second
    // slot moves to the first, then the third to the second. Index 2 moves nothing.
    for (int k = index; k < 2; ++k) {
        const std::string& to = missionPrefs[static_cast<size_t>(k)];
        const std::string& from = missionPrefs[static_cast<size_t>(k + 1)];
        store.SetInt(to, store.GetInt(from, k + 1));
        store.SetInt(to + "P", store.GetInt(from + "P", 0));
    }
    for (size_t i = 0; i < mission.size(); ++i) mission[i]->Pref = missionPrefs[i] + "P";

    // Missions 0 to 2 are out from the start, so the first claim hands out 3. The index is saved
    // even past the end of the file: with four missions the second claim stores 4, which Load
    // takes as an empty slot.
    const int n = store.GetInt(CurrentMission, 2) + 1;
    store.SetInt(CurrentMission, n);
    store.SetInt(missionPrefs[2], n);
    store.SetInt(missionPrefs[2] + "P", 0);
    if (n >= 0 && static_cast<size_t>(n) < allMissions.missions.size() && mission.size() < 3) {
        Mission& next = allMissions.missions[static_cast<size_t>(n)];
        next.Pref = missionPrefs[2] + "P";
        next.currentCount = 0;  // as saved just above
        mission.push_back(&next);
    }
}

Challenge& EnsureChallenge() {
    if (Challenge* c = Challenge::Instance.Get()) return *c;
    GameObject& o = Engine::Current().GetWorld().CreateRoot("Challenge");
    Challenge& c = o.AddComponent<Challenge>();
    // Inside a scene build the hooks wait; the caller needs the store now.
    if (!Challenge::Instance.Get()) {
        Challenge::Instance = Ref<Challenge>(c);
        Engine::Current().GetWorld().MakePersistent(o);
    }
    c.Load();
    return c;
}

}  // namespace tp
