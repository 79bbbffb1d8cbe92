#pragma once
// The maze levels: 305 pictures that grow from small gentle corridors to large winding mazes.
// Each level is carved by rolls of the ball itself, so that the rolls that made it are a way to
// clear it, then judged by the solver; a level the solver refuses is carved again from the next
// seed and never shipped.

#include <array>
#include <cstdint>
#include <vector>

#include "content/maze/MazeSolver.h"

namespace tp::content {

inline constexpr int kMazeLevels = 305;

// The levels drawn in the colour code: their bubbles carry green, blue, cyan and magenta.
inline constexpr std::array<int, 33> kColourfulLevels{30,  41,  72,  73,  80,  96,  109, 119, 127, 148, 154,
                                                      172, 190, 212, 251, 258, 260, 261, 264, 266, 274, 277,
                                                      279, 281, 282, 286, 287, 288, 295, 299, 301, 303, 304};

struct MazeSize {
    int width = 0;   // pixels, walls of the border included
    int height = 0;
};

MazeSize LevelSize(int level);  // level 1..305

struct MazeLevel {
    maze::Grid grid;
    std::vector<uint8_t> rgba;  // the picture, rows top first as PNG stores them
    int attempts = 0;           // carvings tried until the solver took one; 0: none was fair
};

// The level's picture; deterministic for a level number.
MazeLevel MakeLevel(int level);

}  // namespace tp::content
