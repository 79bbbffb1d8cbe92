#pragma once
// Pointer events of every pointer, each frame (step 2 of the frame): the interface first (the
// topmost hit target in draw order), else the nearest collider hit by a ray from the main
// camera. Interface targets hide the colliders under them; a pass-through target (the touch-drag
// field over a play area) takes its own events beside what is under it. See PointerHandler and
// DragHandler for what is reported and when.
//
// Selection: pressing a selectable control selects it, pressing anything else (a collider, a
// plain picture, nothing) clears it, before the press's own events are sent.

#include <cstdint>
#include <vector>
#include <glm/glm.hpp>

#include "engine/core/Subsystem.h"
#include "engine/input/PointerEventData.h"
#include "engine/input/PointerHit.h"
#include "engine/object/Ref.h"

namespace tp {

class Camera;
struct Touch;

class PointerEvents : public Subsystem {
public:
    static PointerEvents* Current();     // the current engine's, or null

    // Queries
    PointerHit Raycast(glm::vec2 screenPoint, const Camera* camera) const;  // camera may be null
    PointerHit Raycast(glm::vec2 screenPoint) const;  // through the main camera
    bool IsPointerOverUi(int pointerId) const;        // as of this frame's pass
    GameObject* Entered(int pointerId) const;         // the object a held pointer is on, or null

    // Selection
    GameObject* Selected() const { return selected_.Get(); }
    void SetSelected(GameObject* object);

    // Frame loop
    void OnPointerEvents() override;
    void OnSceneUnloading() override;

    uint32_t layerMask = 0xffffffffu;    // colliders on these layers take pointers (and the camera's culling mask)
    float dragThreshold = 10.0f;         // reference pixels a pointer moves before a drag begins

private:
    struct Track {                       // one line of targets of a pointer: the main one, or the pass-through one
        Ref<GameObject> entered;
        Ref<GameObject> pressed;
        Ref<GameObject> drag;
        bool dragging = false;
        bool eligibleForClick = false;
    };
    struct Pointer {
        int id = 0;
        glm::vec2 pressPosition{0.0f};
        Track main;
        Track overlay;
        bool overUi = false;
        bool began = false;              // its press was seen (pressPosition is set)
        bool seen = false;               // still among the touches this frame
        bool done = false;               // released this frame
    };

    const Camera* MainCamera() const;
    Pointer& StateOf(int id);
    void Process(Pointer& p, const Touch& touch, const PointerHit& hit);
    void Enter(Track& t, GameObject* target, PointerEventData& data, GameObject* hitObject);
    void Press(Track& t, GameObject* hitObject, PointerEventData& data);
    void Drag(Track& t, PointerEventData& data, GameObject* hitObject);
    void Release(Track& t, GameObject* hitObject, PointerEventData& data);
    void Abandon(Pointer& p);            // the pointer vanished: up without a click, end the drag, exit

    std::vector<Pointer> pointers_;
    Ref<GameObject> selected_;
    mutable Ref<Camera> mainCamera_;     // the last main camera found
    float threshold_ = 10.0f;            // the drag threshold in screen pixels, this frame
};

}  // namespace tp
