#pragma once
// Handle of one tween: a slot and its generation. A handle outlives its tween safely: once the
// tween has ended or was stopped, every call with the handle does nothing.

#include <cstdint>

namespace tp {

struct TweenId {
    uint32_t index = 0;       // slot in the tween store; 0 is never used
    uint32_t generation = 0;  // must match the slot's generation to be live

    bool operator==(const TweenId&) const = default;
    explicit operator bool() const { return index != 0; }
};

}  // namespace tp
