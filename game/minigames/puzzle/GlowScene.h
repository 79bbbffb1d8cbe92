#pragma once
// The glow game's scene: a night-dark room where the neon toy shines, the light player and the
// controller on the camera, the pattern button, the praise picture, the celebration sparks and
// the rating panel with its stars.

namespace tp {

class Camera;
class GameObject;

void BuildGlowScene();

// Frames the toy between the top buttons and the pattern button.
void FrameGlowToy(Camera& camera, const GameObject& model);

inline constexpr float kPatternButtonShare = 0.16f;  // of the screen's height, kept at the bottom

}  // namespace tp
