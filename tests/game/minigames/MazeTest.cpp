// The maze: levels built from their pictures, the ball rolled by swipes, pops counted after
// their press, completion and advancing, stickers, colourful levels, the rating panel, the skip
// by a rewarded video, the tutorial hand and the back key.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "content/maze/MazeSolver.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Texture.h"
#include "engine/core/Engine.h"
#include "engine/input/Key.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/platform/fake/FakePlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scenes.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/core/GlobalValues.h"
#include "game/core/SavedKeys.h"
#include "game/economy/Coin.h"
#include "game/minigames/board/MazePuzzle.h"
#include "game/minigames/board/PlayerMovement.h"
#include "game/minigames/board/SwipeManager.h"
#include "game/services/Ads.h"
#include "game/services/AdsProvider.h"
#include "game/services/Ads_Script.h"
#include "tests/support/GameHarness.h"

namespace tp {
namespace {

using maze::Roll;

// Plays the maze scene with pointer strokes and checks the ball, the bubbles, the saved keys and
// the panels. Open writes the keys, loads the scene and settles; Swipe makes a stroke and settles,
// so a roll and its pops are over before the next one. Clear feeds Swipe with the solver's rolls
// for a grid read from the same picture. Tests that time a roll call Stroke instead, because it
// does not wait for the ball to arrive. GlobalValues.canSwipe is the lock shared with the game:
// false while the ball rolls, true again when it rests.
class Maze : public ::testing::Test {
protected:
    // Opens the maze at a picture, with the shown level number and the tutorial as given.
    void Open(int picture, int shown = 1, int learning = 1) {
        // The keys are written before the load because the starting scene takes its picture,
        // number and tutorial state from them.
        keys::SelectedLevel.Set(picture);
        keys::MazePuzzlelevel.Set(shown);
        keys::islearning.Set(learning);
        game.LoadScene("MazePuzzle");
        Settle();
    }
    MazePuzzle& Controller() {
        MazePuzzle* m = MazePuzzle::instance.Get();
        EXPECT_NE(m, nullptr);
        return *m;
    }
    GameObject& Ball() {
        GameObject* b = Controller().smashBall.Get();
        EXPECT_NE(b, nullptr);
        return *b;
    }
    // The cell of the picture under the ball.
    maze::Cell BallCell() {
        const glm::vec3 p = Ball().GetTransform().Position();
        const glm::vec2 o = Controller().offset;
        // Cells are one unit wide and a cell's centre lies at cell + 0.5 - offset, which this
        // turns round. With an offset of (2.5, 3.5), a ball at (0, -2) is in cell (2, 1). Rounding
        // keeps a position such as 1.999 from being cut down to 1.
        return {static_cast<int>(std::lround(p.x + o.x - 0.5f)), static_cast<int>(std::lround(p.y + o.y - 0.5f))};
    }
    // Waits until the ball rests and nothing is left to count.
    void Settle() {
        // The wait is capped at 240 frames, so a ball that never rests ends in a failed check and
        // not in a hang. A frame runs before the first test, which gives a stroke just made the
        // chance to take the lock.
        for (int i = 0; i < 240; ++i) {
            game.Frame();
            const GameObject* b = Controller().smashBall.Get();
            if (GlobalValues.canSwipe && b && !Tweens::Current().IsTweening(*b)) break;
        }
        // A pop is counted only when its press ends, nearly half a second after contact, so a
        // resting ball alone does not mean that the count is final.
        game.Run(0.5f);
    }
    // A quick stroke: the pointer goes down, jumps `pixels` in one frame, lifts.
    void Stroke(glm::vec2 direction, float pixels = 120.0f) {
        const glm::vec2 centre{540, 960};
        game.Press(centre);
        game.MoveTo(centre + direction * pixels);
        game.Release();
    }
    void Swipe(Roll r) {
        // Pointer y grows upwards, so Up is +1. The vectors have length 1, which makes `pixels`
        // the true length of the stroke.
        const glm::vec2 d = r == Roll::Up ? glm::vec2(0, 1) : r == Roll::Down ? glm::vec2(0, -1)
                          : r == Roll::Left ? glm::vec2(-1, 0) : glm::vec2(1, 0);
        Stroke(d);
        Settle();
    }
    maze::Grid GridOf(int picture) {
        const auto t = Assets::Get().Load<Texture>("MazeTextures/" + std::to_string(picture));
        EXPECT_NE(t, nullptr);
        maze::Grid g{t->Width(), t->Height(), {}};
        g.wall.resize(static_cast<size_t>(g.width * g.height));
        for (int x = 0; x < g.width; ++x)
            for (int y = 0; y < g.height; ++y) {
                const glm::vec4 c = t->GetPixel(x, y);
                // Only exact pure red is a wall; every other colour is a cell the ball can enter.
                g.wall[g.Index({x, y})] = c == glm::vec4(1, 0, 0, 1);
            }
        return g;
    }
    // Plays the picture being shown to its end by the solver's own rolls.
    void Clear(int picture) {
        // The solver is given the grid but not the ball's place, so call this on a picture just
        // opened, before any other swipe.
        for (Roll r : maze::Walkthrough(GridOf(picture))) Swipe(r);
    }
    int Raised() {
        int n = 0;
        const GameObject* pops = Controller().popsParent.Get();
        // The name is the state: a bubble is renamed "Pop" on contact, and until then it carries a
        // number.
        for (size_t i = 0; i < pops->ChildCount(); ++i) n += pops->Child(i)->Name() != "Pop";
        return n;
    }

