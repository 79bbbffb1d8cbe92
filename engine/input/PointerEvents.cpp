// Pointer events, in sections:
//   [Queries]   what is under a point; selection
//   [Frame]     the pass over every pointer
//   [Tracks]    enter / exit, press, drag, release of one line of targets
#include "engine/input/PointerEvents.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/DragHandler.h"
#include "engine/input/Input.h"
#include "engine/input/PointerHandler.h"
#include "engine/input/Selectable.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/ReferencePixels.h"
#include "engine/ui/UiSystem.h"

namespace tp {
namespace {

// The first active component that is an H wins, so component order decides. dynamic_cast is needed
// because handler interfaces such as PointerHandler do not derive from Component; a component
// inherits them beside it.
template <class H>
H* FirstActive(const GameObject& o) {
    for (size_t i = 0; i < o.ComponentCount(); ++i) {
        Component* c = o.ComponentAt(i);
        if (!c->ActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<H*>(c)) return h;
    }
    return nullptr;
}

// The nearest object, from `start` up through its parents, with an active handler of kind H.
template <class H>
GameObject* HandlerObject(GameObject* start) {
    for (GameObject* o = start; o; o = o->Parent())
        if (FirstActive<H>(*o)) return o;
    return nullptr;
}

// Every active handler of kind H on the object gets the event.
template <class H, class F>
void Send(const Ref<GameObject>& target, F&& call) {
    // A null target, a destroyed one and an inactive one all end here, so callers pass their Refs
    // without checking them first.
    GameObject* o = target.Get();
    if (!o || !o->ActiveInHierarchy()) return;
    // The count is read again on each pass because a handler may add or remove components of this
    // object while it runs.
    for (size_t i = 0; i < o->ComponentCount(); ++i) {
        Component* c = o->ComponentAt(i);
        if (!c->ActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<H*>(c)) call(*h);
        // A handler may destroy the object. The raw pointer would then dangle, so the Ref is asked
        // again before the loop touches the object.
        if (!target) return;
    }
}

}  // namespace

PointerEvents* PointerEvents::Current() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->Find<PointerEvents>() : nullptr;
}

// [Queries] --------------------------------------------------------------------------------------

PointerHit PointerEvents::Raycast(glm::vec2 screenPoint, const Camera* camera) const {
    PointerHit hit;
    if (const UiSystem* ui = UiSystem::Current()) {
        const auto& targets = ui->HitTargets();
        // Targets are stored in draw order, so walking backwards meets the topmost first. With A
        // blocking, then B and C pass-through, all under the point, C is kept as passThrough, B is
        // skipped because that slot is taken, and A becomes ui and ends the walk.
        for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
            GameObject* o = it->object.Get();
            if (!o || !UiSystem::Contains(*it, screenPoint)) continue;
            if (!it->passThrough) {
                hit.ui = o;
                break;
            }
            if (!hit.passThrough) hit.passThrough = o;
        }
    }
    // Only a blocking target stops the ray. A hit with just passThrough set goes on to the
    // colliders, which is how one pointer can serve both tracks.
    if (hit.ui || !camera) return hit;
    if (PhysicsWorld* physics = PhysicsWorld::Current()) {
        RaycastHit rh;
        const Ray ray = camera->ScreenPointToRay(screenPoint);
        // A layer must be in both masks: 0110 and 0011 leave 0010. The ray reaches no further than
        // the camera's far clip distance.
        if (physics->Raycast(ray, rh, camera->farClip, layerMask & camera->cullingMask, true) && rh.collider) {
            hit.collider = &rh.collider->Owner();
            hit.worldPoint = rh.point;
        }
    }
    return hit;
}

PointerHit PointerEvents::Raycast(glm::vec2 screenPoint) const { return Raycast(screenPoint, MainCamera()); }

const Camera* PointerEvents::MainCamera() const {
    // Finding the main camera walks every object; the one found serves while it stays an active
    // camera tagged as the main one.
    const Camera* c = mainCamera_.Get();
    if (c && c->ActiveAndEnabled() && c->Owner().Tag() == kMainCameraTag) return c;
    Camera* found = Camera::Main();
    // The cache is mutable so that const queries can refresh it. When no camera was found it stays
    // null, and the next call searches again.
    mainCamera_ = Ref<Camera>(found);
    return found;
}

bool PointerEvents::IsPointerOverUi(int pointerId) const {
    for (const Pointer& p : pointers_)
        if (p.id == pointerId) return p.overUi;
    return false;
}

GameObject* PointerEvents::Entered(int pointerId) const {
    for (const Pointer& p : pointers_)
        if (p.id == pointerId) return p.main.entered.Get();
    return nullptr;
}

