/*
 * Opens a toy in a fresh game and reaches its controller through the main camera's owner, and its
 * bubbles through the groups of the current model. Open has to come first, since the bubble list
 * follows the controller without a check.
 */
#pragma once
// A popping scene with one toy, and helpers to reach its bubbles.

#include <gtest/gtest.h>

#include <vector>

#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "game/popping/GameController.h"
#include "game/popping/Pop.h"
#include "tests/support/GameHarness.h"

namespace tp {

class PoppingTest : public ::testing::Test {
protected:
    // A failed assertion returns only from this helper; the calling test carries on.
    void Open(int category, int model) {
        game.OpenToy(category, model);
        ASSERT_NE(Controller(), nullptr);
        ASSERT_TRUE(Controller()->currentModel.Alive()) << game.Log().Text();
    }
    GameController* Controller() {
        Camera* cam = Camera::Main();
        return cam ? cam->Owner().GetComponent<GameController>() : nullptr;
    }
    std::vector<GameObject*> Bubbles() {
        std::vector<GameObject*> out;
        GameObject* model = Controller()->currentModel.Get();
        for (size_t g = 0; g < model->ChildCount(); ++g)
            for (size_t b = 0; b < model->Child(g)->ChildCount(); ++b) out.push_back(model->Child(g)->Child(b));
        return out;
    }
    float Weight(GameObject& bubble);

    GameHarness game;
};

}  // namespace tp
