// The endless run: 2 to 6 sides per toy, the bar that fills a step per side, the coins of the
// last side, and the look-ahead picture that names the toy that really comes next.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/core/GlobalValues.h"
#include "game/core/SavedKeys.h"
#include "game/core/SceneTable.h"
#include "game/economy/Coin.h"
#include "game/menus/ListManager.h"
#include "engine/ui/UiGroup.h"
#include "game/popping/EndLessGame.h"
#include "game/popping/EndLessPop.h"
#include "game/popping/FixedTouchField.h"
#include "game/popping/GameController.h"
#include "game/popping/Pop.h"
#include "game/popping/QuickPlay.h"
#include "game/popping/cameraFollow.h"
#include "game/popping/EndlessScene.h"
#include "game/popping/ModelSetup.h"
#include "game/popping/PoppingScene.h"
#include "game/popping/QuickPlayScene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Mesh.h"
#include "tests/support/GameHarness.h"

namespace tp {
namespace {

// The tests here drive the real endless scene through the harness: load it, slide over bubbles,
// let simulated time pass, then compare the fields of the controller with what the player should
// see. Start() has to come first, because Game() and Bubbles() read whatever scene is live at the
// moment of the call and keep nothing themselves.
class EndlessTest : public ::testing::Test {
protected:
    // GoogleTest's ASSERT macros leave a function with a plain return, so this helper has to stay
    // void.
    void Start() {
        game.LoadScene(kEndlessIndex);
        game.Frame();
        ASSERT_NE(Game(), nullptr);
        ASSERT_TRUE(Game()->currentModel.Alive()) << game.Log().Text();
    }
    // The controller sits on the main camera's object. It is looked up anew on each call, so no
    // pointer from an earlier scene is kept; without a main camera the answer is null.
    EndLessGame* Game() {
        Camera* cam = Camera::Main();
        return cam ? cam->Owner().GetComponent<EndLessGame>() : nullptr;
    }
    // A toy is two levels deep: its children are groups, and their children are the bubbles. The
    // raw pointers belong to the toy standing now, so collect them again once the next toy has
    // taken its place.
    std::vector<GameObject*> Bubbles() {
        std::vector<GameObject*> out;
        GameObject* model = Game()->currentModel.Get();
        for (size_t g = 0; g < model->ChildCount(); ++g)
            for (size_t b = 0; b < model->Child(g)->ChildCount(); ++b) out.push_back(model->Child(g)->Child(b));
        return out;
    }
    // One side: slide over every bubble, wait for the last squash and the bar's step.
    void PopSide() {
        ASSERT_TRUE(game.SlideAcross(Bubbles()));
        game.Run(0.46f + 0.27f);
    }
    // Counted from the end of PopSide(). After it the toy has turned and canPop is true again, so
    // the next slide counts.
    void WaitForTurn() { game.Run(0.55f); }
    // The sprite's name is its asset path, such as "Images/2/5", so two equal names mean the same
    // toy.
    std::string Picture(const Ref<UiImage>& image) { return image->sprite.name; }

