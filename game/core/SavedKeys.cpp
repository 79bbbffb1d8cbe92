#include "game/core/SavedKeys.h"

#include <array>

namespace tp {
namespace {

constexpr std::array<std::string_view, 6> kTextKeys = {"GameVersion", "NextRewardDay", "lastSpinTime",
                                                       "downloadTime", "InviteTime", "facebookInviteTime"};

constexpr std::array<std::string_view, 25> kIntKeys = {
    "coinsValue",     "IsMusicOn",         "IsSoundOn",       "IsVibrationOn", "remindLater",      "TutorialActive",
    "PlayTime",       "StepPuzzlelevel",   "spwanlimit",      "endmodelCounter", "Puzzlelevel",    "MatchPuzzlelevel",
    "MazePuzzlelevel", "SelectedLevel",    "islearning",      "isRate",        "mission1",         "mission2",
    "mission3",       "mission1P",         "mission2P",       "mission3P",     "CurrentMission",   "RewardDay",
    "downloadOfferIdentifier"};

constexpr std::array<std::string_view, 3> kIntPrefixes = {"MiniGame-", "Category-", "NewModel-"};

template <size_t N>
bool Contains(const std::array<std::string_view, N>& list, std::string_view key) {
    for (std::string_view k : list)
        if (k == key) return true;
    return false;
}

}  // namespace

std::optional<SavedSettings::ValueKind> ExpectedKind(std::string_view key) {
    if (Contains(kTextKeys, key)) return SavedSettings::ValueKind::Text;
    if (Contains(kIntKeys, key)) return SavedSettings::ValueKind::Int;
    for (std::string_view prefix : kIntPrefixes)
        if (key.substr(0, prefix.size()) == prefix) return SavedSettings::ValueKind::Int;
    return std::nullopt;
}

std::vector<std::string> CheckSavedKinds(const SavedSettings& store) {
    std::vector<std::string> problems;
    for (const std::string& key : store.Keys()) {
        const auto expected = ExpectedKind(key);
        const auto kind = store.Kind(key);
        if (!expected) {
            problems.push_back("unknown saved key \"" + key + "\"");
        } else if (kind != expected) {
            problems.push_back("saved key \"" + key + "\" holds kind " + std::to_string(static_cast<int>(*kind)) +
                               ", not " + std::to_string(static_cast<int>(*expected)));
        }
    }
    return problems;
}

}  // namespace tp
