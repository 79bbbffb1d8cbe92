#pragma once
// The popping scene's content: camera with the controller, light, festive backdrop, the
// interface (back button, touch-drag field, praise picture) and the celebration effects.

namespace tp {

void BuildPoppingScene();

// Places the camera so that the whole toy shows on a portrait screen, whatever its size, in the
// part of the screen above `bottomReserved` (a fraction of its height, kept for the bar).
class Camera;
class GameObject;
void FrameModel(Camera& camera, const GameObject& model, float screenFraction, float bottomReserved = 0.0f);

inline constexpr float kDecorationBarShare = 0.3f;  // of the reference height, 540 of 1920 and a margin

}  // namespace tp
