#pragma once
// A vertical scrolling view: a finger drags the content up and down inside the viewport, the
// content keeps moving after a flick and slows down (inertia), and pulled past an end it gives
// way elastically and springs back on release. The content is a child of the viewport, usually
// anchored at its top; give the viewport clipChildren so rows outside it neither show nor take
// pointers.
//
// Normalised position: 1 with the content's top at the viewport's top, 0 with its bottom at the
// viewport's bottom; content that fits the viewport sits at 1.

#include <glm/glm.hpp>

#include "engine/input/DragHandler.h"
#include "engine/object/Component.h"

namespace tp {

class UiRect;

class UiScroll : public Cloneable<UiScroll>, public DragHandler {
public:
    // Position
    float NormalizedPosition() const;                 // 0..1; the value asked for until it is laid out
    void SetNormalizedPosition(float value);          // clamped to 0..1; takes effect in the UI pass
    float Offset() const;                             // how far the content is scrolled from its top, canvas units
    float MaxOffset() const;                          // the offset of the bottom end
    float Velocity() const { return velocity_; }      // canvas units per second, offset growing
    void StopMovement() { velocity_ = 0.0f; }
    bool Dragging() const { return dragging_; }

    // Drag
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;

    // Hooks
    void OnLateUpdate() override;
    void OnDisabled() override;

    Ref<UiRect> content;
    Ref<UiRect> viewport;                             // unset: this object's rect
    bool inertia = true;
    float decelerationRate = 0.135f;                  // velocity kept after one second
    bool elastic = true;                              // false: clamped at the ends
    float springBack = 0.1f;                          // spring-back time, seconds

private:
    friend class UiSystem;

    UiRect* Viewport() const;
    bool Measure(float& offset, float& maxOffset, float& viewHeight) const;  // from the rects of the last pass
    void MoveBy(float deltaOffset);
    bool ApplyPending();                              // the UI pass: re-measures; true when the content moved
    float PointerAlong(glm::vec2 screenPoint) const;  // height of a screen point in the viewport

    float pending_ = -1.0f;                           // a normalised position waiting for the UI pass
    float base_ = 0.0f;                               // offset minus the content's anchored y, as measured
    float maxOffset_ = 0.0f;
    float viewHeight_ = 0.0f;
    bool measured_ = false;
    float velocity_ = 0.0f;
    float previousOffset_ = 0.0f;
    float dragStartOffset_ = 0.0f;
    float dragStartPointer_ = 0.0f;                   // pointer in viewport units at the drag's start
    bool dragging_ = false;
    int dragPointerId_ = -1;
};

}  // namespace tp