void PointerEvents::SetSelected(GameObject* object) {
    if (selected_.Get() == object) return;
    // The old holder is kept aside and the new one stored before either hook runs, so Selected()
    // called from OnDeselected already gives the new object.
    const Ref<GameObject> previous = selected_;
    selected_ = Ref<GameObject>(object);
    Send<Selectable>(previous, [](Selectable& s) { s.OnDeselected(); });
    Send<Selectable>(selected_, [](Selectable& s) { s.OnSelected(); });
}

// [Frame] ----------------------------------------------------------------------------------------

PointerEvents::Pointer& PointerEvents::StateOf(int id) {
    // The returned reference points into the vector, and a later push_back may move its elements.
    // The frame pass therefore finishes Process for one touch before asking for the state of the
    // next.
    for (Pointer& p : pointers_)
        if (p.id == id) return p;
    Pointer p;
    p.id = id;
    pointers_.push_back(p);
    return pointers_.back();
}

void PointerEvents::OnPointerEvents() {
    Input* input = Input::Current();
    const int count = input ? input->TouchCount() : 0;
    // Every flag is cleared first and set again for the touches still reported; what stays false
    // belongs to pointers that vanished.
    for (Pointer& p : pointers_) p.seen = false;

    if (count > 0) {
        if (UiSystem* ui = UiSystem::Current()) ui->Layout();
        // The threshold scales with screen height, so a drag takes the same share of the screen
        // everywhere. On a screen twice as tall as the reference, 10 reference pixels become 20
        // screen pixels.
        threshold_ = dragThreshold * Engine::Current().ScreenSize().y / kReferenceResolution.y;
        const Camera* camera = MainCamera();
        for (int i = 0; i < count; ++i) {
            const Touch touch = input->GetTouch(i);
            const PointerHit hit = Raycast(touch.position, camera);
            Pointer& p = StateOf(touch.id);
            p.seen = true;
            Process(p, touch, hit);
        }
    }
    // This runs with no touches too, so a pointer lost without an Ended phase still gets its
    // closing events.
    for (Pointer& p : pointers_)
        if (!p.seen && !p.done) Abandon(p);
    // Finished pointers go at once, so a reused id starts with fresh state.
    std::erase_if(pointers_, [](const Pointer& p) { return !p.seen || p.done; });
}

void PointerEvents::OnSceneUnloading() {
    // Held pointers are dropped without up or exit events. One still down afterwards gets new
    // state with empty tracks: it can enter objects, but cannot drag or click until it is pressed
    // again.
    pointers_.clear();
    selected_.Reset();
    mainCamera_.Reset();
}

void PointerEvents::Process(Pointer& p, const Touch& touch, const PointerHit& hit) {
    PointerEventData data;
    data.pointerId = touch.id;
    data.position = touch.position;
    data.delta = touch.delta;
    data.worldPoint = hit.worldPoint;
    data.overUi = p.overUi = hit.ui || hit.passThrough;
    // A pointer whose start was not seen takes its current position as the press position, so
    // data.pressPosition holds a real point.
    if (touch.phase == PointerPhase::Began || !p.began) {
        p.began = true;
        p.pressPosition = touch.position;
    }
    data.pressPosition = p.pressPosition;

    GameObject* const main = hit.Main();
    switch (touch.phase) {
    case PointerPhase::Began: {
        const GameObject* target = main ? main : hit.passThrough;
        GameObject* selectable = nullptr;
        for (GameObject* o = const_cast<GameObject*>(target); o; o = o->Parent())
            if (auto* s = FirstActive<Selectable>(*o)) {
                // The nearest active Selectable decides alone. If it refuses, the walk still
                // stops, so a selectable parent does not take the selection in its place.
                selectable = s->IsSelectable() ? o : nullptr;
                break;
            }
        SetSelected(selectable);
        Press(p.main, main, data);
        Press(p.overlay, hit.passThrough, data);
        break;
    }
    case PointerPhase::Moved:
    case PointerPhase::Stationary:
        Enter(p.main, HandlerObject<PointerHandler>(main), data, main);
        Drag(p.main, data, main);
        Enter(p.overlay, HandlerObject<PointerHandler>(hit.passThrough), data, hit.passThrough);
        Drag(p.overlay, data, hit.passThrough);
        break;
    case PointerPhase::Ended:
        Release(p.main, main, data);
        Release(p.overlay, hit.passThrough, data);
        p.done = true;
        break;
    }
}

