#pragma once
// A pointer target of the last interface pass.

#include <array>
#include <glm/glm.hpp>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/UiDrawList.h"

namespace tp {

// The screen quad of a raycast-target graphic.
struct UiHitTarget {
    Ref<GameObject> object;
    std::array<glm::vec2, 4> corners{};  // bottom left, top left, top right, bottom right
    UiClip clip;
    bool passThrough = false;
};

}  // namespace tp