    GameHarness game;
};

TEST_F(EndlessTest, EveryBubbleIsAnEndLessPopReportingToTheRun) {
    Start();
    EXPECT_EQ(GlobalValues.gameType, GameType::EndLess);
    for (GameObject* b : Bubbles()) {
        EXPECT_NE(b->GetComponent<EndLessPop>(), nullptr) << b->Path();
        EXPECT_EQ(b->GetComponent<Pop>(), nullptr) << b->Path();
    }
    cameraFollow* follow = Game()->currentModel->GetComponent<cameraFollow>();
    ASSERT_NE(follow, nullptr);
    EXPECT_EQ(follow->EndLessManager.Get(), Game());
    EXPECT_EQ(follow->touchfield.Get(), Game()->touchField.Get());
    // The shared total is compared with its value before the slide, so the test does not depend on
    // where the count starts.
    const int before = GlobalValues.TotalBubblePopped;
    const auto bubbles = Bubbles();
    // The finger crosses the first bubble twice. A popped bubble must not count again, so three
    // contacts give 2, not 3.
    ASSERT_TRUE(game.SlideAcross({bubbles[0], bubbles[1], bubbles[0]}));
    game.Run(0.5f);
    EXPECT_EQ(Game()->popBubbles, 2);
    EXPECT_EQ(GlobalValues.TotalBubblePopped, before + 2) << "the endless run counts into the shared total";
}

TEST_F(EndlessTest, BarStepsOnePerSideInItsColourAndIsFullExactlyAtTheLastWhichAloneIsPaid) {
    Start();
    for (int toy = 0; toy < 3; ++toy) {
        // The reference stays good over all three toys, since the controller lives on the camera
        // and only the toy is replaced.
        EndLessGame& e = *Game();
        SCOPED_TRACE(testing::Message() << "toy " << toy << " of " << e.TotalFlips << " sides");
        ASSERT_GE(e.TotalFlips, 2);
        ASSERT_LE(e.TotalFlips, 6);
        EXPECT_EQ(e.FilledImage->fillAmount, 0.0f);
        EXPECT_EQ(e.sidesText->text, "0 / " + std::to_string(e.TotalFlips));
        const int coins = Coin::Balance();
        // Kept as a Ref and not as a plain pointer, so that after the exit Alive() can tell
        // whether this toy was destroyed.
        const Ref<GameObject> model = e.currentModel;
        for (int side = 1; side <= e.TotalFlips; ++side) {
            SCOPED_TRACE(side);
            PopSide();
            // With 4 sides the bar stands at 0.25, 0.5, 0.75 and 1 after sides 1 to 4.
            EXPECT_FLOAT_EQ(e.FilledImage->fillAmount, static_cast<float>(side) / static_cast<float>(e.TotalFlips));
            // Sides count from 1 and the colours from 0, so a toy of six sides needs at least six
            // entries in ImageColors.
            EXPECT_EQ(e.FilledImage->color, e.ImageColors[static_cast<size_t>(side - 1)]);
            // Compared exactly on purpose: the bar may not look full one side early, nor stop a
            // hair short at the end.
            EXPECT_EQ(e.FilledImage->fillAmount == 1.0f, side == e.TotalFlips);
            EXPECT_EQ(Coin::Balance(), coins + (side == e.TotalFlips ? 5 : 0));
            // After the last side the toy leaves instead of turning, so there is no turn to wait
            // for.
            if (side < e.TotalFlips) {
                WaitForTurn();
                ASSERT_TRUE(e.canPop);
                // A toy starts on side 1 and each turn flips the sign: -1 after the first side, 1
                // after the second, -1 after the third.
                EXPECT_EQ(e.side, side % 2 == 0 ? 1 : -1);
            }
        }
        game.Run(0.5f + 0.25f + 1.05f);  // the completion, the pause and the two moves of the exit
        ASSERT_TRUE(e.currentModel.Alive());
        EXPECT_FALSE(model.Alive()) << "the finished toy is gone";
        ASSERT_FALSE(e.currentModel == model) << "the next toy stands in its place";
        EXPECT_EQ(e.side, 1);
        EXPECT_EQ(e.totalModelPlayed, toy + 1);
        EXPECT_EQ(e.toysText->text, std::to_string(toy + 1));
    }
}

TEST_F(EndlessTest, NextPictureIsAlwaysTheToyThatComesNext) {
    Start();
    EndLessGame& e = *Game();
    for (int toy = 0; toy < 12; ++toy) {
        SCOPED_TRACE(toy);
        // Read before completed(), because that call moves this picture on to CurrentImage and
        // draws a new one here.
        const std::string next = Picture(e.NextImage);
        // Cur_Category and Cur_Model already name the toy to come, while the toy before it still
        // stands in the scene.
        ASSERT_EQ(next, "Images/" + std::to_string(e.Cur_Category) + "/" + std::to_string(e.Cur_Model));
        e.completed();  // the exit's end: the toy goes and the next one is set up
        game.Frame();
        EXPECT_EQ(Picture(e.CurrentImage), next);
        // The toy in the scene is the one that picture shows.
        const auto tpl = Assets::Get().Load<GameObject>("Prefabs/" + next.substr(std::string("Images/").size()));
        // Cutting "Images/" off the name leaves category and number, so "Images/2/5" is looked up
        // as "Prefabs/2/5".
        ASSERT_NE(tpl, nullptr);
        EXPECT_EQ(e.currentModel->Name(), tpl->Name());
        // The count the controller waits for must match the new toy; a count left from the toy
        // before would end a side too early or never.
        EXPECT_EQ(e.totalBubble, static_cast<int>(Bubbles().size()));
    }
}

// Calls completed() directly, without popping or exit moves, so that 120 draws take only a frame
// each.
TEST_F(EndlessTest, SidesStayBetweenTwoAndSixAndNoPackedCategoryComes) {
    Start();
    EndLessGame& e = *Game();
    std::set<int> flips;
    for (int toy = 0; toy < 120; ++toy) {
        flips.insert(e.TotalFlips);
        EXPECT_LT(e.Next_Category, 6);
        EXPECT_LT(e.Cur_Category, 6);
        e.completed();
        game.Frame();
    }
    // Equality of the sets asks for two things: no count outside 2 to 6, and each of the five seen
    // at least once. If the five are equally likely, 120 draws miss a given one with a chance of
    // about 2 in a million million.
    EXPECT_EQ(flips, (std::set<int>{2, 3, 4, 5, 6}));
}

TEST_F(EndlessTest, BackKeyClosesTheShopFirstThenLeavesForTheGallery) {
    Start();
    Coin::Instance->ShowShopPanel();
    game.Frame();
    game.PressKey(Key::Escape);
    // Time for the panel to close; the second press must find it gone, or it would not reach the
    // scene.
    game.Run(0.4f);
    EXPECT_FALSE(Coin::Instance->ShopPanelShown());
    EXPECT_TRUE(GlobalValues.canPop);
    game.PressKey(Key::Escape);
    game.Frame();
    EXPECT_EQ(game.GetEngine().GetScenes().Active().name, kGalleryScene);
    // Two presses but one click sound: only one of the two steps clicks.
    EXPECT_EQ(game.PlayedCount("Sounds/clickSoundAudioClip"), 1);
}

// A toy's cameraFollow has one field per kind of controller. The test takes the first one that is
// set and asks that it sits on the main camera, so it holds for all three scenes without naming
// the kind.
TEST(ModelRotation, FindsTheControllerOfEachPoppingScene) {
    struct Case {
        const char* name;
        int scene;
    };
    const Case cases[] = {{"popping", kPoppingIndex}, {"quick play", kQuickPlayIndex}, {"endless", kEndlessIndex}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness game;
        game.LoadScene(c.scene);
        game.Frame();
        const GameObject& cam = Camera::Main()->Owner();
        std::vector<cameraFollow*> follows = game.GetEngine().GetWorld().FindComponents<cameraFollow>();
        ASSERT_EQ(follows.size(), 1u);
        const cameraFollow& f = *follows.front();
        const Object* controller = f.gameManager.Get();
        if (!controller) controller = f.gamePlayManager.Get();
        if (!controller) controller = f.EndLessManager.Get();
        ASSERT_NE(controller, nullptr);
        // The addresses are compared, so it must be the very same object and not one that merely
        // looks alike.
        EXPECT_EQ(&static_cast<const Component*>(controller)->Owner(), &cam);
        EXPECT_TRUE(f.touchfield.Alive());
    }
}

}  // namespace
}  // namespace tp

