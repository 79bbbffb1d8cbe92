/*
 * Computes the centred viewport for a window and converts window points into it, flipping y on the
 * way.
 */
#include "backend/sdl/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace tp {

Letterbox Letterbox::Fit(glm::ivec2 windowSize, glm::vec2 reference) {
    // A window side of 0 would divide by zero below, so each counts as at least 1.
    const glm::ivec2 window = glm::max(windowSize, glm::ivec2(1));
    const float aspect = reference.y > 0.0f ? reference.x / reference.y : 1.0f;
    Letterbox box;
    // A 1920 x 1080 window has aspect 1.78 against 0.5625: the box is 1080 high and 607.5 rounded
    // to 608 wide, with its origin at x 656.
    if (static_cast<float>(window.x) / static_cast<float>(window.y) > aspect) {
        // Wider than the reference: bars left and right.
        box.size.y = window.y;
        box.size.x = std::max(1, static_cast<int>(std::lround(static_cast<float>(window.y) * aspect)));
    } else {
        box.size.x = window.x;
        box.size.y = std::max(1, static_cast<int>(std::lround(static_cast<float>(window.x) / aspect)));
    }
    box.size = glm::min(box.size, window);
    box.origin = (window - box.size) / 2;
    return box;
}

glm::vec2 Letterbox::FromWindow(glm::vec2 p, glm::ivec2 windowSize) const {
    const float fromBottom = static_cast<float>(windowSize.y) - p.y;
    return {p.x - static_cast<float>(origin.x), fromBottom - static_cast<float>(origin.y)};
}

bool Letterbox::Contains(glm::vec2 p) const {
    // The far edges are outside, so a box 608 wide holds x from 0 up to but not including 608.
    return p.x >= 0.0f && p.y >= 0.0f && p.x < static_cast<float>(size.x) && p.y < static_cast<float>(size.y);
}

}  // namespace tp
