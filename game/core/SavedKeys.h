#pragma once
// What the saved keys of the game hold, for checks that the store never takes a value of the
// wrong kind: saved moments and the version are text, everything else an integer.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/SavedSettings.h"

namespace tp {

// The kind a key of the game holds; null for a key the game does not know.
std::optional<SavedSettings::ValueKind> ExpectedKind(std::string_view key);

// One line for every saved key that is unknown or holds another kind; empty when all is well.
std::vector<std::string> CheckSavedKinds(const SavedSettings& store);

}  // namespace tp
