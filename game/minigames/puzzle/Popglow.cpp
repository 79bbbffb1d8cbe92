/*
 * Lets a bubble be pressed back and forth through blend shape 0. A press or a sliding finger must
 * pass CanPop, which needs the bubble's side to equal the controller's; Press then gives the
 * feedback and starts the squash. The bubble flips its own side at once, so it takes no further
 * press until the controller's side matches again, and the controller's count rises only when the
 * squash ends.
 */
#include "game/minigames/puzzle/Popglow.h"

#include "engine/input/PointerEvents.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/GlobalValues.h"
#include "game/core/MusicManager.h"
#include "game/minigames/puzzle/GlowGameController.h"
#include "game/minigames/puzzle/PuzzleFrame.h"

namespace tp {

void Popglow::OnStarted() {
    if (Camera* cam = Camera::Main())
        gameController = Ref<GlowGameController>(cam->Owner().GetComponent<GlowGameController>());
    side = 1;
    renderer = Ref<MeshRenderer>(Owner().GetComponent<MeshRenderer>());
}

bool Popglow::CanPop() const {
    const GlowGameController* gc = gameController.Get();
    return ActiveAndEnabled() && GlobalValues.canPop && gc && gc->canPop && side == gc->side;
}

void Popglow::OnPointerDown(const PointerEventData&) {
    const PointerEvents* events = PointerEvents::Current();
    if (events && events->Selected()) return;  // an interface control holds the selection
    if (CanPop()) Press();
}

void Popglow::OnPointerEnter(const PointerEventData&) {
    if (CanPop()) Press();
}

void Popglow::Press() {
    // The same soft haptic the sound service gives, asked for here before the squash starts.
    if (GlobalValues.IsVibrationOn())
        if (Platform* p = Platform::Find()) p->Haptics().SoftImpact();
    if (MusicManager* music = MusicManager::controller.Get()) music->popSound();
    BlendAnim();
}

void Popglow::BlendAnim() {
    const MeshRenderer* r = renderer.Get();
    weight = r ? r->GetBlendShapeWeight(0) : 0.0f;
    Ref<Popglow> self(this);
    Squash(
        *this,
        [self](float v) {
            if (Popglow* p = self.Get()) p->PopAnimation(v);
        },
        [self] {
            if (Popglow* p = self.Get()) p->OnAnimationComplete();
        });
    // PopAnimation works with the flipped side. From side 1 and weight 0, side becomes -1 and the
    // weight ends at 0 - (-1) * 100 = 100; the next press starts from 100, flips side to 1 and
    // ends at 0.
    side = -side;
}

void Popglow::PopAnimation(float amount) {
    if (MeshRenderer* r = renderer.Get()) r->SetBlendShapeWeight(0, weight - static_cast<float>(side) * amount);
}

void Popglow::OnAnimationComplete() {
    if (GlowGameController* gc = gameController.Get()) gc->SetPopBubbles(gc->PopBubbles() + 1);
}

}  // namespace tp
