#pragma once
// The bubble of the games of random toys (quick play, the endless run), in place of Pop on every
// bubble of their scenes. It pops as Pop does, with a press that needs no same-frame test, plays
// the ordinary pop (the soft one on a simple dimple toy) and reports straight to the game's
// controller `Game`, on the main camera, which counts it into the game's bubble total. `Self` is
// the bubble's own component (QuickPop, EndLessPop), the name the scene trees show.

#include "engine/input/PointerEvents.h"
#include "engine/input/PointerHandler.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/GlobalValues.h"
#include "game/popping/ModelSetup.h"

namespace tp {

template <class Self, class Game>
class RunPop : public Cloneable<Self>, public PointerHandler {
public:
    // Pointer entry points
    void OnPointerDown(const PointerEventData&) override {
        const PointerEvents* events = PointerEvents::Current();
        if (events && events->Selected()) return;  // an interface control holds the selection
        if (CanPop()) BlendAnim();
    }
    void OnPointerEnter(const PointerEventData&) override {
        if (CanPop()) BlendAnim();
    }

    // Squash
    void BlendAnim() {
        const Game* game = gameController.Get();
        PopFeedback(game ? game->currentModel.Get() : nullptr);
        const MeshRenderer* r = renderer.Get();
        weight = r ? r->GetBlendShapeWeight(0) : 0.0f;
        StartSquash(this->Owner(), *this, [this](float v) { PopAnimation(v); }, [this] { OnAnimationComplete(); });
        side = -side;
    }
    void PopAnimation(float amount) {
        if (MeshRenderer* r = renderer.Get()) r->SetBlendShapeWeight(0, weight - static_cast<float>(side) * amount);
    }
    void OnAnimationComplete() {
        if (Game* game = gameController.Get()) game->BubblePopped();
    }

    // Hooks
    void OnStarted() override {
        if (Camera* cam = Camera::Main()) gameController = Ref<Game>(cam->Owner().template GetComponent<Game>());
        side = 1;
        renderer = Ref<MeshRenderer>(this->Owner().template GetComponent<MeshRenderer>());
    }

    Ref<Game> gameController;
    int side = 1;              // the side from which this bubble can be pressed next
    float weight = 0.0f;       // blend weight captured when the current pop began
    Ref<MeshRenderer> renderer;

private:
    bool CanPop() const {
        const Game* game = gameController.Get();
        return this->ActiveAndEnabled() && GlobalValues.canPop && game && game->canPop && side == game->side;
    }
};

}  // namespace tp
