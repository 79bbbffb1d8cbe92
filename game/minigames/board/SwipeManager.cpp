#include "game/minigames/board/SwipeManager.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/input/PointerEvents.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/core/MusicManager.h"

namespace tp {

void SwipeManager::OnUpdate() {
    const PointerEvents* events = PointerEvents::Current();
    if (!canSwipe || (events && events->Selected())) return;
    const Input* input = Input::Current();
    if (!input) return;
    const glm::vec2 now = input->PointerPosition();
    if (input->PointerWentDown()) {
        perivousPosition = now;
    } else if (input->PointerHeld()) {
        const glm::vec2 d = now - perivousPosition;
        if (glm::length(d) > offset) {
            if (std::abs(d.x) > std::abs(d.y)) detectDirection({d.x > 0 ? 1.0f : -1.0f, 0, 0});
            else detectDirection({0, d.y > 0 ? 1.0f : -1.0f, 0});
        }
    }
    perivousPosition = now;
}

void SwipeManager::detectDirection(glm::vec3 direction) {
    PhysicsWorld* physics = PhysicsWorld::Current();
    if (!physics) return;
    RaycastHit hit;
    const glm::vec3 from = GetTransform().Position();
    if (!physics->Raycast(Ray{from, direction}, hit, std::numeric_limits<float>::infinity(), blockMask, false)) return;
    const glm::vec3 destination = hit.collider->Owner().GetTransform().Position() - direction;
    canSwipe = false;
    Ref<SwipeManager> self(this);
    Tweens::Current().MoveTo(Owner(), destination,
                             TweenOptions{.time = glm::length(destination - from) / kRollSpeed,
                                          .ease = Ease::Linear,
                                          .onComplete =
                                              [self] {
                                                  if (SwipeManager* m = self.Get()) m->onReachingDestination();
                                              },
                                          .callbackOwner = Ref<Object>(this)});
}

void SwipeManager::onReachingDestination() {
    canSwipe = true;
    if (const Input* input = Input::Current()) perivousPosition = input->PointerPosition();
    if (GameObject* effects = Owner().Child(2)) {
        effects->SetActive(true);
        for (size_t i = 0; i < effects->ChildCount(); ++i) effects->Child(i)->SetActive(true);
    }
    if (MusicManager* music = MusicManager::controller.Get()) music->Vibration();
}

}  // namespace tp
