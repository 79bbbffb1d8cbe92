// The Ludo templates as generated: the board's two equal halves of bubbles, each owned, pressable
// and hit by the pointer; the die's body and its six face markers, opposite faces summing to 7.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "game/minigames/board/Board.h"
#include "game/minigames/board/DiceSide.h"
#include "game/minigames/board/PopIt.h"
#include "tests/support/GameHarness.h"

namespace tp {
namespace {

// Loads the Ludo templates as plain assets and inspects their objects and components without
// running a frame. Each test builds its own GameHarness first, since loading, the log and the
// world all go through it. The board and die tests walk the loaded tree, while the last one passes
// small JSON records to the component registry and checks which of them make a PopIt.
TEST(LudoContent, TheBoardHasTwoEqualHalvesOfOwnedPressableBubbles) {
    GameHarness game;
    const auto board = Assets::Get().Load<GameObject>("Ludo/Board");
    ASSERT_TRUE(board) << game.Log().Text();
    ASSERT_NE(board->GetComponent<Board>(), nullptr);
    // Indexed by the bubble's player value. The registry takes 0 and 1 and refuses 2, as the last
    // test shows, so the index stays inside the array.
    int owned[2] = {0, 0};
    for (const PopIt* bubble : board->FindAllInChildren<PopIt>(true)) {
        const GameObject& o = bubble->Owner();
        ++owned[static_cast<int>(bubble->player)];
        EXPECT_EQ(o.Parent()->Name(), bubble->player == Player::Player1 ? "Player1" : "Player2");
        const BoxCollider* box = o.GetComponent<BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(box->IsTrigger());
        const MeshRenderer* mesh = o.GetComponent<MeshRenderer>();
        ASSERT_TRUE(mesh && mesh->mesh);
        EXPECT_GE(mesh->mesh->blendShapes.size(), 1u) << "blend shape 0 is the pressed shape";
    }
    // Needed beside the equality below, which a board with no bubbles would also pass as 0 and 0.
    EXPECT_GT(owned[0], 0);
    EXPECT_EQ(owned[0], owned[1]);
}

TEST(LudoContent, TheDieCarriesABodyAndOneMarkerPerFaceOppositeFacesSummingToSeven) {
    GameHarness game;
    const auto die = Assets::Get().Load<GameObject>("Ludo/Dice");
    ASSERT_TRUE(die) << game.Log().Text();
    ASSERT_NE(die->GetComponent<RigidBody>(), nullptr);
    ASSERT_NE(die->GetComponent<BoxCollider>(), nullptr);
    EXPECT_FALSE(die->GetComponent<BoxCollider>()->IsTrigger());
    // Seven slots so that a face number is its own index; slot 0 stays unused.
    glm::vec3 at[7];
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        const GameObject* marker = die->FindChild("Side " + std::to_string(n));
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(DiceSide::FaceOf(marker->Name()), n);
        const BoxCollider* box = marker->GetComponent<BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->IsTrigger());
        at[n] = marker->GetTransform().LocalPosition();
        EXPECT_GT(glm::length(at[n]), 0.5f) << "it stands out of its face";
    }
    // Opposite markers lie at mirrored positions, so their sum is nearly zero for 1 and 6, 2 and
    // 5, 3 and 4.
    for (int n = 1; n <= 3; ++n) EXPECT_LT(glm::length(at[n] + at[7 - n]), 1e-4f) << n << " faces " << 7 - n;
}

TEST(LudoContent, ABubbleMustNameItsOwner) {
    GameHarness game;
    struct Case {
        const char* fields;
        bool made;
    };
    // The refused records are, in order, a number past the second player, a number given as text,
    // a missing field and an array in place of an object.
    const Case cases[] = {{R"({"player": 0})", true}, {R"({"player": 1})", true}, {R"({"player": 2})", false},
                          {R"({"player": "1"})", false}, {R"({})", false},          {R"([1])", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        GameObject& holder = game.GetEngine().GetWorld().CreateRoot("Bubble");
        std::string error;
        const auto made = ComponentRegistry::Instance().Create("PopIt", nlohmann::json::parse(c.fields), holder, error);
        EXPECT_EQ(made != nullptr, c.made);
        // An error text must come with each refusal, and a bubble that was made must leave it
        // empty.
        EXPECT_EQ(error.empty(), c.made);
    }
}

}  // namespace
}  // namespace tp
