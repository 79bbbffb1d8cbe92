/*
 * Gives the point at which a script can press an object, from its laid-out rect if it has a UiRect
 * and otherwise by projecting its position through the main camera.
 */
#include "engine/script/ScreenPosition.h"

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiRect.h"

namespace tp {

std::optional<glm::vec2> ScreenPositionOf(const GameObject& object) {
    if (const UiRect* rect = object.GetComponent<UiRect>()) {
        if (!rect->LaidOut()) return std::nullopt;
        return rect->ScreenCenter();
    }
    const Camera* camera = Camera::Main();
    if (!camera) return std::nullopt;
    const glm::vec3 p = camera->WorldToScreenPoint(object.GetTransform().Position());
    // Tested before x and y, because a point behind the camera can still project to a place within
    // the screen.
    if (p.z <= camera->nearClip) return std::nullopt;
    const glm::vec2 size = Engine::Current().ScreenSize();
    if (p.x < 0 || p.y < 0 || p.x > size.x || p.y > size.y) return std::nullopt;
    return glm::vec2(p);
}

}  // namespace tp
