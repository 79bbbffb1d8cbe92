/*
 * Turns a held pointer into a movement per frame, which drops to zero once the pointer is
 * released.
 */
#include "game/popping/FixedTouchField.h"

#include "engine/input/Input.h"

namespace tp {

void FixedTouchField::OnPointerDown(const PointerEventData& data) {
    Pressed = true;
    PointerId = data.pointerId;
    // Starting from the press position keeps the first frame from measuring a jump from the last
    // drag.
    PointerOld = data.position;
}

void FixedTouchField::OnPointerUp(const PointerEventData&) { Pressed = false; }

void FixedTouchField::OnUpdate() {
    if (!Pressed) {
        TouchDist = glm::vec2(0.0f);
        return;
    }
    const Input* input = Input::Current();
    if (!input) return;
    glm::vec2 now = input->PointerPosition();
    if (PointerId >= 0 && PointerId < input->TouchCount()) now = input->GetTouch(PointerId).position;
    TouchDist = now - PointerOld;
    PointerOld = now;
}

}  // namespace tp
