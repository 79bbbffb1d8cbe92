// Quick play: random toys against the clock, the bonus of a finished toy, the saved time, the
// shop panel's pause, the result panel and the way out.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Random.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiText.h"
#include "game/core/ColorList.h"
#include "game/core/GlobalValues.h"
#include "game/core/Panels.h"
#include "game/core/SavedKeys.h"
#include "game/core/SceneTable.h"
#include "game/economy/Coin.h"
#include "game/popping/FixedTouchField.h"
#include "game/popping/ModelSetup.h"
#include "game/popping/Pop.h"
#include "game/popping/GameController.h"
#include "game/popping/QuickPlay.h"
#include "game/popping/QuickPlayScene.h"
#include "game/popping/QuickPop.h"
#include "game/popping/cameraFollow.h"
#include "tests/support/GameHarness.h"

namespace tp {
namespace {

class QuickPlayTest : public ::testing::Test {
protected:
    void Start() {
        game.LoadScene(kQuickPlayIndex);
        game.Frame();  // the first toy's bubbles have started
        ASSERT_NE(Game(), nullptr);
        ASSERT_TRUE(Game()->currentModel.Alive()) << game.Log().Text();
    }
    QuickPlay* Game() {
        Camera* cam = Camera::Main();
        return cam ? cam->Owner().GetComponent<QuickPlay>() : nullptr;
    }
    std::vector<GameObject*> Bubbles() {
        std::vector<GameObject*> out;
        GameObject* model = Game()->currentModel.Get();
        for (size_t g = 0; g < model->ChildCount(); ++g)
            for (size_t b = 0; b < model->Child(g)->ChildCount(); ++b) out.push_back(model->Child(g)->Child(b));
        return out;
    }
    // Slides over every bubble and waits for the last squash: the side is finished then.
    void PopSide() {
        ASSERT_TRUE(game.SlideAcross(Bubbles()));
        game.Run(0.46f);
    }
    // Both sides, then the wait for the next toy to stand in the old one's place.
    void FinishToy() {
        PopSide();
        game.Run(0.8f);  // the turn
        PopSide();
        ASSERT_EQ(Game()->ModelFlip, 1) << "the back side is finished, its completion still to come";
        game.Run(0.8f + 1.05f);  // completion, then the two moves of the exit
    }
    std::string Text(const Ref<UiText>& t) { return t->text; }

