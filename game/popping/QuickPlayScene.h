#pragma once
// Quick play's scene: the toy stage, the clock with its bonus under the top bar, the toys and
// bubbles so far under the toy, and the result panel with restart and back.

namespace tp {

class Scenes;

inline constexpr const char* kQuickPlayScene = "Quick Play";  // restart reloads it by name

// How much of the screen's height the toy leaves to the clock above it and the figures below.
inline constexpr float kQuickPlayTopShare = 0.28f;
inline constexpr float kQuickPlayBottomShare = 0.17f;
inline constexpr float kQuickPlayToyShare = 0.8f;

void BuildQuickPlayScene();

// Registers the scene at its build index, with quick play's bubble taking over from Pop there.
void RegisterQuickPlayScene(Scenes& scenes);

}  // namespace tp
