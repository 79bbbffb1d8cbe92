#pragma once
// The root of a screen-space interface, drawn over the 3D view. Its children are laid out in
// canvas units: reference pixels of a 1080 x 1920 design, scaled to the screen by one factor that
// blends matching the width (0) and matching the height (1) on a logarithmic scale, so a window of
// the reference's aspect scales exactly and others keep the layout in proportion. Canvases draw
// and take pointers in ascending sort order; a canvas inside another canvas is one of its rects.

#include <glm/glm.hpp>

#include "engine/object/Component.h"

namespace tp {

class UiCanvas : public Cloneable<UiCanvas> {
public:
    // Scaling
    float ScaleFor(glm::vec2 screenSize) const;       // screen pixels per canvas unit
    float Scale() const;                              // for the current screen
    glm::vec2 Size() const;                           // the canvas in canvas units, for the current screen

    // Spaces (the whole canvas covers the screen, origins at the bottom left)
    glm::vec2 ScreenToCanvas(glm::vec2 screenPoint) const;
    glm::vec2 CanvasToScreen(glm::vec2 canvasPoint) const;

    // Hooks
    void OnEnabled() override;
    void OnDisabled() override;

    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.5f;                  // 0 width .. 1 height
    int sortOrder = 0;                                // higher draws later, on top
};

}  // namespace tp
