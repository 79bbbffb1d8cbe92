// The mission file "Text/Missions": the goals the mission store hands out three at a time, in file
// order. Kinds alternate so a fresh player always sees both, and targets and rewards climb so
// that each claim asks a little more and pays a little more.

#include <nlohmann/json.hpp>

#include "content/Generator.h"
#include "engine/core/Log.h"

namespace tp::content {
namespace {

enum class Kind { modelComplete = 0, popBubbles = 1 };  // the stored values of `MissionType`

struct Goal {
    Kind kind = Kind::popBubbles;
    int target = 1;   // MaxCount
    int coins = 0;    // reward
};

constexpr Goal kGoals[] = {
    {Kind::popBubbles, 30, 10},      {Kind::modelComplete, 1, 10},  {Kind::popBubbles, 100, 20},
    {Kind::modelComplete, 3, 20},    {Kind::popBubbles, 250, 30},   {Kind::modelComplete, 5, 30},
    {Kind::popBubbles, 500, 40},     {Kind::modelComplete, 10, 50}, {Kind::popBubbles, 1000, 60},
    {Kind::modelComplete, 20, 80},   {Kind::popBubbles, 2000, 100}, {Kind::modelComplete, 35, 120},
    {Kind::popBubbles, 3500, 150},   {Kind::modelComplete, 50, 180}, {Kind::popBubbles, 5000, 200},
    {Kind::modelComplete, 75, 250},  {Kind::popBubbles, 10000, 300}, {Kind::modelComplete, 100, 400},
};

// A completed side counts once, so the text speaks of sides, not of whole toys.
std::string NameOf(const Goal& goal) {
    const std::string count = std::to_string(goal.target);
    if (goal.kind == Kind::popBubbles) return "Pop " + count + (goal.target == 1 ? " bubble" : " bubbles");
    return "Clear " + count + (goal.target == 1 ? " toy side" : " toy sides");
}

bool WriteMissions(const Context& ctx) {
    nlohmann::ordered_json missions = nlohmann::ordered_json::array();
    for (const Goal& goal : kGoals) {
        missions.push_back({
            {"missionName", NameOf(goal)},
            {"MaxCount", goal.target},
            {"currentCount", 0},
            {"missionType", static_cast<int>(goal.kind)},
            {"popCategory", 0},  // all: progress counts every toy
            {"rewardType", 0},   // coins, the only reward that pays
            {"reward", goal.coins},
            {"Pref", ""},
        });
    }
    const nlohmann::ordered_json file = {{"missions", missions}};
    if (!WriteIfChanged(ctx.out / "Text" / "Missions.json", file.dump(2) + "\n")) {
        Log::Error("missions: cannot write Text/Missions.json");
        return false;
    }
    return true;
}

const Register reg{"missions", WriteMissions};

}  // namespace
}  // namespace tp::content
