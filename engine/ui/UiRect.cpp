/*
 * Converts points between a rect's local space, whose origin is the pivot, and screen pixels,
 * using the matrix and size cached by the UI pass. Edits to anchors, offset or size therefore show
 * in these answers only after the next pass.
 */
#include "engine/ui/UiRect.h"

#include <cmath>

#include "engine/ui/UiCanvas.h"

namespace tp {

void UiRect::Stretch() {
    anchorMin = glm::vec2(0.0f);
    anchorMax = glm::vec2(1.0f);
    offset = glm::vec2(0.0f);
    size = glm::vec2(0.0f);
}

void UiRect::Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 extent) {
    // With anchor {0, 1} the rect's top left corner sits at the parent's top left corner, moved by
    // position.
    anchorMin = anchorMax = pivot = anchor;
    offset = position;
    size = extent;
}

glm::vec2 UiRect::LocalToScreen(glm::vec2 local) const { return glm::vec2(toScreen_ * glm::vec3(local, 1.0f)); }

std::array<glm::vec2, 4> UiRect::ScreenCorners() const {
    const glm::vec2 lo = LocalMin(), hi = LocalMax();
    return {LocalToScreen(lo), LocalToScreen({lo.x, hi.y}), LocalToScreen(hi), LocalToScreen({hi.x, lo.y})};
}

glm::vec2 UiRect::ScreenCenter() const { return LocalToScreen((LocalMin() + LocalMax()) * 0.5f); }

bool UiRect::ScreenToLocal(glm::vec2 screenPoint, glm::vec2& local) const {
    const glm::mat2 linear{glm::vec2(toScreen_[0]), glm::vec2(toScreen_[1])};
    const float det = glm::determinant(linear);
    // The negated test also refuses a NaN determinant; local is left untouched on failure.
    if (!(std::abs(det) > 1e-12f)) return false;
    local = glm::inverse(linear) * (screenPoint - glm::vec2(toScreen_[2]));
    return true;
}

bool UiRect::ContainsScreenPoint(glm::vec2 screenPoint) const {
    glm::vec2 local{0.0f};
    // Testing in local space keeps the answer exact for a turned rect.
    if (!laidOut_ || !ScreenToLocal(screenPoint, local)) return false;
    const glm::vec2 lo = LocalMin(), hi = LocalMax();
    return local.x >= lo.x && local.x <= hi.x && local.y >= lo.y && local.y <= hi.y;
}

UiCanvas* UiRect::Canvas() const { return canvas_.Get(); }

}  // namespace tp
