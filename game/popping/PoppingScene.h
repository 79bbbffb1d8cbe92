#pragma once
// The popping scene's content: camera with the controller, light, festive backdrop, the
// interface (back button, touch-drag field, praise picture) and the celebration effects.

namespace tp {

void BuildPoppingScene();

// Places the camera so that the whole toy shows on a portrait screen, whatever its size.
class Camera;
class GameObject;
void FrameModel(Camera& camera, const GameObject& model, float screenFraction);

}  // namespace tp
