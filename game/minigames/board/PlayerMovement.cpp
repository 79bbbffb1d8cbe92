#include "game/minigames/board/PlayerMovement.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/input/PointerEvents.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/core/GlobalValues.h"
#include "game/core/MusicManager.h"

namespace tp {
namespace {

bool SelectionHeld() {
    const PointerEvents* events = PointerEvents::Current();
    return events && events->Selected();
}

}  // namespace

void PlayerMovement::OnCreated() {
    if (!PS) PS = Ref<GameObject>(Owner().Child(0));
}

void PlayerMovement::OnUpdate() {
    if (!GlobalValues.canSwipe || SelectionHeld()) return;
    const Input* input = Input::Current();
    if (!input) return;
    const glm::vec2 now = input->PointerPosition();
    if (input->PointerWentDown()) {
        perivousPosition = now;
    } else if (input->PointerHeld()) {
        const glm::vec2 d = now - perivousPosition;
        if (glm::length(d) > offset) {
            // Equal components count as vertical.
            if (std::abs(d.x) > std::abs(d.y)) {
                if (d.x > 0) {
                    if (validMove.right) detectDirection({1, 0, 0}, validMove.right);
                } else if (validMove.left) {
                    detectDirection({-1, 0, 0}, validMove.left);
                }
            } else if (d.y > 0) {
                if (validMove.up) detectDirection({0, 1, 0}, validMove.up);
            } else if (validMove.down) {
                detectDirection({0, -1, 0}, validMove.down);
            }
        }
    }
    perivousPosition = now;
}

void PlayerMovement::detectDirection(glm::vec3 direction, bool& flag) {
    PhysicsWorld* physics = PhysicsWorld::Current();
    if (!physics) return;
    Transform& ball = GetTransform();
    RaycastHit hit;
    if (!physics->Raycast(Ray{ball.Position(), direction}, hit, std::numeric_limits<float>::infinity(), blockMask,
                          false))
        return;
    const glm::vec3 destination = hit.collider->Owner().GetTransform().Position() - direction;
    // The cell is what counts: the ball rests at its bubble's depth until its first roll, and a
    // roll of no length across the maze would only lock it and play the arrival for nothing.
    const glm::vec3 travel = destination - ball.Position();
    if (std::abs(travel.x) < 1e-3f && std::abs(travel.y) < 1e-3f) {
        flag = false;
        return;
    }
    GlobalValues.canSwipe = false;
    Ref<PlayerMovement> self(this);
    Tweens::Current().MoveTo(Owner(), destination,
                             TweenOptions{.time = glm::length(travel) / kRollSpeed,
                                          .ease = Ease::Linear,
                                          .onComplete =
                                              [self] {
                                                  if (PlayerMovement* m = self.Get()) m->onReachingDestination();
                                              },
                                          .callbackOwner = Ref<Object>(this)});
}

void PlayerMovement::onReachingDestination() {
    GlobalValues.canSwipe = true;
    validMove.reset();
    if (const Input* input = Input::Current()) perivousPosition = input->PointerPosition();
    if (GameObject* ps = PS.Get())
        for (size_t i = 0; i < ps->ChildCount(); ++i) {
            GameObject& effect = *ps->Child(i);
            effect.SetActive(true);
            if (ParticleSystem* p = effect.GetComponent<ParticleSystem>()) p->Play();
        }
    if (MusicManager* music = MusicManager::controller.Get()) music->Vibration();
}

}  // namespace tp
