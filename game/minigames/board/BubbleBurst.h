#pragma once
// One bubble tile of the burst board. A finger pressing on it or sliding onto it presses it in
// over eleven frames; it stays down for 1.5 s and springs back over eleven more. Its collider is
// off for the whole of that, so the tile pops again only once it is fully up.

#include "engine/input/PointerHandler.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/time/Sequence.h"

namespace tp {

class Collider;
class MeshRenderer;

class BubbleBurst : public Cloneable<BubbleBurst>, public PointerHandler {
public:
    static constexpr float kHoldSeconds = 1.5f;  // pressed in, between the two animations
    static constexpr int kWeightStep = 10;       // of blend shape 0, one step a frame

    // Pointer entry point: pressed on the tile or slid onto it
    void OnPointerEnter(const PointerEventData& data) override;

    // Hooks
    void OnEnabled() override;
    std::string_view TypeName() const override { return "BubbleBurst"; }

    Ref<MeshRenderer> meshRenderer;  // its own skinned mesh, taken each time the tile is shown

private:
    Sequence PressAndRelease(Ref<Collider> collider);
};

}  // namespace tp
