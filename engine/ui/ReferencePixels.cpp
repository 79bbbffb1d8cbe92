/*
 * Rescales each axis on its own and flips y, so with a positive screen size the two conversions
 * undo each other.
 */
#include "engine/ui/ReferencePixels.h"

#include "engine/core/Engine.h"

namespace tp {

glm::vec2 ReferenceToScreen(glm::vec2 p, glm::vec2 screen) {
    // On a 540 x 960 screen, (270, 480) becomes (135, 720): a quarter down is three quarters up.
    return {p.x / kReferenceResolution.x * screen.x, (1.0f - p.y / kReferenceResolution.y) * screen.y};
}

glm::vec2 ScreenToReference(glm::vec2 p, glm::vec2 screen) {
    if (screen.x <= 0.0f || screen.y <= 0.0f) return {0.0f, 0.0f};
    return {p.x / screen.x * kReferenceResolution.x, (1.0f - p.y / screen.y) * kReferenceResolution.y};
}

glm::vec2 ReferenceToScreen(glm::vec2 p) { return ReferenceToScreen(p, Engine::Current().ScreenSize()); }
glm::vec2 ScreenToReference(glm::vec2 p) { return ScreenToReference(p, Engine::Current().ScreenSize()); }

}  // namespace tp
