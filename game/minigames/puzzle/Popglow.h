#pragma once
// A bubble of a glow toy. Like the main game's bubble it pops once per side under a press or a
// sliding finger and reports the finished squash to its scene's controller, here the glow game's;
// its squash is quicker (0.3 s), it always plays the ordinary pop, and it buzzes before the squash.

#include "engine/input/PointerHandler.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace tp {

class GlowGameController;
class MeshRenderer;

class Popglow : public Cloneable<Popglow>, public PointerHandler {
public:
    // Pointer entry points
    void OnPointerDown(const PointerEventData& data) override;   // a press on the bubble
    void OnPointerEnter(const PointerEventData& data) override;  // a held finger slides onto it

    // Squash
    void BlendAnim();
    void PopAnimation(float amount);
    void OnAnimationComplete();

    // Hooks
    void OnStarted() override;
    std::string_view TypeName() const override { return "Popglow"; }

    Ref<GlowGameController> gameController;  // none outside the glow scene: the bubble never pops
    int side = 1;                            // the side from which this bubble can be pressed next
    float weight = 0.0f;                     // blend weight captured when the current squash began
    Ref<MeshRenderer> renderer;

private:
    bool CanPop() const;
    void Press();
};

}  // namespace tp
