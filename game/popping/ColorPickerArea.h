#pragma once
// A touch area of the colour picker (its square or its hue strip): reports where inside it a
// finger goes down or drags, as 0..1 from the bottom left.

#include <functional>

#include <glm/glm.hpp>

#include "engine/input/DragHandler.h"
#include "engine/input/PointerHandler.h"
#include "engine/object/Component.h"

namespace tp {

class ColorPickerArea : public Cloneable<ColorPickerArea>, public PointerHandler, public DragHandler {
public:
    void OnPointerDown(const PointerEventData& data) override { Report(data.position); }
    void OnDrag(const PointerEventData& data) override { Report(data.position); }

    std::function<void(glm::vec2)> onPick;  // 0..1 inside the area, clamped

private:
    void Report(glm::vec2 screen) const;
};

}  // namespace tp