    GameHarness game;
};

TEST_F(QuickPlayTest, NewPlayerStartsWithThirtySecondsOnAClockOfOneDecimal) {
    Start();
    QuickPlay& q = *Game();
    EXPECT_TRUE(GlobalValues.isQuickGameStart);
    EXPECT_EQ(GlobalValues.gameType, GameType::Quickplay);
    constexpr float kFrame = 1.0f / 60.0f;  // the clock has ticked once since the scene started
    EXPECT_NEAR(q.TimeCount, 30.0f - kFrame, 1e-4f);
    EXPECT_EQ(Text(q.TimeCountText), "30.0");
    game.Run(1.0f);
    EXPECT_NEAR(q.TimeCount, 29.0f - kFrame, 1e-4f);
    EXPECT_EQ(Text(q.TimeCountText), "29.0");
    EXPECT_NEAR(q.TimeUsed, 31.0f + kFrame, 1e-4f) << "time used counts from 30";
    EXPECT_EQ(Coin::Instance->group->alpha, 1.0f) << "the coin counter shows";
}

TEST_F(QuickPlayTest, EveryBubbleIsAQuickPopThatPopsOncePerSide) {
    Start();
    const auto bubbles = Bubbles();
    ASSERT_GT(bubbles.size(), 5u);
    for (GameObject* b : bubbles) {
        EXPECT_NE(b->GetComponent<QuickPop>(), nullptr) << b->Path();
        EXPECT_EQ(b->GetComponent<Pop>(), nullptr) << b->Path() << ": only the variant may react";
        ASSERT_TRUE(game.ScreenPosition(*b)) << b->Path() << " is off screen";
    }
    ASSERT_TRUE(game.SlideAcross({bubbles[0], bubbles[1], bubbles[0], bubbles[1]}));
    game.Run(0.5f);
    EXPECT_EQ(Game()->popBubbles, 2);
    EXPECT_EQ(GlobalValues.TotalBubblePopped, 2);
    EXPECT_EQ(game.Platform().haptics.softImpacts, 2);
    EXPECT_EQ(game.PlayedCount("Sounds/popClips/0"), 0) << "an ordinary toy never pops softly";
}

TEST_F(QuickPlayTest, BonusGivesTenLessTheWholeSecondsTakenBetweenFiveAndTen) {
    struct Case {
        float timeLeft;
        int playTime;
        int bonus;
    };
    const Case cases[] = {
        {30.0f, 30, 10},   // no running time at all
        {29.99f, 30, 9},   // within the first second
        {29.0f, 30, 9},
        {28.5f, 30, 8},
        {26.0f, 30, 6},
        {25.9f, 30, 5},    // over 4 s
        {12.0f, 30, 5},    // far slower still gives 5
        {40.2f, 41, 9},
        {0.3f, 3, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.timeLeft << " of " << c.playTime);
        EXPECT_EQ(QuickPlay::Bonus(c.timeLeft, c.playTime), c.bonus);
    }
}

TEST_F(QuickPlayTest, FinishedToyPaysOnceStopsTheClockAndStartsTheNextWithItsBonus) {
    Start();
    QuickPlay& q = *Game();
    const Ref<GameObject> first = q.currentModel;
    const int coins = Coin::Balance();
    PopSide();
    ASSERT_FALSE(q.canPop);
    EXPECT_FALSE(GlobalValues.isQuickGameStart) << "the clock stops while the toy turns";
    const float atTurn = q.TimeCount;
    game.Run(0.7f);
    EXPECT_EQ(q.TimeCount, atTurn);
    EXPECT_EQ(Coin::Balance(), coins) << "one side is not a toy";
    game.Run(0.1f);
    ASSERT_TRUE(q.canPop);
    EXPECT_EQ(q.side, -1);
    EXPECT_TRUE(GlobalValues.isQuickGameStart);

    PopSide();
    const float left = q.TimeCount;
    EXPECT_EQ(Coin::Balance(), coins + 5);
    EXPECT_EQ(game.PlayedCount("Sounds/completionSource"), 1);
    game.Run(0.8f);  // the completion: the bonus
    const int bonus = QuickPlay::Bonus(left, 30);
    EXPECT_EQ(Text(q.addSecText), "+" + std::to_string(bonus));
    EXPECT_EQ(keys::PlayTime.Get(), bonus + static_cast<int>(left));
    EXPECT_NEAR(q.TimeCount, left + static_cast<float>(bonus), 1e-4f);
    EXPECT_EQ(q.totalModelPlayed, 1);
    EXPECT_TRUE(first->GetTransform().LocalPosition() != glm::vec3(0.0f)) << "the toy flies off";

    game.Run(1.05f);  // both exit moves: the next toy stands in its place
    ASSERT_TRUE(q.currentModel.Alive());
    EXPECT_FALSE(first.Alive());
    EXPECT_FALSE(q.currentModel == first);
    EXPECT_TRUE(q.canPop);
    EXPECT_EQ(q.side, 1);
    EXPECT_EQ(q.ModelFlip, 0);
    // The new toy started from the whole seconds saved, the fraction dropped, and ticks since.
    EXPECT_LE(q.TimeCount, static_cast<float>(keys::PlayTime.Get()));
    EXPECT_GT(q.TimeCount, static_cast<float>(keys::PlayTime.Get()) - 0.25f);
    EXPECT_EQ(Coin::Balance(), coins + 5) << "paid once per toy";
}

TEST_F(QuickPlayTest, RestartAndBackResetTheSavedTimeWhileAQuitKeepsTheRaisedOne) {
    Start();
    FinishToy();
    const int raised = keys::PlayTime.Get();
    ASSERT_GT(raised, 30);
    // A quit in the middle of a game: the next game starts with the raised time.
    game.LoadScene(kQuickPlayIndex);
    game.Frame();
    EXPECT_NEAR(Game()->TimeCount, static_cast<float>(raised), 0.05f);

    struct Case {
        const char* name;
        void (QuickPlay::*leave)();
        const char* lands;
    };
    const Case cases[] = {{"restart", &QuickPlay::Restart, kQuickPlayScene}, {"back", &QuickPlay::Back, kGalleryScene}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.LoadScene(kQuickPlayIndex);
        game.Frame();
        FinishToy();
        ASSERT_GT(keys::PlayTime.Get(), 30);
        ASSERT_GT(GlobalValues.TotalBubblePopped, 0);
        (Game()->*c.leave)();
        EXPECT_EQ(keys::PlayTime.Get(), 30);
        EXPECT_EQ(GlobalValues.TotalBubblePopped, 0);
        game.Frame(2);
        EXPECT_EQ(game.GetEngine().GetScenes().Active().name, c.lands);
    }
    game.Frame();
    EXPECT_FALSE(GlobalValues.isQuickGameStart) << "no clock outside quick play";
}

TEST_F(QuickPlayTest, SixtySecondsOfClockWithNinetyBubblesShowsSpeedOne) {
    keys::PlayTime.Set(60);
    Start();
    QuickPlay& q = *Game();
    GlobalValues.TotalBubblePopped = 90;
    game.Run(59.9f);
    ASSERT_FALSE(q.isgameover);
    game.Run(0.2f);
    ASSERT_TRUE(q.isgameover);
    EXPECT_EQ(Text(q.TimeCountText), "0.00");
    EXPECT_EQ(Text(q.SpeedToPop), "1.00");
    EXPECT_EQ(Text(q.bubblePopped), "90");
    EXPECT_EQ(Text(q.TotalModelText), "0");
    EXPECT_TRUE(IsPanelOpen(q.GameOverPnl.Get()));
    EXPECT_FALSE(q.currentModel->ActiveSelf()) << "the result panel hides the toy";
    EXPECT_FALSE(GlobalValues.isQuickGameStart);
}

TEST_F(QuickPlayTest, ResultPanelCannotBeClosedOnceTheGameIsOver) {
    keys::PlayTime.Set(2);
    Start();
    QuickPlay& q = *Game();
    game.Run(2.2f);
    ASSERT_TRUE(q.isgameover);
    GameObject& panel = *q.GameOverPnl;
    game.Run(0.5f);
    ASSERT_TRUE(game.TapObject(panel));  // the dimmed backdrop asks the panel to close
    q.closeGameOverPanel();
    game.Run(1.0f);
    EXPECT_TRUE(IsPanelOpen(&panel));
    EXPECT_FALSE(q.currentModel->ActiveSelf());
    const float stopped = q.TimeCount;
    game.Run(0.5f);
    EXPECT_EQ(q.TimeCount, stopped) << "the clock never starts again";

    ASSERT_TRUE(game.TapObject(*panel.Find("Body/RestartBtn")));
    game.Frame(2);
    EXPECT_EQ(game.GetEngine().GetScenes().Active().name, kQuickPlayScene);
    EXPECT_EQ(keys::PlayTime.Get(), 30);
}

TEST_F(QuickPlayTest, SquashEndingAfterTheClockRanOutChangesNothing) {
    keys::PlayTime.Set(1);
    Start();
    QuickPlay& q = *Game();
    const auto bubbles = Bubbles();
    game.Run(0.85f);
    ASSERT_TRUE(game.TapObject(*bubbles[0]));  // its squash ends after the clock ran out
    game.Run(0.6f);
    ASSERT_TRUE(q.isgameover);
    EXPECT_EQ(Text(q.bubblePopped), "0");
    EXPECT_EQ(GlobalValues.TotalBubblePopped, 0);
    EXPECT_EQ(q.popBubbles, 0);
}

// Closing the shop panel starts the clock only when its opening stopped a running clock.
TEST_F(QuickPlayTest, ShopPanelStopsTheClockAndRestartsOnlyWhatItStopped) {
    Start();
    QuickPlay& q = *Game();
    Coin& coin = *Coin::Instance;

    // While popping: the clock stands still, the toy cannot be popped, and both come back.
    coin.ShowShopPanel();
    game.Frame();
    const float paused = q.TimeCount;
    game.TapObject(*Bubbles()[0]);  // lands on the shop panel, which covers the toy
    game.Run(1.0f);
    EXPECT_EQ(q.TimeCount, paused);
    EXPECT_EQ(q.popBubbles, 0);
    coin.HideShopPanel();
    game.Run(0.5f);
    EXPECT_LT(q.TimeCount, paused);
    EXPECT_TRUE(GlobalValues.isQuickGameStart);

    // During the turn the clock is already stopped: a close before the turn ends keeps it so.
    PopSide();
    ASSERT_FALSE(GlobalValues.isQuickGameStart);
    coin.ShowShopPanel();
    game.Frame();
    coin.HideShopPanel();
    const float turning = q.TimeCount;
    game.Run(0.2f);
    EXPECT_FALSE(GlobalValues.isQuickGameStart);
    EXPECT_EQ(q.TimeCount, turning);
    game.Run(0.6f);
    EXPECT_TRUE(GlobalValues.isQuickGameStart) << "the turn's end starts it";

    // The back side finishing while the shop is open: the clock still waits for the close.
    auto bubbles = Bubbles();
    GameObject* last = bubbles.back();
    bubbles.pop_back();
    ASSERT_TRUE(game.SlideAcross(bubbles));
    ASSERT_TRUE(game.TapObject(*last));
    coin.ShowShopPanel();  // the last squash is still on its way
    game.Run(0.5f);
    ASSERT_EQ(q.ModelFlip, 1);
    game.Run(0.8f);  // the side's completion would start the clock
    const float waiting = q.TimeCount;
    game.Run(0.5f);
    EXPECT_EQ(q.TimeCount, waiting);
    coin.HideShopPanel();
    game.Run(0.5f);
    EXPECT_LT(q.TimeCount, waiting);
}

TEST_F(QuickPlayTest, ShopClosedOverTheResultPanelOrInAnotherSceneStartsNoClock) {
    keys::PlayTime.Set(1);
    Start();
    QuickPlay& q = *Game();
    Coin& coin = *Coin::Instance;
    game.Run(1.2f);
    ASSERT_TRUE(q.isgameover);
    coin.ShowShopPanel();
    game.Frame();
    coin.HideShopPanel();
    game.Run(0.5f);
    EXPECT_FALSE(GlobalValues.isQuickGameStart);
    EXPECT_EQ(Text(q.TimeCountText), "0.00");

    game.LoadScene(kGalleryScene);
    game.Frame();
    coin.ShowShopPanel();
    game.Frame();
    coin.HideShopPanel();
    game.Frame();
    EXPECT_FALSE(GlobalValues.isQuickGameStart);
}

TEST_F(QuickPlayTest, BackKeyClosesTheShopFirstThenLeavesForTheGallery) {
    Start();
    Coin::Instance->ShowShopPanel();
    game.Frame();
    game.PressKey(Key::Escape);
    game.Run(0.4f);
    EXPECT_FALSE(Coin::Instance->ShopPanelShown());
    EXPECT_EQ(game.GetEngine().GetScenes().Active().name, kQuickPlayScene);
    game.PressKey(Key::Escape);
    game.Frame();
    EXPECT_EQ(game.GetEngine().GetScenes().Active().name, kGalleryScene);
    EXPECT_EQ(keys::PlayTime.Get(), 30);
}

TEST_F(QuickPlayTest, ModelRotationFindsQuickPlayAndTiltsUnderADrag) {
    Start();
    QuickPlay& q = *Game();
    cameraFollow* follow = q.currentModel->GetComponent<cameraFollow>();
    ASSERT_NE(follow, nullptr);
    EXPECT_EQ(follow->gamePlayManager.Get(), &q);
    EXPECT_EQ(follow->touchfield.Get(), q.touchField.Get());
    EXPECT_FALSE(follow->gameManager.Alive());
    game.Press({60, 1500});
    for (int i = 0; i < 10; ++i) game.MoveTo({60.0f + 30.0f * static_cast<float>(i), 1500.0f});
    EXPECT_NEAR(std::abs(follow->yAxis), 5.0f, 1e-3f);
    game.Release();
}

TEST_F(QuickPlayTest, EveryThirdFinishedToyMakesTheNextEligibleForATreatment) {
    Start();
    QuickPlay& q = *Game();
    bool eligible = false;  // what the rule says, toy by toy
    for (int toy = 1; toy <= 7; ++toy) {
        SCOPED_TRACE(toy);
        const GameMode mode = q.currentModel->GetComponent<ColorList>()->gameMode;
        if (mode == GameMode::All || mode == GameMode::ColorsAndStickers) eligible = false;  // used at its set-up
        EXPECT_EQ(q.decoration.IsSkin, eligible);
        PopSide();
        game.Run(0.8f);
        PopSide();
        game.Run(0.8f);  // the completion: the exit has begun
        ASSERT_EQ(q.totalModelPlayed, toy);
        if (toy % 3 == 0) eligible = true;
        EXPECT_EQ(q.decoration.IsSkin, eligible);
        game.Run(1.05f);
        ASSERT_TRUE(q.currentModel.Alive());
    }
}

TEST_F(QuickPlayTest, EndlessPopsBeforeDoNotCountInTheResult) {
    GlobalValues.TotalBubblePopped = 57;  // left by an endless run
    Start();
    EXPECT_EQ(GlobalValues.TotalBubblePopped, 0);
}

TEST(RandomToys, NeverDrawThePackedCategoriesWhichTurnIntoCategoryOne) {
    GlobalValues = GlobalState{};
    Random random(11);
    std::vector<int> perCategory(9, 0);
    for (int i = 0; i < 9000; ++i) {
        const ToyPick toy = RandomToy(random);
        ASSERT_GE(toy.category, 0);
        ASSERT_LE(toy.category, 5);
        ASSERT_GE(toy.model, 0);
        ASSERT_LT(toy.model, GlobalValues.totalModels[static_cast<size_t>(toy.category)]);
        ++perCategory[static_cast<size_t>(toy.category)];
    }
    for (int c = 0; c <= 5; ++c) EXPECT_GT(perCategory[static_cast<size_t>(c)], 500) << c;
    EXPECT_GT(perCategory[1], 3 * perCategory[0]) << "category 1 takes the draws of 6, 7 and 8";
}

}  // namespace
}  // namespace tp