    GameHarness game;
};

// --- Building ------------------------------------------------------------------------------------

TEST_F(Maze, ThePictureBecomesWallsAndBubblesNamedByTheirCellRowZeroAtTheBottom) {
    Open(1);
    MazePuzzle& m = Controller();
    GameObject& walls = *m.hurdlesParent.Get();
    GameObject& pops = *m.popsParent.Get();
    // Picture 1 is 5 cells wide and 7 high: 25 walls and 10 bubbles make up all 35.
    EXPECT_EQ(walls.ChildCount(), 25u);
    ASSERT_EQ(pops.ChildCount(), 10u);
    // Column 2 from the bottom first: cell (2, 1) is the first bubble, name 1 + 2 * 5.
    EXPECT_EQ(walls.Child(0)->Name(), "0");
    // This is cell (0, 0): 0 + 0.5 - 2.5 = -2 across and 0 + 0.5 - 3.5 = -3 up.
    const glm::vec3 wall = walls.Child(0)->GetTransform().Position();
    EXPECT_FLOAT_EQ(wall.x, -2.0f);
    EXPECT_FLOAT_EQ(wall.y, -3.0f);
    EXPECT_FLOAT_EQ(wall.z, MazePuzzle::kWallDepth);
    // A name is y + x * 5, so the second bubble, in cell (2, 2), is 2 + 2 * 5 = 12. The first one
    // can't be checked by name, as the arriving ball has already made it "Pop".
    EXPECT_EQ(pops.Child(1)->Name(), "12");
    const glm::vec3 first = pops.Child(0)->GetTransform().Position();
    EXPECT_FLOAT_EQ(first.x, 0.0f);
    EXPECT_FLOAT_EQ(first.y, -2.0f);
    EXPECT_FLOAT_EQ(first.z, MazePuzzle::kBubbleDepth);
    EXPECT_FLOAT_EQ(game.GetEngine().GetWorld().FindRoot("Main Camera")->GetComponent<Camera>()->fieldOfView, 50.0f);
}

TEST_F(Maze, TheBallArrivesOnTheFirstBubbleAndPopsIt) {
    Open(1);
    EXPECT_EQ(Ball().Name(), "Smash Ball");
    EXPECT_EQ(BallCell(), (maze::Cell{2, 1}));
    EXPECT_EQ(Controller().popsParent->Child(0)->Name(), "Pop");
    // The bubble under the arriving ball counts, so the count of a settled level starts at 1 and
    // not at 0.
    EXPECT_EQ(Controller().totalBubbles, 1);
    EXPECT_EQ(game.PlayedCount("Sounds/MazePopAudioClip"), 1);
}

TEST_F(Maze, TheSceneStartsWithTheMoveLockReleased) {
    GlobalValues.canSwipe = false;  // a scene left while the ball rolled
    Open(1);
    // The swipe is the proof: with the lock still held the ball would stay in (2, 1).
    Swipe(Roll::Up);
    EXPECT_EQ(BallCell(), (maze::Cell{2, 5}));
}

// --- Swipes --------------------------------------------------------------------------------------

TEST_F(Maze, ASlowDragNeverMovesTheBall) {
    Open(1);
    game.Press({540, 960});
    // Each move covers 14 px, while Stroke covers 120 px in one. The distance per frame decides,
    // so even a long total must not start a roll.
    for (int i = 1; i <= 40; ++i) game.MoveTo({540, 960 + 14.0f * static_cast<float>(i)});  // 560 px in all
    game.Release();
    Settle();
    EXPECT_EQ(BallCell(), (maze::Cell{2, 1}));
}

TEST_F(Maze, EachStrokeRollsToTheCellInFrontOfTheNextWall) {
    struct Case {
        Roll roll;
        maze::Cell to;
    };
    // The open cells are columns 2 and 3, rows 1 to 5, so these four rolls go once round and end
    // where the ball started. Each case relies on the place where the one before it stopped.
    const Case cases[] = {{Roll::Right, {3, 1}}, {Roll::Up, {3, 5}}, {Roll::Left, {2, 5}}, {Roll::Down, {2, 1}}};
    Open(1);
    for (const Case& c : cases) {
        Swipe(c.roll);
        EXPECT_EQ(BallCell(), c.to) << "after roll " << static_cast<int>(c.roll);
    }
}

TEST_F(Maze, TheBallRollsAtSeventeenUnitsASecond) {
    Open(1);
    Stroke({0, 1});
    int frames = 0;
    // The lock may not be taken yet when the stroke returns, so one frame is forced before a free
    // lock counts as arrival. The limit of 120 frames stops the loop if the lock is never
    // released.
    while (!GlobalValues.canSwipe || frames == 0) {
        game.Frame();
        if (++frames > 120) break;
    }
    // Four cells up: 4 / 17 s, give or take the frame the roll starts and ends in.
    EXPECT_NEAR(frames / 60.0f, 4.0f / 17.0f, 2.5f / 60.0f);
    EXPECT_EQ(BallCell(), (maze::Cell{2, 5}));
}

TEST_F(Maze, ASwipeIntoAnAdjacentWallDoesNothingAndThatWayStaysIgnoredUntilTheBallMoves) {
    Open(1);
    PlayerMovement& mover = *Ball().GetComponent<PlayerMovement>();
    const glm::vec3 before = Ball().GetTransform().Position();
    Swipe(Roll::Left);
    EXPECT_EQ(Ball().GetTransform().Position(), before);
    // The refused direction is remembered on the mover, while the shared lock stays free: no roll
    // has begun, so no arrival would come to release it.
    EXPECT_FALSE(mover.validMove.left);
    EXPECT_TRUE(GlobalValues.canSwipe);
    Swipe(Roll::Up);
    EXPECT_TRUE(mover.validMove.left) << "the record is cleared when the ball arrives";
}

TEST_F(Maze, ASwipeWithNoWallOnItsRayDoesNothing) {
    Open(1);
    // Take away the wall above the ball's column: nothing stops a roll upwards any more.
    GameObject* top = Controller().hurdlesParent->FindChild(std::to_string(6 + 2 * 5));
    // The name is 6 + 2 * 5 = 16. Cell (3, 1) gives 16 as well, but it is a bubble, so searching
    // only among the walls finds the right object.
    ASSERT_NE(top, nullptr);
    Destroy(*top);
    // A frame passes before the swipe, so that its ray is cast in a world without that wall.
    game.Frame();
    Swipe(Roll::Up);
    EXPECT_EQ(BallCell(), (maze::Cell{2, 1}));
    EXPECT_TRUE(GlobalValues.canSwipe);
}

TEST_F(Maze, EveryRaisedBubbleCrossedPopsTheDestinationToo) {
    Open(1);
    Swipe(Roll::Up);
    const GameObject& pops = *Controller().popsParent.Get();
    // Bubbles are built column by column, so children 0 to 4 are column 2 and 5 to 9 are column 3.
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(pops.Child(i)->Name(), "Pop") << "column 2, bubble " << i;
    for (size_t i = 5; i < 10; ++i) EXPECT_NE(pops.Child(i)->Name(), "Pop");
    // One sound is from the arrival on the first bubble and four are from the cells crossed.
    EXPECT_EQ(game.PlayedCount("Sounds/MazePopAudioClip"), 5);
    // Rolling back over popped bubbles pops nothing again.
    Swipe(Roll::Down);
    EXPECT_EQ(game.PlayedCount("Sounds/MazePopAudioClip"), 5);
    EXPECT_EQ(Controller().totalBubbles, 5);
}

TEST_F(Maze, APopCountsWhenItsPressEndsAboutHalfASecondAfterContact) {
    Open(1);
    Stroke({0, 1});
    // Child 4 is cell (2, 5), the last one the ball reaches, so its press is also the last to end.
    GameObject& top = *Controller().popsParent->Child(4);
    int frames = 0;
    while (top.Name() != "Pop" && frames++ < 120) game.Frame();
    ASSERT_EQ(top.Name(), "Pop");
    // The earlier bubbles of the column may still be in their press too, so the check is below 5
    // and not equal to 4.
    EXPECT_LT(Controller().totalBubbles, 5);
    // The renaming marks the contact. The count must still be short after 0.40 s and complete
    // after 0.48 s, which pins the length of the press between the two.
    game.Run(0.40f);
    EXPECT_LT(Controller().totalBubbles, 5);
    game.Run(0.08f);
    EXPECT_EQ(Controller().totalBubbles, 5);
}

// The simpler mover: its own lock, a higher threshold, 12 units a second, and a roll even of no length.
TEST_F(Maze, TheSimpleSwipeMoverRollsSlowerAfterAStrongerStrokeAndAlwaysArrives) {
    Open(1);
    // Both movers react to the same strokes, so the ball's own is switched off to leave the shared
    // lock untouched.
    Ball().GetComponent<PlayerMovement>()->SetEnabled(false);
    GameObject& mover = game.GetEngine().GetWorld().CreateRoot("Mover");
    // This is the place of cell (2, 1), at the depth of the walls: a wall is directly to the left
    // and four free cells lie above.
    mover.GetTransform().SetPosition({0, -2, MazePuzzle::kWallDepth});
    mover.AddChild("0");
    mover.AddChild("1");
    GameObject& effects = mover.AddChild("Effects");
    // The effects and their child both start inactive, so finding them active later shows that the
    // roll switched them on.
    effects.AddChild("Spark").SetActive(false);
    effects.SetActive(false);
    SwipeManager& swipe = mover.AddComponent<SwipeManager>();
    // The shift turns the layer number into a mask with that one bit set, so only the walls' layer
    // is in it.
    swipe.blockMask = 1u << MazePuzzle::kWallLayer;
    game.Frame();

    Stroke({0, 1}, 20.0f);  // past the ball's threshold, short of this one's
    game.Run(0.5f);
    EXPECT_FLOAT_EQ(mover.GetTransform().Position().y, -2.0f);

    Stroke({-1, 0}, 40.0f);  // into the wall beside it: a roll of no length, effects and all
    game.Run(0.2f);
    EXPECT_FLOAT_EQ(mover.GetTransform().Position().x, 0.0f);
    EXPECT_TRUE(effects.ActiveSelf());
    EXPECT_TRUE(effects.Child(0)->ActiveSelf());
    EXPECT_TRUE(swipe.canSwipe);

    game.Press({540, 960});
    game.MoveTo({540, 1000});
    int frames = 0;
    // No frame is forced here: the move itself must have taken the lock, or the loop ends at 0
    // frames and the timing check fails. Four units at 12 a second are 20 frames.
    while (!swipe.canSwipe && frames < 120) {
        game.Frame();
        ++frames;
    }
    game.Release();
    EXPECT_NEAR(frames / 60.0f, 4.0f / 12.0f, 2.5f / 60.0f);
    EXPECT_FLOAT_EQ(mover.GetTransform().Position().y, 2.0f);
    EXPECT_TRUE(GlobalValues.canSwipe) << "the shared lock is the ball's alone";
}

// --- Completion ----------------------------------------------------------------------------------

TEST_F(Maze, AClearedLevelPaysFiveCoinsAndTheNextIsBuiltInPlace) {
    // The tutorial starts as not learned, so that the 1 read after completion can only come from
    // clearing the level.
    Open(1, 1, 0);
    const int coins = Coin::Balance();
    // Together with the arrival these rolls pop 1 + 4 + 1 + 4 = 10 bubbles, which is the whole
    // picture.
    Swipe(Roll::Up);
    Swipe(Roll::Right);
    Swipe(Roll::Down);
    EXPECT_EQ(Coin::Balance(), coins + 5);
    EXPECT_EQ(game.PlayedCount("Sounds/completionSource"), 1);
    EXPECT_FALSE(Ball().GetComponent<PlayerMovement>()->Enabled()) << "the ball rests while the level celebrates";
    EXPECT_EQ(keys::SelectedLevel.Get(), 1) << "saved only when the next level is built";
    game.Run(2.6f);
    EXPECT_EQ(keys::SelectedLevel.Get(), 2);
    EXPECT_EQ(keys::MazePuzzlelevel.Get(), 2);
    EXPECT_EQ(keys::islearning.Get(), 1);
    EXPECT_EQ(Controller().level, 2);
    EXPECT_EQ(Controller().currentLevel->text, "2");
    EXPECT_EQ(Controller().nextLevel->text, "3");
    // The scene is not loaded again, so the old ball and level have to be gone once the new ones
    // are built.
    EXPECT_EQ(game.FindAll("Smash Ball").size(), 1u);
    EXPECT_EQ(game.FindAll("Level").size(), 1u);
    Settle();
    EXPECT_EQ(Controller().totalBubbles, 1) << "the new ball pops its first bubble, and only that";
    EXPECT_EQ(Coin::Balance(), coins + 5);
}

TEST_F(Maze, Picture305ClearedStoresZeroAndPicture1IsPlayedNextWhileTheNumberCountsOn) {
    Open(305, 612);
    Clear(305);
    game.Run(2.6f);
    // The picture and the shown number are separate counters: the picture wraps from 305 to a
    // stored 0, which is played as 1, while the number goes on from 612 to 613.
    EXPECT_EQ(keys::SelectedLevel.Get(), 0);
    EXPECT_EQ(keys::MazePuzzlelevel.Get(), 613);
    EXPECT_EQ(Controller().level, 1);
    EXPECT_EQ(Controller().texture2D->Width(), 5);
    EXPECT_EQ(Controller().currentLevel->text, "613");
}

TEST_F(Maze, AStickerLevelHidesItsStickerOffTheStartAndShowsItOnEveryRaisedBubble) {
    Open(7);
    MazePuzzle& m = Controller();
    ASSERT_TRUE(m.hasSticker);
    const GameObject& pops = *m.popsParent.Get();
    // The first bubble is popped by the arriving ball, so a sticker there would be found before
    // the first swipe.
    EXPECT_NE(pops.Child(0)->Tag(), "Sticker");
    int tagged = 0;
    for (size_t i = 0; i < pops.ChildCount(); ++i) tagged += pops.Child(i)->Tag() == "Sticker";
    EXPECT_EQ(tagged, 1);
    const auto picture = Assets::Get().Load<Texture>("Stickers/" + std::to_string(m.selectedSticker));
    auto dome = [&](size_t i) { return pops.Child(i)->Child(1)->GetComponent<MeshRenderer>()->GetMaterial(); };
    // The walk stops as soon as the sticker is popped, because playing on to the end would leave
    // no raised bubble to look at.
    for (Roll r : maze::Walkthrough(GridOf(7))) {
        Swipe(r);
        bool stickerPopped = false;
        for (size_t i = 0; i < pops.ChildCount(); ++i)
            stickerPopped = stickerPopped || (pops.Child(i)->Tag() == "Sticker" && pops.Child(i)->Name() == "Pop");
        if (stickerPopped) break;
    }
    ASSERT_GT(Raised(), 0) << "the walk should leave bubbles raised after the sticker";
    for (size_t i = 0; i < pops.ChildCount(); ++i) {
        if (pops.Child(i)->Name() == "Pop") {
            // The sticker's own bubble is among the popped ones, so it does not show the picture
            // either.
            EXPECT_NE(dome(i)->MainTexture(), picture) << "popped bubble " << i;
        } else {
            EXPECT_EQ(dome(i)->MainTexture(), picture) << "raised bubble " << i;
        }
    }
}

TEST_F(Maze, AColourfulLevelEnteredByClearingThePreviousOneIsColourfulAndTheNextIsNot) {
    // Picture 30 is reached by clearing 29, so the flag is checked on the path that builds the
    // next level in place.
    Open(29);
    EXPECT_FALSE(Controller().hasColorFulTexture);
    Clear(29);
    game.Run(2.6f);
    MazePuzzle& m = Controller();
    ASSERT_EQ(m.level, 30);
    EXPECT_TRUE(m.hasColorFulTexture);
    // Each bubble is named one above the material of its colour; a pure colour decides it.
    const GameObject& pops = *m.popsParent.Get();
    const auto& t = *m.texture2D;
    // k counts the cells that are not walls, in the column order in which the bubbles were built,
    // so it is also the child index.
    size_t k = 0;
    int lastIndex = -1;
    for (int x = 0; x < t.Width(); ++x)
        for (int y = 0; y < t.Height(); ++y) {
            const glm::vec4 c = t.GetPixel(x, y);
            if (c == glm::vec4(1, 0, 0, 1)) continue;
            // Any colour other than these four leaves lastIndex as it was, so such a cell expects
            // the colour of the last pure one before it. Pure green gives index 1 and the name
            // "2", pure blue index 5 and the name "6".
            if (c == glm::vec4(0, 1, 0, 1)) lastIndex = 1;
            if (c == glm::vec4(0, 0, 1, 1)) lastIndex = 5;
            if (c == glm::vec4(0, 1, 1, 1)) lastIndex = 3;
            if (c == glm::vec4(1, 0, 1, 1)) lastIndex = 0;
            // Bubble 0 is already named "Pop", and before the first pure colour there is nothing
            // to compare with.
            if (k > 0 && lastIndex >= 0) {
                EXPECT_EQ(pops.Child(k)->Name(), std::to_string(lastIndex + 1)) << x << "," << y;
            }
            ++k;
        }
    Clear(30);
    game.Run(2.6f);
    EXPECT_EQ(Controller().level, 31);
    EXPECT_FALSE(Controller().hasColorFulTexture);
    EXPECT_EQ(Controller().popsParent->Child(1)->Name().find_first_not_of("0123456789"), std::string::npos);
}

TEST_F(Maze, TheLooksButtonCyclesNineLooksThenTheLevelsOwnOnTheRaisedBubblesOnly) {
    Open(1);
    MazePuzzle& m = Controller();
    const GameObject& pops = *m.popsParent.Get();
    auto material = [&](size_t bubble, size_t part) {
        return pops.Child(bubble)->Child(part)->GetComponent<MeshRenderer>()->GetMaterial();
    };
    // Bubble 0 was popped on arrival and bubble 1 is still raised, so the two stand for the popped
    // and the raised ones below.
    const auto popped = material(0, 1);
    const auto ownBase = material(1, 0), ownPop = material(1, 1);
    for (int look = 0; look < 9; ++look) {
        m.AssignShaders();
        const auto expected = Assets::Get().Load<Material>("MazeMaterials/Colorful/" + std::to_string(look));
        ASSERT_NE(expected, nullptr);
        for (size_t part = 0; part < 3; ++part) EXPECT_EQ(material(1, part), expected) << "look " << look;
        EXPECT_EQ(material(0, 1), popped) << "a popped bubble keeps its look";
    }
    // The tenth press comes after looks 0 to 8: it puts the level's own materials back and returns
    // the counter to 0.
    m.AssignShaders();
    EXPECT_EQ(material(1, 0), ownBase);
    EXPECT_EQ(material(1, 1), ownPop);
    EXPECT_EQ(m.Shader_ID, 0);
}

// --- Rating panel --------------------------------------------------------------------------------

TEST_F(Maze, TheRatingPanelFollowsItsRules) {
    struct Case {
        int picture;
        int isRate;
        bool refusedThisRun;
        bool opens;
    };
    // Only the first row opens the panel. The others are stopped by a rating already given, by
    // picture 6, and by a refusal earlier in this run.
    const Case cases[] = {{5, 0, false, true}, {5, 1, false, false}, {6, 0, false, false}, {10, 0, true, false}};
    for (const Case& c : cases) {
        GlobalValues.shouldShowRatePanel = !c.refusedThisRun;
        keys::isRate.Set(c.isRate);
        Open(c.picture);
        Clear(c.picture);
        game.Run(2.6f);
        EXPECT_EQ(Controller().rateUsPanel->ActiveSelf(), c.opens) << "picture " << c.picture;
    }
    // The last row leaves a refusal in the shared values, so it is taken back here.
    GlobalValues.shouldShowRatePanel = true;
}

TEST_F(Maze, LaterRefusesForTheRunAndRateIsRememberedForGood) {
    keys::isRate.Set(0);
    Open(5);
    Clear(5);
    game.Run(2.6f);
    ASSERT_TRUE(Controller().rateUsPanel->ActiveSelf());
    Controller().noRate();
    game.Run(0.5f);
    EXPECT_FALSE(Controller().rateUsPanel->ActiveSelf());
    EXPECT_FALSE(GlobalValues.shouldShowRatePanel);
    EXPECT_EQ(keys::isRate.Get(), 0);
    // Setting the flag again stands for a new run of the game: a refusal is held in memory only,
    // while a rating is saved.
    GlobalValues.shouldShowRatePanel = true;
    Open(10);
    Clear(10);
    game.Run(2.6f);
    Controller().yesRate();
    game.Run(0.5f);
    EXPECT_EQ(keys::isRate.Get(), 1);
    EXPECT_FALSE(Controller().rateUsPanel->ActiveSelf());
}

// --- Skipping ------------------------------------------------------------------------------------

TEST_F(Maze, WithoutAVideoTheSkipShowsItsToastAndTheLevelStays) {
    Open(3, 3);
    // This test adds no ads starter, unlike the two after it, so there is no video to show.
    Controller().watchAdToSkipLevel();
    game.Frame();
    GameObject* toast = game.Find("Canvas/Toast");
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->FindInChildren<UiText>()->text, "Ads not available");
    EXPECT_FLOAT_EQ(toast->GetComponent<UiGroup>()->alpha, 1.0f);
    game.Run(1.6f);
    EXPECT_FLOAT_EQ(toast->GetComponent<UiGroup>()->alpha, 0.0f);
    EXPECT_EQ(keys::SelectedLevel.Get(), 3);
}

TEST_F(Maze, ASkipPressedTwiceBeforeTheVideoEndsSkipsOneLevel) {
    AddAdsStarter(game.GetEngine().GetWorld().CreateRoot("Starter"));
    game.Frame(2);
    // The second press finds the video showing and shows the interstitial instead.
    game.Platform().ads.ShowScript(AdKind::RewardedVideo).delay = 1.0f;
    game.Platform().ads.ShowScript(AdKind::RewardedInterstitial).delay = 1.0f;
    Open(3, 3);
    Controller().watchAdToSkipLevel();
    game.Frame();
    Controller().watchAdToSkipLevel();
    // Two listeners would both answer the one finished video and move the level from 3 to 5.
    EXPECT_EQ(AdsProvider::VideoDone.Count(), 1u) << "the maze listens once";
    game.Run(1.5f);
    Settle();
    EXPECT_EQ(keys::SelectedLevel.Get(), 4);
    EXPECT_EQ(keys::MazePuzzlelevel.Get(), 4);
    EXPECT_EQ(Controller().level, 4);
    game.Run(2.0f);  // whatever the second press showed has answered by now
    EXPECT_EQ(keys::SelectedLevel.Get(), 4);
}

TEST_F(Maze, AVideoClosedEarlyChangesNothing) {
    AddAdsStarter(game.GetEngine().GetWorld().CreateRoot("Starter"));
    game.Frame(2);
    // A cancelled video ends without its reward, so the skip must not happen.
    game.Platform().ads.ShowScript(AdKind::RewardedVideo).outcome = FakeOutcome::Cancel;
    Open(3, 3);
    Controller().watchAdToSkipLevel();
    game.Run(0.5f);
    EXPECT_EQ(keys::SelectedLevel.Get(), 3);
    EXPECT_EQ(Controller().level, 3);
}

TEST_F(Maze, TheTitleGivesWayToTheProgressBarAndTheSkipControlSlidesInAfterThreeSeconds) {
    keys::islearning.Set(1);
    // The scene is loaded without Open, whose Settle would use up part of the time measured below.
    game.LoadScene("MazePuzzle");
    MazePuzzle& m = Controller();
    GameObject& title = *m.TitleImage.Get();
    GameObject& bar = *m.Progress_Bar.Get();
    GameObject& skip = *m.skipLevelAd.Get();
    const float home = 250.0f;  // the skip control's place in the bottom row
    game.Frame();
    EXPECT_TRUE(title.ActiveSelf());
    EXPECT_FALSE(bar.ActiveSelf());
    EXPECT_GT(skip.GetComponent<UiRect>()->offset.x, 1000.0f) << "waiting off the screen at the right";
    game.Run(1.0f);
    // The title is caught while it is still shrinking, hence the wide tolerance; 0.6 s later it is
    // gone.
    EXPECT_NEAR(title.GetTransform().LocalScale().x, 0.25f, 0.05f);
    game.Run(0.6f);
    EXPECT_FALSE(title.ActiveSelf());
    EXPECT_TRUE(bar.ActiveSelf());
    game.Run(1.3f);  // 2.9 s: the control has not begun to move
    EXPECT_GT(skip.GetComponent<UiRect>()->offset.x, 1000.0f);
    // About 3.9 s after the start the slide is over, so the place is compared exactly.
    game.Run(1.0f);
    EXPECT_FLOAT_EQ(skip.GetComponent<UiRect>()->offset.x, home);
    game.Run(1.0f);
    EXPECT_NEAR(bar.GetTransform().LocalScale().x, 1.0f, 0.05f);
}

// --- Tutorial and keys ---------------------------------------------------------------------------

TEST_F(Maze, TheHandShowsTheUpwardStrokeUntilTheBallGoesUpAndNeverAfterTheFirstClearedLevel) {
    Open(1, 1, 0);
    GameObject* hand = Controller().hand.Get();
    ASSERT_NE(hand, nullptr);
    // The start value lies far below the stroke, so a hand that is never shown fails the check.
    float highest = -10.0f;
    for (int i = 0; i < 180; ++i) {
        game.Frame();
        // The height counts only while the hand is visible, and the maximum over 180 frames, or 3
        // s, finds the top of its stroke.
        if (hand->ActiveSelf()) highest = std::max(highest, hand->GetTransform().Position().y);
    }
    EXPECT_NEAR(highest, 2.0f, 0.1f) << "it strokes upwards from beside the ball";
    Swipe(Roll::Up);
    EXPECT_EQ(Controller().hand.Get(), nullptr);

    // With the tutorial learned the hand still exists but stays hidden, whereas the upward roll
    // above removed it altogether.
    Open(1, 5, 1);
    game.Run(2.0f);
    ASSERT_NE(Controller().hand.Get(), nullptr);
    EXPECT_FALSE(Controller().hand->ActiveSelf());
}

TEST_F(Maze, EscapeClosesTheShopFirstThenLeavesForTheGallery) {
    Open(1);
    Coin::Instance->ShowShopPanel();
    game.Run(0.5f);
    // The open shop uses up this press, so the scene stays; only the next one reaches the maze.
    game.PressKey(Key::Escape);
    game.Run(0.5f);
    EXPECT_FALSE(Coin::Instance->ShopPanelShown());
    EXPECT_EQ(game.GetEngine().GetScenes().Active().name, "MazePuzzle");
    game.PressKey(Key::Escape);
    game.Frame(2);
    EXPECT_EQ(game.GetEngine().GetScenes().Active().name, "Gallery");
}

}  // namespace
}  // namespace tp