namespace tp {
namespace {

// Both entries run in one harness, so the second starts from the state in which the way back from
// the first left the game.
TEST(MiniGameList, QuickPlayAndEndlessEntriesOpenTheirScenesAndComeBack) {
    GameHarness game{ThroughHome()};
    game.LoadScene(kHomeScene);
    struct Case {
        const char* cell;
        int index;
        const char* controller;
    };
    const Case cases[] = {{"1", kQuickPlayIndex, "QuickPlay"}, {"6", kEndlessIndex, "EndLessGame"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        // Set before the gallery loads, so that the list it builds holds the mini-game cells
        // looked up below.
        GlobalValues.isMiniGame = true;
        game.LoadScene(kGalleryScene);
        game.Frame();
        ListManager& list = *ListManager::instance;
        GameObject* cell = list.ScrollerChild->FindChild(c.cell);
        ASSERT_NE(cell, nullptr);
        // Stands in for a tap: selection() acts on the cell held in current.
        list.current = Ref<GameObject>(*cell);
        list.selection();
        game.Frame(2);
        EXPECT_EQ(game.GetEngine().GetScenes().Active().buildIndex, c.index);
        const GameObject& cam = Camera::Main()->Owner();
        bool found = false;
        // The search also covers the camera's children, so the owner is checked too. Matching by
        // type name lets one loop serve both controllers.
        for (const Component* comp : cam.FindAllInChildren<Component>())
            if (&comp->Owner() == &cam && comp->TypeName() == c.controller) found = true;
        EXPECT_TRUE(found) << c.controller;
        EXPECT_FLOAT_EQ(Coin::Instance->group->alpha, 1.0f) << "every game scene shows the coins";
        game.PressKey(Key::Escape);
        game.Frame();
        EXPECT_EQ(game.GetEngine().GetScenes().Active().name, kGalleryScene);
        EXPECT_TRUE(GlobalValues.isMiniGame) << "back lands on the mini-game list";
    }
}

}  // namespace
}  // namespace tp

namespace tp {
namespace {

// Every toy the random games may draw fits between the row under the top and the figures at the
// bottom, with room for the swell of a finished side.
TEST(RandomToyFraming, EveryToyFitsBetweenTheTopRowAndTheBottomFigures) {
    struct Case {
        const char* name;
        int scene;
        float share, top, bottom;  // of the free height the toy takes; the shares kept free
    };
    const Case cases[] = {
        {"quick play", kQuickPlayIndex, kQuickPlayToyShare, kQuickPlayTopShare, kQuickPlayBottomShare},
        {"endless", kEndlessIndex, kEndlessToyShare, kEndlessTopShare, kEndlessBottomShare}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness game;
        game.LoadScene(c.scene);
        game.Frame();
        Camera& camera = *Camera::Main();
        const glm::vec2 screen = game.GetEngine().ScreenSize();
        for (int category = 0; category < 6; ++category) {
            for (int m = 0; m < GlobalValues.totalModels[static_cast<size_t>(category)]; ++m) {
                SCOPED_TRACE(testing::Message() << "toy " << category << "/" << m);
                std::shared_ptr<PackedAssetFile> none;
                const auto tpl = LoadToyTemplate({category, m}, none);
                ASSERT_NE(tpl, nullptr);
                GameObject& toy = CreateToy(*tpl);
                // Mind the order: FrameModel takes the bottom share before the top one, while the
                // rows above list top first.
                FrameModel(camera, toy, c.share, c.bottom, c.top);
                // Grown only after the framing, so the toy is placed at its normal size and the
                // test measures whether 20 percent more still fits.
                toy.GetTransform().SetLocalScale(toy.GetTransform().LocalScale() * 1.2f);  // swollen
                // The bounds start inside out, so the first point replaces both.
                glm::vec2 lo(1e9f), hi(-1e9f);
                for (const MeshRenderer* r : toy.FindAllInChildren<MeshRenderer>(true)) {
                    ASSERT_NE(r->mesh, nullptr);
                    const glm::mat4& world = r->GetTransform().LocalToWorld();
                    // Each vertex is projected by itself, which gives the true outline on the
                    // screen; the corners of a bounding box would reach further than the toy.
                    for (const glm::vec3& p : r->mesh->positions) {
                        const glm::vec3 s = camera.WorldToScreenPoint(glm::vec3(world * glm::vec4(p, 1.0f)));
                        lo = glm::min(lo, glm::vec2(s));
                        hi = glm::max(hi, glm::vec2(s));
                    }
                }
                EXPECT_GE(lo.x, 0.0f);
                EXPECT_LE(hi.x, screen.x);
                // Screen y grows upwards. On a screen 1000 high with shares of 0.2 at the bottom
                // and 0.1 at the top, the toy must lie between 200 and 900.
                EXPECT_GE(lo.y, c.bottom * screen.y) << "under the figures at the bottom";
                EXPECT_LE(hi.y, (1.0f - c.top) * screen.y) << "over the row at the top";
                // Each toy goes before the next is made, so they do not pile up in the scene.
                Destroy(toy);
                game.Frame();
            }
        }
    }
}

}  // namespace
}  // namespace tp

namespace tp {
namespace {

// A toy missing from the build leaves its scene without a toy, says so once per draw, and the
// game goes on: quick play's clock runs out, the endless run draws again.
TEST(RandomToyMissing, TheSceneGoesOnWithoutItAndBackStillWorks) {
    struct Case {
        const char* name;
        int scene;
    };
    const Case cases[] = {{"quick play", kQuickPlayIndex}, {"endless", kEndlessIndex}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness game;
        // Set before the scene loads, and shorter than the 3 seconds run below, so quick play's
        // clock ends within the test.
        keys::PlayTime.Set(2);
        // Every draw turns into category 1, of which only the first 19 toys are in the build.
        GlobalValues.AssetCreated = {0, 2, 3, 4, 5, 6, 7, 8};
        // With so many numbers to draw from, hitting one of the 19 real toys has a chance of about
        // 1 in 5000 per draw.
        GlobalValues.totalModels[1] = 100000;
        game.LoadScene(c.scene);
        game.Run(3.0f);
        EXPECT_TRUE(game.Log().Contains("could not be loaded")) << game.Log().Text();
        // The pattern follows the toy's own levels: toy, group, bubble. No match for either kind
        // means no toy was set up.
        EXPECT_EQ(game.FindAll("*/*/*:QuickPop").size() + game.FindAll("*/*/*:EndLessPop").size(), 0u);
        if (c.scene == kQuickPlayIndex) {
            const QuickPlay* q = Camera::Main()->Owner().GetComponent<QuickPlay>();
            EXPECT_TRUE(q->isgameover) << "the clock ran out all the same";
        }
        game.PressKey(Key::Escape);
        game.Frame();
        EXPECT_EQ(game.GetEngine().GetScenes().Active().name, kGalleryScene);
    }
}

}  // namespace
}  // namespace tp
