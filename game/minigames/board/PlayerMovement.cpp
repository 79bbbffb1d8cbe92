/*
 * Turns a pointer stroke into one straight roll of the ball. Each frame OnUpdate asks for a
 * stroke, picks the validMove entry of its direction and hands both to detectDirection, which
 * starts a tween to the cell before the wall; the tween's completion runs onReachingDestination.
 * The shared canSwipe is cleared as a roll starts and set on arrival, so no stroke is read in
 * between.
 */
#include "game/minigames/board/PlayerMovement.h"

#include <cmath>
#include <optional>

#include "engine/input/Input.h"
#include "engine/input/PointerEvents.h"
#include "engine/object/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/core/GlobalValues.h"
#include "game/core/MusicManager.h"
#include "game/minigames/board/Swipe.h"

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
    const std::optional<glm::vec3> stroke = StrokeDirection(*input, perivousPosition, offset);
    if (!stroke) return;
    // x is tested first, so a stroke of (0, -1, 0) falls through to down. The reference lets
    // detectDirection close the very entry that was tested.
    bool& open = stroke->x > 0   ? validMove.right
                 : stroke->x < 0 ? validMove.left
                 : stroke->y > 0 ? validMove.up
                                 : validMove.down;
    if (open) detectDirection(*stroke, open);
}

void PlayerMovement::detectDirection(glm::vec3 direction, bool& flag) {
    Transform& ball = GetTransform();
    const std::optional<glm::vec3> cell = CellBeforeWall(ball.Position(), direction, blockMask);
    if (!cell) return;
    const glm::vec3 destination = *cell;
    // The cell is what counts: the ball rests at its bubble's depth until its first roll, and a
    // roll of no length across the maze would only lock it and play the arrival for nothing.
    const glm::vec3 travel = destination - ball.Position();
    // Depth is left out of the test: from (2, 3, -1) to a cell at (2, 3, 0) nothing rolls and the
    // direction is closed.
    if (std::abs(travel.x) < 1e-3f && std::abs(travel.y) < 1e-3f) {
        flag = false;
        return;
    }
    GlobalValues.canSwipe = false;
    Ref<PlayerMovement> self(this);
    // Dividing by the speed keeps the pace equal for every distance: 8.5 units take 0.5 seconds.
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
    // The pointer may have travelled during the roll; starting from where it is now keeps that
    // distance from counting as a new stroke.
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
