#pragma once
// The touch-drag field laid over the play area: it lets the bubbles under it have their touches
// (a pass-through interface target) and measures how far the held pointer moved each frame.

#include <glm/glm.hpp>

#include "engine/input/PointerHandler.h"
#include "engine/object/Component.h"

namespace tp {

class FixedTouchField : public Cloneable<FixedTouchField>, public PointerHandler {
public:
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnUpdate() override;

    glm::vec2 TouchDist{0.0f};   // pointer movement since the previous frame, pixels
    glm::vec2 PointerOld{0.0f};  // pointer position at the previous frame
    int PointerId = 0;
    bool Pressed = false;
};

}  // namespace tp
