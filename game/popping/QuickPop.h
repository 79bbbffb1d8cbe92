#pragma once
// Quick play's bubble, in place of Pop on every bubble of the scene. It pops as Pop does, with a
// press that needs no same-frame test, plays the ordinary pop (the soft one on a simple dimple
// toy) and reports straight to QuickPlay, counting into the game's bubble total.

#include "engine/input/PointerHandler.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace tp {

class MeshRenderer;
class QuickPlay;

class QuickPop : public Cloneable<QuickPop>, public PointerHandler {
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

    Ref<QuickPlay> gameController;
    int side = 1;              // the side from which this bubble can be pressed next
    float weight = 0.0f;       // blend weight captured when the current pop began
    Ref<MeshRenderer> renderer;

private:
    bool CanPop() const;
};

}  // namespace tp
