/*
 * Ties scene names and build indices to the functions that build the scenes. Builders are passed
 * uncalled, so no scene is constructed here; a few scenes are left to Register functions of their
 * own, which receive the same Scenes object.
 */
#include "game/core/SceneTable.h"

#include "engine/scene/Scenes.h"
#include "game/menus/GalleryScene.h"
#include "game/menus/HomeScene.h"
#include "game/popping/PoppingScene.h"
#include "game/minigames/board/StepScene.h"
#include "game/minigames/board/MazeScene.h"
#include "game/minigames/board/BurstScene.h"
#include "game/minigames/board/SlimeScene.h"
#include "game/minigames/board/LudoScene.h"
#include "game/popping/QuickPlayScene.h"
#include "game/popping/EndlessScene.h"
#include "game/minigames/puzzle/GlowScene.h"
#include "game/minigames/puzzle/PuzzleScenes.h"

namespace tp {

// The index matters as much as the name: mini-game entry i loads i + 5, so entry 4 must find the
// maze at 9 and entry 8 the slime scene at 13.
void RegisterGameScenes(Scenes& scenes) {
    scenes.Register(kHomeScene, kHomeIndex, BuildHomeScene);
    scenes.Register(kGalleryScene, kGalleryIndex, BuildGalleryScene);
    scenes.Register("Popping", kPoppingIndex, BuildPoppingScene);
    scenes.Register(kStepScene, kStepIndex, BuildStepScene);
    scenes.Register("MazePuzzle", kMazeIndex, BuildMazeScene);
    scenes.Register("PopItBurst", kBurstIndex, BuildBurstScene);
    scenes.Register("Slime", kSlimeIndex, BuildSlimeScene);
    scenes.Register("Ludo", kLudoIndex, BuildLudoScene);
    RegisterQuickPlayScene(scenes);
    RegisterEndlessScene(scenes);
    scenes.Register("Glow", kGlowIndex, BuildGlowScene);
    RegisterPuzzleScenes(scenes);
}

}  // namespace tp
