#pragma once
// An opacity group: fades everything below it together and decides whether that part of the
// interface takes pointers and lets controls be used. A group at alpha 0 takes no pointers.

#include "engine/object/Component.h"

namespace tp {

class UiGroup : public Cloneable<UiGroup> {
public:
    float alpha = 1.0f;                               // multiplies the alpha of everything below
    bool blocksPointers = true;                       // false: pointers pass through to what is under
    bool interactable = true;                         // false: the controls below are disabled
};

}  // namespace tp
