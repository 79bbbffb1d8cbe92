#pragma once
// A puzzle scene loaded as the gallery would, and the ways to reach its controller and bubbles.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scenes.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/core/GlobalValues.h"
#include "game/core/MiniGameFrame.h"
#include "game/economy/Coin.h"
#include "game/minigames/puzzle/PuzzleFrame.h"
#include "tests/support/GameHarness.h"

namespace tp {

// Ordinary pops asked for: the puzzles' bubbles play popClips 1 to 7.
inline int PopsHeard(const GameHarness& game) {
    int n = 0;
    for (int k = 1; k <= 7; ++k) n += game.PlayedCount("Sounds/popClips/" + std::to_string(k));
    return n;
}

template <class Game>
class PuzzleTest : public ::testing::Test {
protected:

    void Open(int buildIndex) {
        game.LoadScene(buildIndex);
        game.Frame();  // the scene's first frame: every bubble has started
        ASSERT_NE(Controller(), nullptr) << game.Log().Text();
        ASSERT_TRUE(Controller()->currentModel.Alive()) << game.Log().Text();
    }
    Game* Controller() {
        Camera* cam = Camera::Main();
        return cam ? cam->Owner().template GetComponent<Game>() : nullptr;
    }
    GameObject& Model() { return *Controller()->currentModel; }
    std::vector<GameObject*> Bubbles() { return BubblesInRowOrder(Model()); }
    MiniGameFrame& Frame() { return *Controller()->frame; }
    bool Shaking() { return Tweens::Current().IsTweening(Model()); }
    void Settle() { game.Run(0.6f); }  // squashes and shakes are over
    std::string Scene() { return game.GetEngine().GetScenes().Active().name; }
    int SceneIndex() { return game.GetEngine().GetScenes().Active().buildIndex; }

    GameHarness game;
};

}  // namespace tp
