#pragma once
// The step game's scene "PopitStep": the camera rig before a snowy track, the steps and the
// finish line made by the GameManager at start, and the interface over it (back, title,
// progress bar with the level numbers, rating panel).

namespace tp {

inline constexpr const char* kStepScene = "PopitStep";

void BuildStepScene();

}  // namespace tp
