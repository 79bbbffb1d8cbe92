#pragma once
// The endless run's bubble, in place of Pop on every bubble of the scene: it behaves as quick
// play's bubble does and reports straight to EndLessGame, counting into the shared bubble total.

#include "engine/input/PointerHandler.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace tp {

class MeshRenderer;
class EndLessGame;

class EndLessPop : public Cloneable<EndLessPop>, public PointerHandler {
public:
    // Pointer entry points
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerEnter(const PointerEventData& data) override;

    // Squash
    void BlendAnim();
    void PopAnimation(float amount);
    void OnAnimationComplete();

    // Hooks
    void OnStarted() override;

    Ref<EndLessGame> gameController;
    int side = 1;              // the side from which this bubble can be pressed next
    float weight = 0.0f;       // blend weight captured when the current pop began
    Ref<MeshRenderer> renderer;

private:
    bool CanPop() const;
};

}  // namespace tp
