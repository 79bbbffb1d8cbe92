#pragma once
// Reference pixels: the 1080 x 1920 portrait design, origin at the top left, y down, as scripts
// and tests name points of the screen. Screen pixels: the game viewport, origin bottom left, y up.

#include <glm/glm.hpp>

namespace tp {

inline constexpr glm::vec2 kReferenceResolution{1080.0f, 1920.0f};

glm::vec2 ReferenceToScreen(glm::vec2 referencePixel);  // for the current engine's screen
glm::vec2 ScreenToReference(glm::vec2 screenPixel);
glm::vec2 ReferenceToScreen(glm::vec2 referencePixel, glm::vec2 screenSize);
glm::vec2 ScreenToReference(glm::vec2 screenPixel, glm::vec2 screenSize);

}  // namespace tp
