#include "game/core/SceneTable.h"

#include "engine/scene/Scenes.h"
#include "game/popping/PoppingScene.h"

namespace tp {

void RegisterGameScenes(Scenes& scenes) {
    scenes.Register("Popping", kPoppingIndex, BuildPoppingScene);
}

}  // namespace tp