void PointerEvents::Abandon(Pointer& p) {
    // There is no touch to read, so position, delta, hit and dragging keep their defaults; only
    // the id, the press position and the pressed object are filled in.
    PointerEventData data;
    data.pointerId = p.id;
    data.pressPosition = p.pressPosition;
    for (Track* t : {&p.main, &p.overlay}) {
        data.pressed = t->pressed;
        Send<PointerHandler>(t->pressed, [&](PointerHandler& h) { h.OnPointerUp(data); });
        if (t->dragging) Send<DragHandler>(t->drag, [&](DragHandler& h) { h.OnEndDrag(data); });
        Send<PointerHandler>(t->entered, [&](PointerHandler& h) { h.OnPointerExit(data); });
        *t = Track{};
    }
}

// [Tracks] ---------------------------------------------------------------------------------------

void PointerEvents::Enter(Track& t, GameObject* target, PointerEventData& data, GameObject* hitObject) {
    // The comparison is between handler objects, not hit objects, so sliding between two children
    // of one handling parent sends neither exit nor enter.
    if (t.entered.Get() == target) return;
    data.hit = Ref<GameObject>(hitObject);
    const Ref<GameObject> previous = t.entered;
    t.entered = Ref<GameObject>(target);
    Send<PointerHandler>(previous, [&](PointerHandler& h) { h.OnPointerExit(data); });
    Send<PointerHandler>(t.entered, [&](PointerHandler& h) { h.OnPointerEnter(data); });
}

void PointerEvents::Press(Track& t, GameObject* hitObject, PointerEventData& data) {
    GameObject* target = HandlerObject<PointerHandler>(hitObject);
    Enter(t, target, data, hitObject);
    t.pressed = Ref<GameObject>(target);
    // Press and drag targets are looked up separately and may differ: on a button inside a
    // scrolling list, the button can be pressed while the list holds the drag.
    t.drag = Ref<GameObject>(HandlerObject<DragHandler>(hitObject));
    t.dragging = false;
    t.eligibleForClick = target != nullptr;
    data.pressed = t.pressed;
    data.hit = Ref<GameObject>(hitObject);
    data.dragging = false;
    Send<PointerHandler>(t.pressed, [&](PointerHandler& h) { h.OnPointerDown(data); });
}

void PointerEvents::Drag(Track& t, PointerEventData& data, GameObject* hitObject) {
    if (!t.drag) return;
    data.pressed = t.pressed;
    data.hit = Ref<GameObject>(hitObject);
    // The distance is measured from the press position, not summed over frames. With a threshold
    // of 20, a press at (100, 100) now at (112, 116) is exactly 20 away and begins the drag.
    if (!t.dragging && glm::distance(data.position, data.pressPosition) >= threshold_) {
        t.dragging = true;
        data.dragging = true;
        Send<DragHandler>(t.drag, [&](DragHandler& h) { h.OnBeginDrag(data); });
        // A drag taken by something other than the pressed object cancels the press.
        if (t.pressed && t.pressed.Get() != t.drag.Get()) {
            // The up is sent before the Ref is reset, while data.pressed still names the object.
            // If the same object takes both press and drag, the press survives and a click may
            // still follow.
            Send<PointerHandler>(t.pressed, [&](PointerHandler& h) { h.OnPointerUp(data); });
            t.pressed.Reset();
            t.eligibleForClick = false;
            data.pressed.Reset();
        }
    }
    data.dragging = t.dragging;
    // The frame that begins a drag also reports its movement, so OnDrag can follow OnBeginDrag at
    // once. A held but still pointer sends nothing.
    if (t.dragging && data.delta != glm::vec2(0.0f))
        Send<DragHandler>(t.drag, [&](DragHandler& h) { h.OnDrag(data); });
}

void PointerEvents::Release(Track& t, GameObject* hitObject, PointerEventData& data) {
    // The last movement counts before the release: it may begin a drag and cancel the press, which
    // must be settled before the click is decided.
    Drag(t, data, hitObject);
    data.pressed = t.pressed;
    data.hit = Ref<GameObject>(hitObject);
    data.dragging = t.dragging;
    const GameObject* over = HandlerObject<PointerHandler>(hitObject);
    // The click is decided before OnPointerUp runs, since that handler may move or destroy objects
    // and leave the raw pointer stale.
    const bool click = t.eligibleForClick && t.pressed && t.pressed.Get() == over;
    Send<PointerHandler>(t.pressed, [&](PointerHandler& h) { h.OnPointerUp(data); });
    if (click) Send<PointerHandler>(t.pressed, [&](PointerHandler& h) { h.OnPointerClick(data); });
    if (t.dragging) Send<DragHandler>(t.drag, [&](DragHandler& h) { h.OnEndDrag(data); });
    Send<PointerHandler>(t.entered, [&](PointerHandler& h) { h.OnPointerExit(data); });
    t = Track{};
}

}  // namespace tp
