#pragma once
// The glow scene with one glow toy, and helpers to reach its bubbles and see which rows shine.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "game/core/GlobalValues.h"
#include "game/core/SceneTable.h"
#include "game/minigames/puzzle/GlowGameController.h"
#include "game/minigames/puzzle/LightingAnimation.h"
#include "tests/support/GameHarness.h"

namespace tp {

class GlowTest : public ::testing::Test {
protected:
    void Open(int model) {
        GlobalValues.currentCategory = 6;
        GlobalValues.currentModel = model;
        game.LoadScene(kGlowIndex);
        game.Frame();  // the scene's first frame: everything started
        ASSERT_NE(Controller(), nullptr);
        ASSERT_TRUE(Controller()->currentModel.Alive()) << game.Log().Text();
    }
    GlowGameController* Controller() {
        Camera* cam = Camera::Main();
        return cam ? cam->Owner().GetComponent<GlowGameController>() : nullptr;
    }
    LightingAnimation& Lights() { return *Camera::Main()->Owner().GetComponent<LightingAnimation>(); }
    std::vector<GameObject*> Bubbles() {
        std::vector<GameObject*> out;
        GameObject* model = Controller()->currentModel.Get();
        for (size_t g = 0; g < model->ChildCount(); ++g)
            for (size_t b = 0; b < model->Child(g)->ChildCount(); ++b) out.push_back(model->Child(g)->Child(b));
        return out;
    }
    // One letter a row, in row order: '#' lit, '.' dark.
    std::string Rows() {
        std::string s;
        for (const auto& m : Lights().colorMaterialList) s += m->IsKeywordEnabled("_EMISSION") ? '#' : '.';
        return s;
    }
    void PressPattern(int times = 1) {
        for (int i = 0; i < times; ++i) ASSERT_TRUE(game.TapObject(*game.Find("Canvas/PatternBtn")));
    }

    GameHarness game;
};

}  // namespace tp
