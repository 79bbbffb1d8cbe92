#pragma once
// Drags, for components that follow a held pointer (scrolling lists, touch-drag fields). The
// nearest object with an active drag handler, from the one pressed up through its parents, takes
// the drag once the pointer has moved past a small threshold; if that is not the pressed object,
// the press is cancelled (it gets its up, and no click).

#include "engine/input/PointerEventData.h"

namespace tp {

class DragHandler {
public:
    virtual ~DragHandler() = default;

    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
};

}  // namespace tp
