#pragma once
// The endless run's scene: the toy stage, the look-ahead row under the top bar (the toy being
// popped, the bar of its sides, the toy that comes next) and the toys finished under the toy.

namespace tp {

class Scenes;

inline constexpr const char* kEndlessScene = "PopInfinity";

// How much of the screen's height the toy leaves to the look-ahead row and the figure below.
inline constexpr float kEndlessTopShare = 0.25f;
inline constexpr float kEndlessBottomShare = 0.17f;
inline constexpr float kEndlessToyShare = 0.8f;

void BuildEndlessScene();

// Registers the scene at its build index, with the endless run's bubble taking over from Pop there.
void RegisterEndlessScene(Scenes& scenes);

}  // namespace tp
