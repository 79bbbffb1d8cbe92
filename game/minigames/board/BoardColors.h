#pragma once
// One palette of the Ludo board: a colour for each of the board's recolourable materials, in the
// order of TurnManager::materials.

#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace tp {

struct BoardColors {
    std::string palleteNames;        // shown on the palette control
    std::vector<glm::vec4> colors;   // one per board material
};

}  // namespace tp
