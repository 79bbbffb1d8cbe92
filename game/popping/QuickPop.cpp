/*
 * Turns a press, or a pointer sliding onto a bubble, into one squash of its blend shape. Both
 * entry points pass the same test before the squash starts, and its end is reported to the
 * controller found on the main camera at start. Without that controller no bubble can be popped.
 */
#include "game/popping/QuickPop.h"

#include "engine/input/PointerEvents.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/GlobalValues.h"
#include "game/popping/ModelSetup.h"
#include "game/popping/QuickPlay.h"

namespace tp {

void QuickPop::OnStarted() {
    if (Camera* cam = Camera::Main()) gameController = Ref<QuickPlay>(cam->Owner().GetComponent<QuickPlay>());
    side = 1;
    renderer = Ref<MeshRenderer>(Owner().GetComponent<MeshRenderer>());
}

bool QuickPop::CanPop() const {
    const QuickPlay* game = gameController.Get();
    return ActiveAndEnabled() && GlobalValues.canPop && game && game->canPop && side == game->side;
}

void QuickPop::OnPointerDown(const PointerEventData&) {
    const PointerEvents* events = PointerEvents::Current();
    if (events && events->Selected()) return;  // an interface control holds the selection
    if (CanPop()) BlendAnim();
}

void QuickPop::OnPointerEnter(const PointerEventData&) {
    if (CanPop()) BlendAnim();
}

void QuickPop::BlendAnim() {
    const QuickPlay* game = gameController.Get();
    PopFeedback(game ? game->currentModel.Get() : nullptr);
    const MeshRenderer* r = renderer.Get();
    weight = r ? r->GetBlendShapeWeight(0) : 0.0f;
    StartSquash(Owner(), *this, [this](float v) { PopAnimation(v); }, [this] { OnAnimationComplete(); });
    // Flipped at once, so the bubble refuses a second press from this side and PopAnimation
    // already sees the new sign. From side 1 and weight 0, an amount of 40 gives 0 + 40; from side
    // -1 and weight 40 it gives 40 - 40 = 0.
    side = -side;
}

void QuickPop::PopAnimation(float amount) {
    if (MeshRenderer* r = renderer.Get()) r->SetBlendShapeWeight(0, weight - static_cast<float>(side) * amount);
}

void QuickPop::OnAnimationComplete() {
    if (QuickPlay* game = gameController.Get()) game->BubblePopped();
}

}  // namespace tp
