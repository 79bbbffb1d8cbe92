/*
 * Reads a per-frame pointer stroke as one of four unit directions, then casts a ray that way to
 * find where a roll ends.
 */
#include "game/minigames/board/Swipe.h"

#include <cmath>
#include <limits>

#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace tp {

std::optional<glm::vec3> StrokeDirection(const Input& input, glm::vec2& previous, float threshold) {
    const glm::vec2 now = input.PointerPosition();
    std::optional<glm::vec3> direction;
    // The frame of the press only records the position, so the jump from the last release is no
    // stroke.
    if (!input.PointerWentDown() && input.PointerHeld()) {
        const glm::vec2 d = now - previous;
        if (glm::length(d) > threshold) {
            if (std::abs(d.x) > std::abs(d.y)) direction = glm::vec3(d.x > 0 ? 1.0f : -1.0f, 0, 0);
            else direction = glm::vec3(0, d.y > 0 ? 1.0f : -1.0f, 0);
        }
    }
    previous = now;
    return direction;
}

std::optional<glm::vec3> CellBeforeWall(glm::vec3 from, glm::vec3 direction, uint32_t blockMask) {
    PhysicsWorld* physics = PhysicsWorld::Current();
    if (!physics) return std::nullopt;
    RaycastHit hit;
    if (!physics->Raycast(Ray{from, direction}, hit, std::numeric_limits<float>::infinity(), blockMask, false))
        return std::nullopt;
    // Stepping back one unit direction assumes cells one unit apart: a wall block at x = 5 hit
    // while going right gives x = 4.
    return hit.collider->Owner().GetTransform().Position() - direction;
}

}  // namespace tp
