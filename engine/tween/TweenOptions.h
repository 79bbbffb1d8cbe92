#pragma once
// How a tween runs, written with designated initialisers:
//   TweenOptions{.time = 0.35f, .ease = Ease::OutBack, .onComplete = ..., .callbackOwner = this}
// Unnamed fields keep the game's defaults: one second, ease-out-expo, no loop.

#include <functional>

#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "engine/tween/Ease.h"

namespace tp {

// Repeats of a looping tween: Restart replays each pass from the start; PingPong plays every
// second pass backwards.
enum class Loop : uint8_t { None, Restart, PingPong };

struct TweenOptions {
    float time = 1.0f;                   // seconds of one pass
    float delay = 0.0f;                  // seconds before the first pass
    Ease ease = Ease::OutExpo;           // punch and shake tweens keep their own curve
    Loop loop = Loop::None;
    int loops = -1;                      // passes in all when looping (there and back is 2); -1 endless
    std::function<void()> onUpdate{};    // after every step's value is applied
    std::function<void()> onComplete{};  // once, after the final value; never for an endless loop
    Ref<Object> callbackOwner{};         // when set and gone, the callbacks and setter are skipped
};

}  // namespace tp
