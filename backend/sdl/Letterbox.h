#pragma once
// Fitting the 1080 x 1920 portrait reference into a window of any size: the largest centred
// rectangle of the reference's aspect, with bars on the other axis. Pointer positions from the
// window (pixels, origin top left, y down) become positions in that rectangle (origin bottom left,
// y up), which is the engine's screen space.

#include <glm/glm.hpp>

namespace tp {

struct Letterbox {
    glm::ivec2 origin{0, 0};    // bottom-left corner of the viewport in window pixels, from the bottom left
    glm::ivec2 size{1080, 1920};  // viewport size in pixels; at least 1 x 1

    // A window point (pixels, top-left origin, y down) in viewport pixels (bottom-left origin, y up).
    glm::vec2 FromWindow(glm::vec2 windowPixel, glm::ivec2 windowSize) const;
    bool Contains(glm::vec2 viewportPoint) const;

    static Letterbox Fit(glm::ivec2 windowSize, glm::vec2 reference = {1080.0f, 1920.0f});
};

}  // namespace tp
