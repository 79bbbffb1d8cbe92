#pragma once
// The game's scenes by name and build index. "Home" opens the game; every game scene's back
// action returns to "Gallery"; mini-game entry i (1 to 8) loads build index i + 5.

namespace tp {

class Scenes;

inline constexpr const char* kHomeScene = "Home";
inline constexpr const char* kGalleryScene = "Gallery";

enum SceneIndex : int {
    kHomeIndex = 0,
    kGalleryIndex = 1,
    kPoppingIndex = 2,      // every category but the glow one
    kGlowIndex = 3,
    kWordPuzzleIndex = 4,
    kCountPuzzleIndex = 5,
    kQuickPlayIndex = 6,    // "Quick Play"
    kStepIndex = 7,         // "PopitStep"
    kMatchIndex = 8,        // "MatchPuzzle"
    kMazeIndex = 9,         // "MazePuzzle"
    kLudoIndex = 10,        // "Ludo"
    kEndlessIndex = 11,
    kBurstIndex = 12,
    kSlimeIndex = 13,
};

// Registers every scene the game has built so far with the engine.
void RegisterGameScenes(Scenes& scenes);

}  // namespace tp
