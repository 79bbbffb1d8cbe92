#pragma once
// Where an object shows on the screen (screen pixels, origin bottom left): an interface object at
// the centre of its rect, anything else where the main camera sees its position. Null when it
// is not on screen (behind the camera, or no camera).

#include <optional>

#include <glm/glm.hpp>

namespace tp {

class GameObject;

std::optional<glm::vec2> ScreenPositionOf(const GameObject& object);

}  // namespace tp
