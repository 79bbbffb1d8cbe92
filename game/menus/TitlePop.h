#pragma once
// The game's title as a poppable toy: it pulses, pops in with three frames and a pop sound when
// pressed, stays popped in for 2.5 s, and pops back out by itself or at a second press. It pops
// as the finger goes down, as a real bubble does, not when the finger lifts.

#include <vector>

#include "engine/assets/Texture.h"
#include "engine/input/PointerHandler.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tween/TweenId.h"

namespace tp {

class UiButton;
class UiImage;

class TitlePop : public Cloneable<TitlePop>, public PointerHandler {
public:
    // Steps
    void BtnDown();
    void PopAnimation(int amount);
    void AfterPopped();
    void OnAnimationComplete();
    void ResetPop();

    // Hooks
    void OnPointerDown(const PointerEventData& data) override;  // the press
    void OnStarted() override;

    // Scene references
    Ref<GameObject> TitlePop_Btn;             // the object that pulses
    Ref<UiButton> btn;
    Ref<UiImage> image;
    std::vector<Sprite> PopAnim_sprites;      // 0 raised, 1 half-way, 2 popped in

    bool popped = true;                       // raised and ready to pop in

private:
    void PopAnim();
    void SetInteractable(bool interactable);
    TweenId pulse_{};
};

}  // namespace tp
