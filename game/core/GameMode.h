#pragma once
// Which decoration controls a toy offers in the popping scene; the values are the ones stored in
// a model's colour list.

namespace tp {

enum class GameMode {
    All = 0,
    ColorOnly = 1,
    Nothing = 2,
    ColorsAndStickers = 3,
    SimpleDimple = 4,
    Glow = 5,
};

inline constexpr int kGameModeCount = 6;

}  // namespace tp
