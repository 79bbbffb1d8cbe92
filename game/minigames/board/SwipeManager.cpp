/*
 * Rolls its owner from wall to wall. Each frame a free mover looks for a stroke, turns it into a
 * destination and starts a linear tween; the tween's end unlocks the mover and shows the arrival
 * effects. Strokes are ignored while it rolls or while an interface element is selected.
 */
#include "game/minigames/board/SwipeManager.h"

#include <optional>

#include "engine/input/Input.h"
#include "engine/input/PointerEvents.h"
#include "engine/object/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/core/MusicManager.h"
#include "game/minigames/board/Swipe.h"

namespace tp {

void SwipeManager::OnUpdate() {
    const PointerEvents* events = PointerEvents::Current();
    if (!canSwipe || (events && events->Selected())) return;
    const Input* input = Input::Current();
    if (!input) return;
    if (const std::optional<glm::vec3> stroke = StrokeDirection(*input, perivousPosition, offset))
        detectDirection(*stroke);
}

void SwipeManager::detectDirection(glm::vec3 direction) {
    const glm::vec3 from = GetTransform().Position();
    const std::optional<glm::vec3> cell = CellBeforeWall(from, direction, blockMask);
    if (!cell) return;
    const glm::vec3 destination = *cell;
    // The lock is taken only once a destination exists, so a stroke towards no wall leaves the
    // mover free.
    canSwipe = false;
    Ref<SwipeManager> self(this);
    // The time follows the distance, so the speed is constant: 6 units take 0.5 s.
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
    // The position is not tracked during a roll, so it is read afresh; otherwise the pointer's
    // whole drift would count as one stroke.
    if (const Input* input = Input::Current()) perivousPosition = input->PointerPosition();
    if (GameObject* effects = Owner().Child(2)) {
        effects->SetActive(true);
        for (size_t i = 0; i < effects->ChildCount(); ++i) effects->Child(i)->SetActive(true);
    }
    if (MusicManager* music = MusicManager::controller.Get()) music->Vibration();
}

}  // namespace tp
