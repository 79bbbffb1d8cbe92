#pragma once
// Pointer events, for components that want them (a component derives from this too). An event
// goes to the nearest object, from the one hit up through its parents, that has an active
// handler; every handler of that object gets it.
//
// Touch semantics: enter is reported only while the pointer is held (as it goes down, and when a
// held pointer slides onto the object); exit as it slides off or lifts. Hovering reports nothing.
// Order on a press: enter, down; on a release: up, click (released over the pressed object), exit.

#include "engine/input/PointerEventData.h"

namespace tp {

class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerEnter(const PointerEventData&) {}
    virtual void OnPointerExit(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
};

}  // namespace tp
