#pragma once
// The burst game's content: camera with the board controller, light, a snowy backdrop with a
// silicone plate behind the board, the hidden board and tile templates, and the interface (back
// button, title, and the bar of model buttons).

namespace tp {

void BuildBurstScene();

}  // namespace tp
