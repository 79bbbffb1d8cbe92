#pragma once
// The rectangle of an interface object inside its parent's rectangle, in canvas units: anchors
// (fractions of the parent) pin its corners, the pivot is the point it is placed, scaled and
// turned about, the offset moves the pivot from the anchors' point, and the size adds to the
// span between the anchors (with both anchors at one point it is the whole size). Scale and rotation are the object's Transform, so tweens of scale
// and rotation act on interface objects as on any other; a tween or script that moves the
// Transform's local position moves the offset by as much.
//
// The UI pass writes the pivot's place into the Transform, so interface objects have world
// positions in screen pixels (z untouched), and caches the results read below.

#include <array>
#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/ui/UiParts.h"

namespace tp {

class UiCanvas;

class UiRect : public Cloneable<UiRect> {
public:
    // Layout helpers
    void SetAnchors(glm::vec2 min, glm::vec2 max) { anchorMin = min; anchorMax = max; }
    void Stretch();                                   // fill the parent: anchors 0..1, no size beyond the parent
    void Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 extent);  // anchors and pivot at anchor

    // Results of the last UI pass
    bool LaidOut() const { return laidOut_; }
    glm::vec2 Size() const { return size_; }          // canvas units, before scale
    glm::vec2 LocalMin() const { return -pivot * size_; }  // the rect's corner, pivot at the origin
    glm::vec2 LocalMax() const { return (glm::vec2(1.0f) - pivot) * size_; }
    std::array<glm::vec2, 4> ScreenCorners() const;   // bottom left, top left, top right, bottom right
    glm::vec2 ScreenCenter() const;
    glm::vec2 LocalToScreen(glm::vec2 local) const;
    bool ScreenToLocal(glm::vec2 screenPoint, glm::vec2& local) const;  // false when scaled to nothing
    bool ContainsScreenPoint(glm::vec2 screenPoint) const;
    const glm::mat3& LocalToScreenMatrix() const { return toScreen_; }
    UiCanvas* Canvas() const;                         // the canvas it was laid out in

    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 offset{0.0f};
    glm::vec2 size{100.0f};
    bool clipChildren = false;                        // children draw and take pointers only inside

private:
    friend class UiSystem;

    UiParts parts_;                                   // the interface components beside it
    glm::mat3 toScreen_{1.0f};                        // local point (pivot at the origin) to screen pixels
    glm::vec2 size_{0.0f};
    glm::vec3 writtenLocal_{0.0f};                    // the local position the pass last wrote
    bool written_ = false;
    bool laidOut_ = false;
    Ref<UiCanvas> canvas_;
};

}  // namespace tp
