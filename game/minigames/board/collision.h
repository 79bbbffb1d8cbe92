#pragma once
// The completion check of one step, on its holder: when the pops counted in the current step
// reach the holder's number (its name), the camera moves on and the next step is made ready (its
// line or pointer shown, its side lights lit in the colour of its first bubble).

#include "engine/object/Component.h"

namespace tp {

class collision : public Cloneable<collision> {
public:
    void pop();  // after each counted pop of this step
    std::string_view TypeName() const override { return "collision"; }
};

}  // namespace tp
