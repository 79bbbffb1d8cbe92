#pragma once
// How a fake service answers its next requests: succeed, fail or be cancelled by the player, and
// after how much game time. With no delay the answer comes at the start of the next frame, as a
// real service's answer would: never within the frame that asked.

#include "engine/platform/MainThreadQueue.h"

namespace tp {

enum class FakeOutcome { Succeed, Fail, Cancel };

struct FakeScript {
    FakeOutcome outcome = FakeOutcome::Succeed;
    float delay = 0.0f;  // seconds of game time
};

// Posts an answer for the script's delay from now.
void PostAnswer(MainThreadQueue& queue, const FakeScript& script, MainThreadQueue::Task task);

}  // namespace tp
