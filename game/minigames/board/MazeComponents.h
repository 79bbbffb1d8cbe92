#pragma once
// The maze's component types for templates that declare them as data: the ball's mover and its
// arrival sparkles, and the maze bubble.

namespace tp {

void RegisterMazeComponents();

}  // namespace tp
