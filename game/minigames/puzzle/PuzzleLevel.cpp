/*
 * Counts the bubbles of the level's toy, giving 0 without a toy, and runs the timed check behind
 * the hints.
 */
#include "game/minigames/puzzle/PuzzleLevel.h"

#include "engine/object/GameObject.h"

namespace tp {

int PuzzleLevel::TotalBubbles() const {
    const GameObject* model = currentModel.Get();
    return model ? tp::TotalBubbles(*model) : 0;
}

Sequence IdleHint(float& idle, Hint& hint) {
    idle = 0.0f;
    co_await Wait(3.0f);
    while (idle <= 5.0f) co_await Wait(1.0f);
    hint.Raise();
}

}  // namespace tp
