/*
 * While enabled, the owner's image tests the stencil without writing to it; disabling sets the
 * default stencil state, not the one held before.
 */
#include "game/popping/CutoffMask.h"

#include "engine/object/GameObject.h"
#include "engine/ui/UiImage.h"

namespace tp {

void CutoffMask::OnEnabled() {
    if (UiImage* image = Owner().GetComponent<UiImage>())
        image->stencil = StencilState{.compare = StencilCompare::NotEqual, .reference = kMaskReference, .write = false};
}

void CutoffMask::OnDisabled() {
    if (UiImage* image = Owner().GetComponent<UiImage>()) image->stencil = StencilState{};
}

}  // namespace tp
