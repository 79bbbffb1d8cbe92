#pragma once
// The keys the game reads: the back key (Escape), arrows, space and a few more.

#include <cstdint>

namespace tp {

enum class Key : uint8_t { Escape, Space, Enter, Backspace, Tab, Left, Right, Up, Down, W, A, S, D, Count };

}  // namespace tp
