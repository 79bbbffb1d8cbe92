#pragma once
// The Ludo table's measures, shared by the board's generator and the scene: the board lies in
// the xz-plane with its die tray centred on the origin, player one's half toward -z (nearer the
// bottom of the screen), player two's toward +z. The die starts at the origin, just above the
// tray floor.

namespace tp::ludo {

inline constexpr int kColumns = 6;             // bubbles across each half
inline constexpr int kRows = 3;                // rows of each half
inline constexpr float kBubbleRadius = 0.42f;
inline constexpr float kPitch = 1.05f;         // between neighbouring bubbles
inline constexpr float kMargin = 0.4f;         // around the bubble fields
inline constexpr float kTrayHalfWidth = kColumns * kPitch / 2;   // x
inline constexpr float kTrayHalfDepth = 1.75f;                   // z
inline constexpr float kBoardHalfWidth = kTrayHalfWidth + kMargin;
inline constexpr float kBoardHalfDepth = kTrayHalfDepth + kRows * kPitch + kMargin;
inline constexpr float kFloorY = -0.55f;       // top of the board and floor of the tray
inline constexpr float kSlabThickness = 0.9f * kBubbleRadius;    // as thick as a bubble's hole is deep
inline constexpr float kDieSize = 1.0f;        // edge

}  // namespace tp::ludo
