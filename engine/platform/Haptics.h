#pragma once
// The touch of a pop: one soft, short impact. Devices that cannot do it do nothing; there is no
// fallback to a plain long vibration.

namespace tp {

class Haptics {
public:
    virtual ~Haptics() = default;

    virtual void SoftImpact() = 0;
};

}  // namespace tp
