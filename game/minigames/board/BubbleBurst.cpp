#include "game/minigames/board/BubbleBurst.h"

#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/GlobalValues.h"
#include "game/core/MusicManager.h"

namespace tp {

void BubbleBurst::OnEnabled() { meshRenderer = Ref<MeshRenderer>(Owner().GetComponent<MeshRenderer>()); }

void BubbleBurst::OnPointerEnter(const PointerEventData&) {
    if (!GlobalValues.canPop) return;  // the shop panel is open
    Collider* collider = Owner().GetComponent<Collider>();
    assert(collider && "a burst tile template needs a collider on the tile itself");
    // A pointer event reaches only enabled colliders, but a press and a slide may both arrive in
    // the frame the collider goes off: the first one wins.
    if (!collider->Enabled()) return;
    collider->SetEnabled(false);
    if (MusicManager* music = MusicManager::controller.Get()) {
        music->BurstPop_Sound();
        music->Vibration();
    }
    StartSequence("PressAndRelease", PressAndRelease(Ref<Collider>(*collider)));
}

Sequence BubbleBurst::PressAndRelease(Ref<Collider> collider) {
    for (int w = 0; w <= 100; w += kWeightStep) {
        if (MeshRenderer* r = meshRenderer.Get()) r->SetBlendShapeWeight(0, static_cast<float>(w));
        co_await WaitEndOfFrame();
    }
    co_await Wait(kHoldSeconds);
    for (int w = 100; w >= 0; w -= kWeightStep) {
        if (MeshRenderer* r = meshRenderer.Get()) r->SetBlendShapeWeight(0, static_cast<float>(w));
        co_await WaitEndOfFrame();
    }
    if (Collider* c = collider.Get()) c->SetEnabled(true);
}

}  // namespace tp
