#pragma once
// The scene "MazePuzzle": the maze level controller on the main camera, its templates, the
// completion effects, and the interface around the maze.

namespace tp {

void BuildMazeScene();

}  // namespace tp
