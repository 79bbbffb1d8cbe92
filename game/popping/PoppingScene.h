#pragma once
// The popping scene's content: camera with the controller, light, festive backdrop, the
// interface (back button, touch-drag field, praise picture) and the celebration effects.

namespace tp {

void BuildPoppingScene();

// Places the camera so that the whole toy shows on a portrait screen, whatever its size, between
// the shares of the screen's height kept for the bars at the bottom and at the top.
class Camera;
class GameObject;
// `bandFraction`: the share of the free band's height the toy may fill (the bars already leave
// a margin), when it differs from `screenFraction`, the share of the width.
void FrameModel(Camera& camera, const GameObject& model, float screenFraction, float bottomReserved = 0.0f,
                float topReserved = 0.0f, float bandFraction = -1.0f);

inline constexpr float kDecorationBarShare = 0.3f;  // of the reference height, 540 of 1920 and a margin
inline constexpr float kTopButtonsShare = 0.11f;    // back button, settings and the coin counter
inline constexpr float kPraiseBandShare = 0.228f;   // the top buttons and the praise picture beside them
inline constexpr float kFullScreenFraction = 0.9f;  // of the width, for a toy without the decoration bar
inline constexpr float kBottomMargin = 0.04f;       // under a toy without the decoration bar

}  // namespace tp
