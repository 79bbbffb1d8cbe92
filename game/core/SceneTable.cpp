#include "game/core/SceneTable.h"

#include "engine/scene/Scenes.h"
#include "game/menus/GalleryScene.h"
#include "game/menus/HomeScene.h"
#include "game/popping/PoppingScene.h"
#include "game/minigames/puzzle/PuzzleScenes.h"

namespace tp {

void RegisterGameScenes(Scenes& scenes) {
    scenes.Register(kHomeScene, kHomeIndex, BuildHomeScene);
    scenes.Register(kGalleryScene, kGalleryIndex, BuildGalleryScene);
    scenes.Register("Popping", kPoppingIndex, BuildPoppingScene);
    RegisterPuzzleScenes(scenes);
}

}  // namespace tp
