#pragma once
// What is under a screen point, for pointer events and for anyone who asks.

#include <glm/glm.hpp>

namespace tp {

class GameObject;

struct PointerHit {
    GameObject* ui = nullptr;            // the topmost blocking interface target
    GameObject* passThrough = nullptr;   // the topmost pass-through target above it
    GameObject* collider = nullptr;      // the nearest collider's object, when no interface target blocks
    glm::vec3 worldPoint{0.0f};          // where the ray met the collider
    GameObject* Main() const { return ui ? ui : collider; }
};

}  // namespace tp
