// The popping scene: bubbles pop once per side, the side completes, the toy swells and turns.
#include "tests/game/PoppingFixture.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/render/MeshRenderer.h"
#include "engine/store/SavedSettings.h"
#include "game/core/GlobalValues.h"
#include "game/economy/Coin.h"
#include "game/popping/cameraFollow.h"

namespace tp {

float PoppingTest::Weight(GameObject& bubble) {
    const MeshRenderer* r = bubble.GetComponent<MeshRenderer>();
    return r ? r->GetBlendShapeWeight(0) : -1.0f;
}

TEST_F(PoppingTest, EveryBubbleIsOnScreenAndPopsUnderATap) {
    Open(0, 0);
    const auto bubbles = Bubbles();
    ASSERT_GT(bubbles.size(), 10u);
    EXPECT_EQ(Controller()->totalBubble, static_cast<int>(bubbles.size()));
    for (GameObject* b : bubbles) ASSERT_TRUE(game.ScreenPosition(*b)) << b->Path() << " is off screen";
    ASSERT_TRUE(game.TapObject(*bubbles[3]));
    game.Run(0.5f);
    EXPECT_NEAR(Weight(*bubbles[3]), 100.0f, 0.01f);
    EXPECT_EQ(Controller()->popBubbles, 1);
    EXPECT_EQ(Weight(*bubbles[4]), 0.0f);
}

TEST_F(PoppingTest, SlidingBackAndForthCountsEachBubbleOnce) {
    Open(0, 0);
    const auto b = Bubbles();
    int raised = 0;
    Controller()->updatePopProgress.Add(&raised, [&] { ++raised; });
    ASSERT_TRUE(game.SlideAcross({b[0], b[1], b[2], b[1], b[0], b[1], b[2]}));
    game.Run(0.6f);
    EXPECT_EQ(Controller()->popBubbles, 3);
    EXPECT_EQ(raised, 3);
    EXPECT_EQ(game.PlayedCount("Sounds/popClips/0"), 3);
    EXPECT_EQ(game.Platform().haptics.softImpacts, 3);
}

TEST_F(PoppingTest, LastPopCompletesTheSideWhenItsSquashEnds) {
    Open(0, 0);
    auto bubbles = Bubbles();
    GameObject* last = bubbles.back();
    bubbles.pop_back();
    ASSERT_TRUE(game.SlideAcross(bubbles));
    game.Run(0.6f);
    const int coinsBefore = Coin::Balance();
    int sides = 0;
    Controller()->updateCompletionProgress.Add(&sides, [&] { ++sides; });
    ASSERT_TRUE(game.TapObject(*last));  // press and release take two frames
    game.Run(0.40f);
    EXPECT_EQ(sides, 0) << "counted before the 0.45 s squash ended";
    EXPECT_TRUE(Controller()->canPop);
    game.Run(0.1f);
    EXPECT_EQ(sides, 1);
    EXPECT_FALSE(Controller()->canPop);
    EXPECT_EQ(Coin::Balance(), coinsBefore + 5);
    EXPECT_EQ(game.PlayedCount("Sounds/completionSource"), 1);
    EXPECT_TRUE(GlobalValues.rotation);
}

TEST_F(PoppingTest, NothingPopsDuringTheSwellOrWithTheShopOpen) {
    Open(0, 0);
    auto bubbles = Bubbles();
    ASSERT_TRUE(game.SlideAcross(bubbles));
    game.Run(0.5f);  // squashes end; the side completes and the swell runs
    ASSERT_FALSE(Controller()->canPop);
    EXPECT_EQ(Controller()->side, 1);
    ASSERT_TRUE(game.TapObject(*bubbles[0]));
    EXPECT_EQ(Controller()->popBubbles, static_cast<int>(bubbles.size()));

    game.Run(1.2f);  // swell over: the other side faces the player
    ASSERT_TRUE(Controller()->canPop);
    EXPECT_EQ(Controller()->side, -1);
    EXPECT_EQ(Controller()->popBubbles, 0);

    Coin::Instance->ShowShopPanel();
    game.Frame();
    ASSERT_TRUE(game.TapObject(*bubbles[0]));
    game.Run(0.5f);
    EXPECT_EQ(Controller()->popBubbles, 0);
    Coin::Instance->HideShopPanel();
    game.Run(0.4f);
    ASSERT_TRUE(game.TapObject(*bubbles[0]));
    game.Run(0.5f);
    EXPECT_EQ(Controller()->popBubbles, 1);
    EXPECT_NEAR(Weight(*bubbles[0]), 0.0f, 0.01f) << "pressed from the back, the dome comes out again";
}

TEST_F(PoppingTest, BackSideOnlyTheBubblesPoppedBeforeArePoppable) {
    Open(0, 0);
    auto bubbles = Bubbles();
    // Pop two by hand, then force the side over as a completion would.
    ASSERT_TRUE(game.TapObject(*bubbles[0]));
    ASSERT_TRUE(game.TapObject(*bubbles[1]));
    game.Run(0.5f);
    Controller()->OnFlipCompletion();
    game.Run(0.6f);
    ASSERT_EQ(Controller()->side, -1);
    ASSERT_TRUE(game.SlideAcross({bubbles[0], bubbles[1], bubbles[2], bubbles[3]}));
    game.Run(0.5f);
    EXPECT_EQ(Controller()->popBubbles, 2);
    EXPECT_EQ(Weight(*bubbles[2]), 0.0f);
}

TEST_F(PoppingTest, DragTiltStaysWithinItsLimitsAndSettles) {
    Open(0, 0);
    GameObject& model = *Controller()->currentModel;
    cameraFollow* follow = model.GetComponent<cameraFollow>();
    ASSERT_NE(follow, nullptr);
    const glm::vec3 rest = follow->Startoffset;
    // Above the toy, clear of the bars at the top and the bottom of the screen.
    game.Press({100, 1450});
    for (int i = 0; i < 20; ++i) game.MoveTo({100.0f + 40.0f * static_cast<float>(i), 1450.0f - 10.0f * static_cast<float>(i)});
    EXPECT_LE(std::abs(follow->xAxis), 3.0f);
    EXPECT_LE(std::abs(follow->yAxis), 5.0f);
    EXPECT_NEAR(std::abs(follow->yAxis), 5.0f, 1e-3f) << "a long drag reaches the turn limit";
    game.Release();
    game.Run(0.6f);
    const glm::vec3 now = model.GetTransform().EulerAngles();
    EXPECT_NEAR(std::abs(std::remainder(now.x - rest.x, 360.0f)), 0.0f, 0.2f);
    EXPECT_NEAR(std::abs(std::remainder(now.y - rest.y, 360.0f)), 0.0f, 0.2f);
}

// A small toy can be finished again while the 1 s turn of the previous side still runs: the toy
// turns once more, smoothly, and comes to rest facing the way the sides say.
TEST_F(PoppingTest, ASideCompletedDuringTheTurnTurnsAgainWithoutASnap) {
    Open(0, 0);
    GameObject& model = *Controller()->currentModel;
    const glm::vec3 rest = model.GetComponent<cameraFollow>()->Startoffset;
    ASSERT_TRUE(game.SlideAcross(Bubbles()));
    game.Run(0.5f);
    ASSERT_FALSE(Controller()->canPop) << "the first side completes";
    while (!Controller()->canPop) game.Frame();  // the swell is over half-way through the turn
    Controller()->SetPopBubbles(Controller()->totalBubble);  // the last report of the next side
    ASSERT_FALSE(GlobalValues.rotation);

    glm::quat previous = model.GetTransform().Rotation();
    float largestStep = 0.0f;
    for (int frame = 0; frame < 150; ++frame) {
        game.Frame();
        const glm::quat now = model.GetTransform().Rotation();
        largestStep = std::max(largestStep, glm::degrees(glm::angle(glm::inverse(previous) * now)));
        previous = now;
    }
    EXPECT_LT(largestStep, 6.0f) << "the toy snapped instead of turning (180 degrees a second is 3 a frame)";
    const glm::vec3 now = model.GetTransform().EulerAngles();
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_NEAR(std::abs(std::remainder(now[axis] - rest[axis], 360.0f)), 0.0f, 0.5f) << axis;
}

TEST_F(PoppingTest, UnopenablePackedFileLeavesNoModelAndBackStillWorks) {
    GlobalValues.AssetCreated = {0};  // category 0 now comes from "prefabs0", which does not exist
    game.OpenToy(0, 0);
    ASSERT_NE(Controller(), nullptr);
    EXPECT_FALSE(Controller()->currentModel.Alive());
    EXPECT_TRUE(game.Log().Contains("prefabs0"));
    EXPECT_EQ(game.FindAll("*/*/*:Pop").size(), 0u);
    game.PressKey(Key::Escape);  // asks for the gallery; the click is heard either way
    EXPECT_EQ(game.PlayedCount("Sounds/clickSoundAudioClip"), 1);
}

TEST(PoppingCount, ZeroBubbleModelHasNothingToComplete) {
    auto empty = GameObject::MakeTemplate("Empty");
    empty->AddChild("0");
    EXPECT_EQ(GameController::TotalBubbles(*empty), 0);
    auto two = GameObject::MakeTemplate("Two");
    two->AddChild("0").AddChild("a");
    two->AddChild("1").AddChild("b").AddChild("ring");  // rings are not bubbles
    EXPECT_EQ(GameController::TotalBubbles(*two), 2);
}

}  // namespace tp
