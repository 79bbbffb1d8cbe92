#pragma once
// What a pointer event tells its handler.

#include <glm/glm.hpp>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace tp {

struct PointerEventData {
    int pointerId = 0;
    glm::vec2 position{0.0f};            // screen pixels, origin bottom left, y up
    glm::vec2 delta{0.0f};               // since the previous frame
    glm::vec2 pressPosition{0.0f};       // where the pointer went down
    Ref<GameObject> pressed;             // the object that took the down; null once a drag took over
    Ref<GameObject> hit;                 // what the pointer is over now (before looking up for handlers)
    glm::vec3 worldPoint{0.0f};          // a collider hit: where the ray met it
    bool overUi = false;                 // the pointer is over an interface target
    bool dragging = false;
};

}  // namespace tp
