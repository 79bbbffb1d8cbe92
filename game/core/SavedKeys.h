#pragma once
// Every key the game keeps in the saved-settings store, declared once with its kind and the
// default a read returns when the key is absent. Code reads and writes through these (never a
// string literal), and the robustness checks take the same tables to tell a key of the wrong kind.
//
// Saved moments and the version are text; everything else is an integer. A presence family
// ("MiniGame-" followed by a number) is only tested for existence and deleted.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/SavedSettings.h"

namespace tp {

struct IntKey {
    std::string_view name;
    int fallback = 0;

    int Get() const { return SavedSettings::Get().GetInt(name, fallback); }
    void Set(int value) const { SavedSettings::Get().SetInt(name, value); }
    bool Exists() const { return SavedSettings::Get().HasKey(name); }
};

struct TextKey {
    std::string_view name;
    std::string_view fallback;  // moments have none: an absent moment reads as its Part's own default

    std::string Get() const { return SavedSettings::Get().GetString(name, fallback); }
    void Set(std::string_view value) const { SavedSettings::Get().SetString(name, value); }
    bool Exists() const { return SavedSettings::Get().HasKey(name); }
};

// Integer keys named by a prefix and a suffix ("MiniGame-3", "NewModel-2-5").
struct IntKeyFamily {
    std::string_view prefix;

    std::string Name(std::string_view suffix) const { return std::string(prefix).append(suffix); }
    std::string Name(int n) const { return Name(std::to_string(n)); }
    bool Has(std::string_view suffix) const { return SavedSettings::Get().HasKey(Name(suffix)); }
    void Mark(std::string_view suffix) const { SavedSettings::Get().SetInt(Name(suffix), 1); }
    void Clear(std::string_view suffix) const { SavedSettings::Get().DeleteKey(Name(suffix)); }
};

namespace keys {

// Settings and wallet
inline constexpr IntKey coinsValue{"coinsValue", 200};
inline constexpr IntKey IsMusicOn{"IsMusicOn", 1};
inline constexpr IntKey IsSoundOn{"IsSoundOn", 1};
inline constexpr IntKey IsVibrationOn{"IsVibrationOn", 1};
inline constexpr IntKey remindLater{"remindLater", 0};
inline constexpr IntKey TutorialActive{"TutorialActive", 0};
inline constexpr TextKey GameVersion{"GameVersion", "1.0"};

// Mini-games
inline constexpr IntKey PlayTime{"PlayTime", 30};
inline constexpr IntKey StepPuzzlelevel{"StepPuzzlelevel", 1};
inline constexpr IntKey spwanlimit{"spwanlimit", 3};
inline constexpr IntKey endmodelCounter{"endmodelCounter", 1};
inline constexpr IntKey Puzzlelevel{"Puzzlelevel", 1};
inline constexpr IntKey MatchPuzzlelevel{"MatchPuzzlelevel", 1};
inline constexpr IntKey MazePuzzlelevel{"MazePuzzlelevel", 1};
inline constexpr IntKey SelectedLevel{"SelectedLevel", 1};  // 0 is read as 1
inline constexpr IntKey islearning{"islearning", 0};
inline constexpr IntKey isRate{"isRate", 0};

// Missions and rewards
inline constexpr IntKey mission1{"mission1", 0};
inline constexpr IntKey mission2{"mission2", 1};
inline constexpr IntKey mission3{"mission3", 2};
inline constexpr IntKey mission1P{"mission1P", 0};
inline constexpr IntKey mission2P{"mission2P", 0};
inline constexpr IntKey mission3P{"mission3P", 0};
inline constexpr IntKey CurrentMission{"CurrentMission", 2};
inline constexpr IntKey RewardDay{"RewardDay", 0};
inline constexpr IntKey downloadOfferIdentifier{"downloadOfferIdentifier", 1};
inline constexpr TextKey NextRewardDay{"NextRewardDay", {}};
inline constexpr TextKey lastSpinTime{"lastSpinTime", {}};
inline constexpr TextKey downloadTime{"downloadTime", {}};
inline constexpr TextKey InviteTime{"InviteTime", {}};
inline constexpr TextKey facebookInviteTime{"facebookInviteTime", {}};

// New badges
inline constexpr IntKeyFamily MiniGame{"MiniGame-"};
inline constexpr IntKeyFamily Category{"Category-"};
inline constexpr IntKeyFamily NewModel{"NewModel-"};

// The tables the checks read: every key above, once.
inline constexpr std::array kIntKeys = {
    coinsValue, IsMusicOn,       IsVibrationOn,   IsSoundOn, remindLater, TutorialActive,   PlayTime,
    StepPuzzlelevel, spwanlimit, endmodelCounter, Puzzlelevel, MatchPuzzlelevel, MazePuzzlelevel, SelectedLevel,
    islearning, isRate, mission1, mission2, mission3, mission1P, mission2P, mission3P, CurrentMission, RewardDay,
    downloadOfferIdentifier};
inline constexpr std::array kTextKeys = {GameVersion, NextRewardDay, lastSpinTime, downloadTime, InviteTime,
                                         facebookInviteTime};
inline constexpr std::array kIntFamilies = {MiniGame, Category, NewModel};

}  // namespace keys

// The kind a key of the game holds; null for a key the game does not know.
std::optional<SavedSettings::ValueKind> ExpectedKind(std::string_view key);

// One line for every saved key that is unknown or holds another kind; empty when all is well.
std::vector<std::string> CheckSavedKinds(const SavedSettings& store);

}  // namespace tp
