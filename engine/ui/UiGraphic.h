#pragma once
// Something the interface draws (a picture or a text) and that may take pointers.
//
// A hit target hides what is under it from the pointer: interface objects drawn before it
// and the colliders of the 3D view. A pass-through target takes its own pointer events and lets
// everything under it have theirs too (the touch-drag field over a play area).

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/render/Material.h"

namespace tp {

class UiGraphic : public Component {
public:
    glm::vec4 Tint() const { return tint_; }
    void SetTint(glm::vec4 tint) { tint_ = tint; }    // a control's state colour, times `color`

    glm::vec4 color{1.0f};
    bool hitTarget = true;
    bool passThrough = false;
    // Masks: write sets the stencil to `reference` where drawn; a compare draws only where the
    // stencil passes it (an inverted mask draws where no mask is: NotEqual). The interface keeps
    // a stencil of its own, cleared before each frame's interface pass.
    StencilState stencil;

private:
    glm::vec4 tint_{1.0f};
};

}  // namespace tp
