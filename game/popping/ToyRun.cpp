/*
 * Carries a random toy through its life on stage as free functions that keep no state of their
 * own. The caller holds what GrowInToy returns and passes the model and axis back for the exit.
 * Movement and scaling run as tweens, so these calls return before the motion is over.
 */
#include "game/popping/ToyRun.h"

#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/core/ColorList.h"
#include "game/core/GlobalValues.h"
#include "game/core/MusicManager.h"
#include "game/economy/Coin.h"
#include "game/popping/ModelSetup.h"
#include "game/popping/PoppingScene.h"
#include "game/popping/cameraFollow.h"

namespace tp {
namespace {

constexpr int kCoinsPerToy = 5;

}  // namespace

GrownToy GrowInToy(const GameObject& tpl, Camera* camera, ToyFraming framing, ToyDecoration& decoration,
                   bool softByGallery, Random& random) {
    GameObject& model = CreateToy(tpl);
    GrownToy toy;
    toy.model = &model;
    // Read before the scale is zeroed below, since it is both the growth's target and the caller's
    // record of full size.
    toy.scale = model.GetTransform().LocalScale();
    if (camera) FrameModel(*camera, model, framing.toy, framing.bottom, framing.top);
    model.GetTransform().SetLocalScale(0.0f);
    toy.bubbles = CountBubbles(model);
    decoration.Decorate(model, softByGallery, random);
    const ColorList* list = model.GetComponent<ColorList>();
    toy.axis = list ? list->angle : "z";
    Tweens::Current().ScaleTo(model, toy.scale, TweenOptions{.time = 0.5f, .ease = Ease::Linear});
    return toy;
}

void StartTurn(GameObject* model) {
    // The flag flips even without a model. The follower reads it for its pose once RotateMode is
    // off again.
    GlobalValues.rotation = !GlobalValues.rotation;
    if (!model) return;
    if (cameraFollow* follow = model->GetComponent<cameraFollow>()) follow->RotateMode = true;
    // Relative to the present scale: 1.0 swells to 1.2, and a second turn without a reset between
    // would reach 1.44.
    Tweens::Current().ScaleTo(*model, model->GetTransform().LocalScale() * 1.2f,
                              TweenOptions{.time = 0.5f, .ease = Ease::Linear});
}

void CelebrateToy(const Ref<ParticleSystem>& a, const Ref<ParticleSystem>& b) {
    if (Coin* coin = Coin::Instance.Get()) coin->AddCoins(kCoinsPerToy, false);
    if (MusicManager* music = MusicManager::controller.Get()) music->completionSound();
    if (ParticleSystem* ps = a.Get()) ps->Play();
    if (ParticleSystem* ps = b.Get()) ps->Play();
}

// The distance is one leg of the exit; a caller wanting a further leg starts it from `done`.
void MoveToyOut(GameObject& model, const std::string& axis, float distance, Object& owner, std::function<void()> done) {
    Tweens::Current().MoveAlong(model, axis, distance,
                                TweenOptions{.time = 0.5f,
                                             .ease = Ease::Spring,
                                             .onComplete = std::move(done),
                                             .callbackOwner = Ref<Object>(&owner)});
}

}  // namespace tp
