#pragma once
// The slime toy's content: camera with the scene controller and the finger input, light, a
// festive backdrop, the slime (the content's mesh with its collider and the deformer), and the
// interface (back button and the picture button).

namespace tp {

void BuildSlimeScene();

}  // namespace tp
