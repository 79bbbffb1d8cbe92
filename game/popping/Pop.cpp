/*
 * Turns a touch on a bubble into a blend-shape squash and, when the squash ends, into one more pop
 * on the controller. A press and a sliding finger pass the same test, which needs the bubble's
 * side to equal the controller's; starting a squash flips the bubble's side, so it can't pop again
 * until the two match once more. A variant registered for the current game kind takes over at
 * creation instead, so registration has to come before the bubbles are created.
 */
#include "game/popping/Pop.h"

#include "engine/input/Input.h"
#include "engine/input/PointerEvents.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/core/ColorList.h"
#include "game/core/GlobalValues.h"
#include "game/core/MusicManager.h"
#include "game/popping/GameController.h"

namespace tp {

// The table is built on the first call, so a registration made while other static objects are
// still being set up finds it ready.
std::map<GameType, Pop::HandOver>& Pop::HandOvers() {
    static std::map<GameType, HandOver> table;
    return table;
}

void Pop::RegisterHandOver(GameType type, HandOver addVariant) { HandOvers()[type] = std::move(addVariant); }

void Pop::OnCreated() {
    auto it = HandOvers().find(GlobalValues.gameType);
    if (it == HandOvers().end()) return;
    // Only the variant may ever react: this one goes quiet now and leaves at the frame's end.
    it->second(Owner());
    SetEnabled(false);
    Destroy(*this);
}

void Pop::OnStarted() {
    if (Camera* cam = Camera::Main()) gameController = Ref<GameController>(cam->Owner().GetComponent<GameController>());
    side = 1;
    renderer = Ref<MeshRenderer>(Owner().GetComponent<MeshRenderer>());
}

bool Pop::CanPop() const {
    const GameController* gc = gameController.Get();
    return ActiveAndEnabled() && GlobalValues.canPop && gc && gc->canPop && side == gc->side;
}

void Pop::OnPointerDown(const PointerEventData&) {
    const PointerEvents* events = PointerEvents::Current();
    if (events && events->Selected()) return;  // an interface control holds the selection
    const Input* input = Input::Current();
    if (!input || !input->PointerWentDown()) return;
    if (CanPop()) BlendAnim();
}

void Pop::OnPointerEnter(const PointerEventData&) {
    if (CanPop()) BlendAnim();
}

void Pop::BlendAnim() {
    if (MusicManager* music = MusicManager::controller.Get()) {
        music->Vibration();
        const GameController* gc = gameController.Get();
        const GameObject* model = gc ? gc->currentModel.Get() : nullptr;
        const ColorList* colors = model ? model->GetComponent<ColorList>() : nullptr;
        if (colors && colors->isSimpleDimpleSound) {
            music->simpleDimpleSound();
        } else {
            music->popnewSound();
        }
    }
    const MeshRenderer* r = renderer.Get();
    weight = r ? r->GetBlendShapeWeight(0) : 0.0f;
    Ref<Pop> self(this);
    Tweens::Current().Value(Owner(), 0.0f, 100.0f,
                            [self](float v) {
                                if (Pop* p = self.Get()) p->PopAnimation(v);
                            },
                            TweenOptions{.time = 0.45f,
                                         .ease = Ease::OutBounce,
                                         .onComplete =
                                             [self] {
                                                 if (Pop* p = self.Get()) p->OnAnimationComplete();
                                             },
                                         .callbackOwner = Ref<Object>(this)});
    side = -side;
}

void Pop::PopAnimation(float amount) {
    // BlendAnim has already flipped side when this runs. A first press at weight 0 turns side to
    // -1, so amount 100 gives 0 + 100 = 100; the next press starts at 100 with side 1 and ends at
    // 100 - 100 = 0.
    if (MeshRenderer* r = renderer.Get()) r->SetBlendShapeWeight(0, weight - static_cast<float>(side) * amount);
}

// Counting here rather than at the press means a bubble counts only once its squash has played
// out.
void Pop::OnAnimationComplete() {
    if (GameController* gc = gameController.Get()) gc->SetPopBubbles(gc->popBubbles + 1);
}

}  // namespace tp
