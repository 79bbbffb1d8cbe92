/*
 * Takes a bubble from touch to pressed. OnPointerEnter filters touches and passes the rest to Pop,
 * which checks the turn and the pops left, removes the collider, starts the press tween and
 * reports the pop to the TurnManager. The tween feeds popit with blend shape weights and ends in
 * DeleteThis, so the component has to outlive the pop by the length of the press.
 */
#include "game/minigames/board/PopIt.h"

#include "engine/input/PointerEvents.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/core/GlobalValues.h"
#include "game/core/MusicManager.h"
#include "game/minigames/board/Dice.h"
#include "game/minigames/board/TurnManager.h"

namespace tp {

void PopIt::OnCreated() {
    if (!meshRenderer.Get()) meshRenderer = Ref<MeshRenderer>(Owner().GetComponent<MeshRenderer>());
}

void PopIt::OnPointerEnter(const PointerEventData&) {
    if (!ActiveAndEnabled() || !GlobalValues.canPop) return;
    if (const Dice* dice = Dice::instance.Get(); dice && dice->isRolling) return;
    if (const PointerEvents* events = PointerEvents::Current(); events && events->Selected()) return;
    // The computer's half is the computer's, even on its own turn.
    if (player == Player::Player2 && GlobalValues.gameType == GameType::LudoBot) return;
    Pop();
}

void PopIt::Pop() {
    TurnManager* turns = TurnManager::instance.Get();
    // These checks stand here and not with the touch gates because the computer's direct calls
    // must meet them too.
    if (!turns || turns->leftPops <= 0 || player != turns->playerTurn) return;
    // Gone from physics now, not at the frame's end: the same finger cannot hit it twice.
    if (BoxCollider* box = Owner().GetComponent<BoxCollider>()) {
        box->SetEnabled(false);
        Destroy(*box);
    }
    PopAnimations();
    if (MusicManager* music = MusicManager::controller.Get()) music->Vibration();
    // Reported right away, while the press still has its half second to play.
    turns->PopIt(GetTransform().Position());
}

void PopIt::PopAnimations() {
    const MeshRenderer* r = meshRenderer.Get();
    // Starting at the present weight avoids a jump: a mesh at 30 runs from 30 to 100. Without a
    // renderer the tween still runs, so DeleteThis is still reached.
    const float from = r ? r->GetBlendShapeWeight(0) : 0.0f;
    Ref<PopIt> self(this);
    Tweens::Current().Value(Owner(), from, 100.0f,
                            [self](float v) {
                                if (PopIt* p = self.Get()) p->popit(v);
                            },
                            TweenOptions{.time = 0.5f,
                                         .ease = Ease::OutBounce,
                                         .onComplete =
                                             [self] {
                                                 if (PopIt* p = self.Get()) p->DeleteThis();
                                             },
                                         .callbackOwner = Ref<Object>(this)});
}

void PopIt::popit(float value) {
    if (MeshRenderer* r = meshRenderer.Get()) r->SetBlendShapeWeight(0, value);
}

void PopIt::DeleteThis() { Destroy(*this); }

}  // namespace tp
