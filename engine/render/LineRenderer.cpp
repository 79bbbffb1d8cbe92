/*
 * Stores line points and gives them in world space for drawing.
 */
#include "engine/render/LineRenderer.h"

#include "engine/object/GameObject.h"

namespace tp {

void LineRenderer::SetPosition(size_t index, glm::vec3 p) {
    // Setting index 3 of an empty list makes four points, with 0 to 2 at zero.
    if (index >= points.size()) points.resize(index + 1, glm::vec3(0.0f));
    points[index] = p;
}

glm::vec3 LineRenderer::WorldPoint(size_t index) const {
    const glm::vec3 p = GetPosition(index);
    // Without an owner there is no transform, so the point is returned as stored.
    return useWorldSpace || !HasOwner() ? p : GetTransform().ToWorldPoint(p);
}

}  // namespace tp
