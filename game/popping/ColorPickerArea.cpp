/*
 * Turns a screen position into a fraction of the owner's rect for onPick; a drag past the edge
 * reports the edge, and an empty rect reports nothing.
 */
#include "game/popping/ColorPickerArea.h"

#include "engine/object/GameObject.h"
#include "engine/ui/UiRect.h"

namespace tp {

void ColorPickerArea::Report(glm::vec2 screen) const {
    const UiRect* rect = Owner().GetComponent<UiRect>();
    glm::vec2 local{0.0f};
    if (!onPick || !rect || !rect->ScreenToLocal(screen, local)) return;
    const glm::vec2 size = rect->LocalMax() - rect->LocalMin();
    if (size.x <= 0.0f || size.y <= 0.0f) return;
    onPick(glm::clamp((local - rect->LocalMin()) / size, glm::vec2(0.0f), glm::vec2(1.0f)));
}

}  // namespace tp
