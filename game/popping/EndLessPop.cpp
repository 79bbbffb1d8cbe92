/*
 * Lets a bubble of the endless run be pressed down, by a press on it or by a pointer moving onto
 * it. A touch that passes CanPop reaches BlendAnim, which starts the squash; PopAnimation moves
 * the blend shape at each step, and OnAnimationComplete tells the game, so a pop is reported only
 * once its movement ends.
 */
#include "game/popping/EndLessPop.h"

#include "engine/input/PointerEvents.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/GlobalValues.h"
#include "game/popping/ModelSetup.h"
#include "game/popping/EndLessGame.h"

namespace tp {

void EndLessPop::OnStarted() {
    if (Camera* cam = Camera::Main()) gameController = Ref<EndLessGame>(cam->Owner().GetComponent<EndLessGame>());
    side = 1;
    renderer = Ref<MeshRenderer>(Owner().GetComponent<MeshRenderer>());
}

bool EndLessPop::CanPop() const {
    const EndLessGame* game = gameController.Get();
    return ActiveAndEnabled() && GlobalValues.canPop && game && game->canPop && side == game->side;
}

void EndLessPop::OnPointerDown(const PointerEventData&) {
    const PointerEvents* events = PointerEvents::Current();
    if (events && events->Selected()) return;  // an interface control holds the selection
    if (CanPop()) BlendAnim();
}

void EndLessPop::OnPointerEnter(const PointerEventData&) {
    if (CanPop()) BlendAnim();
}

void EndLessPop::BlendAnim() {
    const EndLessGame* game = gameController.Get();
    PopFeedback(game ? game->currentModel.Get() : nullptr);
    const MeshRenderer* r = renderer.Get();
    weight = r ? r->GetBlendShapeWeight(0) : 0.0f;
    StartSquash(Owner(), *this, [this](float v) { PopAnimation(v); }, [this] { OnAnimationComplete(); });
    // Flipping the sign at once closes CanPop until the game's side matches again. It also sets
    // PopAnimation's direction: 1 becomes -1, so the weight rises from 0 to 100, and the next pop
    // brings it back down.
    side = -side;
}

void EndLessPop::PopAnimation(float amount) {
    if (MeshRenderer* r = renderer.Get()) r->SetBlendShapeWeight(0, weight - static_cast<float>(side) * amount);
}

void EndLessPop::OnAnimationComplete() {
    if (EndLessGame* game = gameController.Get()) game->BubblePopped();
}

}  // namespace tp
