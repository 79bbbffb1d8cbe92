/*
 * Scrolls content by changing its rect's offset, from drags, leftover velocity or a requested
 * normalised position. The UI pass calls ApplyPending, which measures the laid-out rects and
 * stores the limits that the drag and late-update steps rely on; until a measurement succeeds,
 * those steps move nothing. Between passes the offset is worked out from the stored base, so
 * several moves in one frame add up correctly.
 */
#include "engine/ui/UiScroll.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Smoothing.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/UiRect.h"

namespace tp {
namespace {

// How far content pulled `overshoot` past an end actually moves: less and less the further it goes.
float RubberDelta(float overshoot, float viewSize) {
    if (!(viewSize > 0.0f)) return 0.0f;
    // The result approaches viewSize but stays below it. In a view of 400, an overshoot of 100
    // gives about 48 and one of 400 about 142.
    return (1.0f - 1.0f / (std::abs(overshoot) * 0.55f / viewSize + 1.0f)) * viewSize * (overshoot < 0.0f ? -1.0f : 1.0f);
}

float Overshoot(float offset, float maxOffset) {
    if (offset < 0.0f) return offset;
    if (offset > maxOffset) return offset - maxOffset;
    return 0.0f;
}

}  // namespace

UiRect* UiScroll::Viewport() const {
    if (UiRect* v = viewport.Get()) return v;
    return HasOwner() ? Owner().GetComponent<UiRect>() : nullptr;
}

bool UiScroll::Measure(float& offset, float& maxOffset, float& viewHeight) const {
    const UiRect* view = Viewport();
    const UiRect* body = content.Get();
    if (!view || !body || !view->LaidOut() || !body->LaidOut()) return false;
    glm::vec2 top{0.0f}, bottom{0.0f};
    if (!view->ScreenToLocal(body->LocalToScreen({0.0f, body->LocalMax().y}), top) ||
        !view->ScreenToLocal(body->LocalToScreen({0.0f, body->LocalMin().y}), bottom))
        return false;
    viewHeight = view->Size().y;
    // Both ends are now in viewport space. With the viewport's top at 200, content from 250 down
    // to -750 gives offset 50, and in a view of 400 a maxOffset of 600.
    offset = top.y - view->LocalMax().y;
    maxOffset = std::max(0.0f, (top.y - bottom.y) - viewHeight);
    return true;
}

float UiScroll::Offset() const {
    const UiRect* body = content.Get();
    return measured_ && body ? base_ + body->offset.y : 0.0f;
}

float UiScroll::MaxOffset() const { return measured_ ? maxOffset_ : 0.0f; }

float UiScroll::NormalizedPosition() const {
    if (pending_ >= 0.0f) return pending_;
    const float maxOffset = MaxOffset();
    if (!(maxOffset > 0.0f)) return 1.0f;
    return std::clamp(1.0f - Offset() / maxOffset, 0.0f, 1.0f);
}

void UiScroll::SetNormalizedPosition(float value) {
    // Zero or more means a request is waiting and -1 means none, so the clamp also keeps a request
    // from looking like none. A non-finite value goes to the top.
    pending_ = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 1.0f;
    velocity_ = 0.0f;
}

void UiScroll::MoveBy(float deltaOffset) {
    // The content is the viewport's child, so its offset moves one for one with the offset.
    if (UiRect* body = content.Get()) body->offset.y += deltaOffset;
}

bool UiScroll::ApplyPending() {
    float offset = 0.0f, maxOffset = 0.0f, viewHeight = 0.0f;
    measured_ = Measure(offset, maxOffset, viewHeight);
    if (!measured_) return false;
    const UiRect* body = content.Get();
    // Set before any move, so that base_ plus the content's current offset.y gives the scroll
    // offset until the next measurement.
    base_ = offset - body->offset.y;
    maxOffset_ = maxOffset;
    viewHeight_ = viewHeight;
    if (body->Owner().Parent() != &Viewport()->Owner() && Log::FirstTime("UiScroll.contentParent"))
        Log::Warn("UiScroll ", Owner().Path(), ": the content should be a child of the viewport");
    if (pending_ < 0.0f) return false;
    // Position 0.25 with maxOffset 600 asks for offset 450.
    const float target = (1.0f - pending_) * maxOffset;
    pending_ = -1.0f;
    const float delta = target - offset;
    if (std::abs(delta) < 1e-4f) return false;
    MoveBy(delta);
    // Keeps the jump from being read as finger speed during a drag.
    previousOffset_ = target;
    return true;
}

float UiScroll::PointerAlong(glm::vec2 screenPoint) const {
    glm::vec2 local{0.0f};
    const UiRect* view = Viewport();
    return view && view->ScreenToLocal(screenPoint, local) ? local.y : 0.0f;
}

void UiScroll::OnBeginDrag(const PointerEventData& data) {
    // A second pointer cannot take over a running drag.
    if (dragging_ || !ActiveAndEnabled() || !content) return;
    dragging_ = true;
    dragPointerId_ = data.pointerId;
    velocity_ = 0.0f;
    pending_ = -1.0f;
    dragStartOffset_ = Offset();
    dragStartPointer_ = PointerAlong(data.position);
    previousOffset_ = dragStartOffset_;
}

void UiScroll::OnDrag(const PointerEventData& data) {
    if (!dragging_ || data.pointerId != dragPointerId_ || !measured_) return;
    float wanted = dragStartOffset_ + (PointerAlong(data.position) - dragStartPointer_);
    const float over = Overshoot(wanted, maxOffset_);
    // Subtracting over lands on the end itself; elastic content then goes a little beyond. With
    // maxOffset 600 and a view of 400, wanting 700 gives about 648.
    if (over != 0.0f) wanted = elastic ? wanted - over + RubberDelta(over, viewHeight_) : wanted - over;
    MoveBy(wanted - Offset());
}

void UiScroll::OnEndDrag(const PointerEventData& data) {
    if (data.pointerId == dragPointerId_) dragging_ = false;
}

void UiScroll::OnLateUpdate() {
    const float dt = Time::Delta();
    if (!(dt > 0.0f) || !measured_ || !content) return;
    const float offset = Offset();
    const float over = Overshoot(offset, maxOffset_);
    if (dragging_) {
        if (inertia) {
            const float now = (offset - previousOffset_) / dt;
            // Blends towards the latest speed, so one uneven frame does not decide the flick. At
            // 0.02 s a frame, a fifth of the difference is taken.
            velocity_ += (now - velocity_) * std::min(dt * 10.0f, 1.0f);
        }
    } else if (over != 0.0f) {
        if (elastic) {
            // The target is the nearer end: offset 650 with maxOffset 600 has over 50 and returns
            // to 600.
            const float next = SmoothTowards(offset, offset - over, velocity_, springBack, dt);
            if (std::abs(velocity_) < 1.0f) velocity_ = 0.0f;
            MoveBy(next - offset);
        } else {
            MoveBy(-over);
            velocity_ = 0.0f;
        }
    } else if (inertia && velocity_ != 0.0f) {
        // The power makes the slowdown independent of frame rate: two half steps multiply to the
        // same factor as a whole one.
        velocity_ *= std::pow(decelerationRate, dt);
        if (std::abs(velocity_) < 1.0f) velocity_ = 0.0f;
        float next = offset + velocity_ * dt;
        if (!elastic) {
            next = std::clamp(next, 0.0f, maxOffset_);
            // Exact comparison works because clamp returns the bound itself. Elastic content skips
            // this and may run past the end, where the spring takes over next frame.
            if (next == 0.0f || next == maxOffset_) velocity_ = 0.0f;
        }
        MoveBy(next - offset);
    } else {
        velocity_ = 0.0f;
    }
    previousOffset_ = Offset();
}

void UiScroll::OnDisabled() {
    dragging_ = false;
    velocity_ = 0.0f;
}

}  // namespace tp
