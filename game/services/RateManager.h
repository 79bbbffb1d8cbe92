#pragma once
// Asks for an in-app review each time its object is shown. A failure is dropped silently: this
// one never opens a store page.

#include "engine/object/Component.h"
#include "engine/time/Sequence.h"

namespace tp {

class RateManager : public Cloneable<RateManager> {
public:
    void OnEnabled() override;

private:
    Sequence RequestReview();
};

}  // namespace tp
