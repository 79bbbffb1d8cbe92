#pragma once
// An inverted mask: the picture on this object draws only where no mask has drawn (a mask is a
// picture whose stencil writes the reference 1). Scene content uses it to cut a shape out of a
// cover, for example a frame around a window in it.

#include "engine/object/Component.h"

namespace tp {

class CutoffMask : public Cloneable<CutoffMask> {
public:
    void OnEnabled() override;
    void OnDisabled() override;

    static constexpr int kMaskReference = 1;  // what masks write
};

}  // namespace tp
