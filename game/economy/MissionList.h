#pragma once
// The mission file read into memory: its missions in file order. A mission's index here is its
// identity in saved data, so a broken entry keeps its place (with defaults) instead of vanishing.

#include <string_view>
#include <vector>

#include "game/economy/Mission.h"

namespace tp {

struct MissionList {
    // Reads the file's text; a file that is not a JSON object with a `missions` array gives an
    // empty list. Every problem is logged once, naming `source`.
    static MissionList Parse(std::string_view text, std::string_view source);

    std::vector<Mission> missions;
};

}  // namespace tp
