#pragma once
// The step game's components that its templates declare in their node extras: "popIt"
// (numberOfTapsRequired), "collision", "LineRenderer" (width, color, endColor) and
// "LineRenderAnim" (animationDuration). Registering again changes nothing.

namespace tp {

void RegisterStepComponents();

}  // namespace tp
