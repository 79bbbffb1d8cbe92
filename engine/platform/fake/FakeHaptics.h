#pragma once
// Counts the soft impacts asked for.

#include "engine/platform/Haptics.h"

namespace tp {

class FakeHaptics : public Haptics {
public:
    void SoftImpact() override { ++softImpacts; }

    int softImpacts = 0;
};

}  // namespace tp
