#pragma once
// The maze's swipe rolling, shared by its movers: a quick stroke picks one of four directions, and
// a ray along it finds the cell in front of the next wall.

#include <cstdint>
#include <optional>

#include <glm/glm.hpp>

namespace tp {

class Input;

// The direction of a stroke of more than `threshold` pixels since the previous frame while the
// pointer is held, one of four (equal components count as vertical); none otherwise. `previous`
// is the pointer at the previous frame and follows it.
std::optional<glm::vec3> StrokeDirection(const Input& input, glm::vec2& previous, float threshold);

// The cell in front of the next wall block (layers `blockMask`) along `direction` from `from`;
// none when no wall lies that way or the scene has no physics.
std::optional<glm::vec3> CellBeforeWall(glm::vec3 from, glm::vec3 direction, uint32_t blockMask);

}  // namespace tp
