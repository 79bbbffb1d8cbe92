// The step game: the track a level builds, the rule of each kind of step, the camera's gate on
// the next step, the finish line with its coins and end models, leaving half-way, the rating.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/input/Key.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Text3D.h"
#include "engine/scene/Scenes.h"
#include "engine/store/SavedSettings.h"
#include "game/core/GlobalValues.h"
#include "game/core/SceneTable.h"
#include "game/economy/Coin.h"
#include "game/minigames/board/StepGameManager.h"
#include "game/minigames/board/StepScene.h"
#include "engine/render/LineRenderer.h"
#include "game/minigames/board/popIt.h"
#include "game/minigames/board/collision.h"
#include "game/minigames/board/LineRenderAnim.h"
#include "game/menus/ListManager.h"
#include "engine/ui/UiScroll.h"
#include "tests/support/GameHarness.h"

namespace tp {
namespace {

// Plays the step game in a loaded scene and checks the result through the manager, the globals and
// the saved settings. Open saves the step count, loads the scene and may swap the step templates
// before it runs the first frame, because that frame builds the track. The tests then tap or slide
// over bubbles, let game time pass for the camera or an animation, and read back what changed.
// GlobalValues is shared with the game and outlives a scene, so it is reset before each test and
// again where one test opens several levels. Steps are numbered from 1, the units and bubbles
// inside them from 0.
class StepGameTest : public ::testing::Test {
protected:
    void SetUp() override { GlobalValues = GlobalState{}; }

    // Loads the scene; `only`, when given, is the one template every regular step is made from.
    void Open(const std::string& only = "", int steps = 3) {
        // The track takes its length from this saved value, so it has to be in the store before
        // the scene is loaded.
        game.Store().SetInt("spwanlimit", steps);
        game.LoadScene(kStepIndex);
        ASSERT_TRUE(Gm()) << game.Log().Text();
        // The swap has to fall between the load and the first frame. A list replaced after that
        // frame would change nothing, since the steps would already have been made from the old
        // one.
        if (!only.empty()) {
            auto tpl = Assets::Get().Load<GameObject>("PopitStep/" + only);
            ASSERT_TRUE(tpl) << only;
            // With a single entry, whichever one the builder picks is the wanted template. Special
            // steps do not come from this list, so a long track still has them at steps 7, 13 and
            // so on.
            Gm()->Obstacle = {tpl};
        }
        game.Frame();  // the first frame: the track is built
        // The finish line is not counted here: it hangs elsewhere and is reached through the
        // manager's own reference.
        ASSERT_EQ(Steps().ChildCount(), static_cast<size_t>(steps));
    }
    // Looked up afresh on each call, because loading a scene replaces the manager. A pointer kept
    // from before a reload would belong to the old scene.
    GameManager* Gm() { return GameManager::instance.Get(); }
    GameObject& Steps() { return *Gm()->obstacleParent.Get(); }
    // Step numbers start at 1 as in the game's counter, child indexes at 0, so Step(3) is child 2.
    GameObject& Step(int number) { return *Steps().Child(static_cast<size_t>(number - 1)); }
    GameObject& Holder(int number) { return *Step(number).Child(0); }
    // The bubble is the second child of its unit, a fixed place that the template test near the
    // end also checks.
    GameObject& Bubble(int step, int unit) { return *Holder(step).Child(static_cast<size_t>(unit))->Child(1); }
    GameObject& Bubble(GameObject& holder, int unit) { return *holder.Child(static_cast<size_t>(unit))->Child(1); }
    std::vector<GameObject*> Bubbles(int step) {
        std::vector<GameObject*> out;
        // Counts units rather than children, because a holder can carry an extra child that is no
        // bubble, such as the pointing hand of Obstacle/3.
        for (int u = 0; u < UnitCount(Holder(step)); ++u) out.push_back(&Bubble(step, u));
        return out;
    }
    // A popped bubble is recognised by its switched-off collider, not by its shape. An object
    // without a BoxCollider counts as not popped.
    static bool Popped(GameObject& bubble) {
        const BoxCollider* box = bubble.GetComponent<BoxCollider>();
        return box && !box->Enabled();
    }
    int PoppedCount(int step) {
        int n = 0;
        for (GameObject* b : Bubbles(step)) n += Popped(*b) ? 1 : 0;
        return n;
    }
    // A failed ASSERT inside a helper returns from the helper alone, so the test that called it
    // runs on after the failure is recorded.
    void Tap(GameObject& object) { ASSERT_TRUE(game.TapObject(object)) << object.Path(); }
    void ClearStep(int step) {
        ASSERT_TRUE(game.SlideAcross(Bubbles(step)));
        // The glide is over by 1.1 s, as the camera test below shows. Without this wait the next
        // step would still ignore its touches.
        game.Run(1.2f);  // the camera glides on
    }

    GameHarness game;
};

// ---------------------------------------------------------------------------------------------
// The track
// ---------------------------------------------------------------------------------------------

TEST_F(StepGameTest, SpecialStepsComeOnlyAtEverySixthAndStepsAreLaidOneBehindTheOther) {
    const char* const specialUnits[] = {"special", "tap", "squeeze"};
    // With 3 or 6 steps no index reaches 6, so no step is special. With 13 steps the indexes 6 and
    // 12 qualify, which are steps 7 and 13. Index 0 also divides by six and has to be excluded by
    // hand.
    for (int steps : {3, 6, 13}) {
        GlobalValues = GlobalState{};
        Open("", steps);
        for (int i = 0; i < steps; ++i) {
            GameObject& step = *Steps().Child(static_cast<size_t>(i));
            EXPECT_EQ(step.Name(), std::to_string(i + 1));
            // The first step already lies one spacing away from the origin, not at zero.
            EXPECT_FLOAT_EQ(step.GetTransform().Position().z, GameManager::kStepSpacing * static_cast<float>(i + 1));
            const std::string unit = step.Child(0)->Child(0)->Name();
            const bool special = std::find(std::begin(specialUnits), std::end(specialUnits), unit) != std::end(specialUnits);
            EXPECT_EQ(special, i != 0 && i % 6 == 0) << "step " << i + 1 << " of " << steps << " has units " << unit;
            // Once the track is built, a holder's name is its unit count written as text. Anything
            // that changes the number of units has to keep the name in step.
            EXPECT_EQ(step.Child(0)->Name(), std::to_string(UnitCount(*step.Child(0))));
        }
    }
}

TEST_F(StepGameTest, AHandPointerIsNoBubbleAndNeedsNoPop) {
    Open("Obstacle/3");  // the tree with its pointing hand
    GameObject& holder = Holder(1);
    ASSERT_EQ(holder.Child(holder.ChildCount() - 1)->Name(), "hand");
    // The count in the name leaves out the hand, which is the last child. If it were included, the
    // step would wait for a pop that cannot happen.
    EXPECT_EQ(holder.Name(), std::to_string(holder.ChildCount() - 1));
    ClearStep(1);
    // One finished step and a counter of 2 show that the level moved on with the hand left
    // untouched.
    EXPECT_EQ(GlobalValues.reachingEnd, 1);
    EXPECT_EQ(GlobalValues.counter, 2);
}

TEST_F(StepGameTest, LaterStepsIgnoreTouchesUntilTheCameraHasArrived) {
    Open("Obstacle/1");
    Tap(Bubble(2, 0));
    EXPECT_EQ(PoppedCount(2), 0) << "step 2 while the camera is on step 1";
    ASSERT_TRUE(game.SlideAcross(Bubbles(1)));
    EXPECT_EQ(PoppedCount(1), 9);
    // A finished step is counted at once, before the camera sets off. The gate on the next step is
    // therefore the glide, not this count.
    EXPECT_EQ(GlobalValues.reachingEnd, 1);
    game.Run(0.5f);
    Tap(Bubble(2, 1));
    EXPECT_EQ(PoppedCount(2), 0) << "step 2 while the camera moves";
    // Together with the 0.5 s above this makes 1.1 s since the last pop, enough for the camera to
    // arrive.
    game.Run(0.6f);
    EXPECT_EQ(GlobalValues.counter, 2);
    EXPECT_NEAR(Gm()->CameraPos->GetTransform().Position().z, 70.0f, 0.01f);
    // The same bubble that was refused during the glide is tapped again, so the camera's arrival
    // is the only thing that differs.
    Tap(Bubble(2, 1));
    EXPECT_EQ(PoppedCount(2), 1);
    // The count is 1 and not 10: the nine pops of step 1 were cleared when the game moved on.
    EXPECT_EQ(GlobalValues.Childcounter, 1);
}

// ---------------------------------------------------------------------------------------------
// Kinds of step
// ---------------------------------------------------------------------------------------------

TEST_F(StepGameTest, SequenceBubblesPopOnlyInOrderAndThePointerSitsOnTheNext) {
    Open("Obstacle/5");  // eight round a wreath, a pointer named "Random"
    GameObject& pointer = *Step(1).Child(1);
    ASSERT_EQ(pointer.Name(), "Random");
    EXPECT_TRUE(pointer.ActiveSelf()) << "the first step shows its pointer";
    // Bubbles 2 and 1 are both tapped ahead of bubble 0, so neither may pop, nor may they move the
    // sequence on.
    Tap(Bubble(1, 2));
    Tap(Bubble(1, 1));
    EXPECT_EQ(PoppedCount(1), 0);
    // Stops before the eighth bubble, because that pop ends the step and has different results to
    // check.
    for (int u = 0; u < 7; ++u) {
        Tap(Bubble(1, u));
        EXPECT_TRUE(Popped(Bubble(1, u))) << u;
        EXPECT_EQ(PoppedCount(1), u + 1);
        // After the tap on bubble 6 only bubble 7 is left and the pointer is hidden, so its place
        // is checked for the first six taps.
        if (u < 6) {
            EXPECT_TRUE(pointer.ActiveSelf());
            const glm::vec3 next = Bubble(1, u + 1).GetTransform().Position();
            EXPECT_LT(glm::distance(pointer.GetTransform().Position(), next), 0.01f) << "after " << u;
        }
    }
    EXPECT_FALSE(pointer.ActiveSelf()) << "one bubble left: the pointer goes";
    Tap(Bubble(1, 7));
    EXPECT_EQ(GlobalValues.reachingEnd, 1);
    // round.current is the index of the next bubble wanted. It is shared by all steps, so if it
    // stayed at 8 the next sequence could not accept its bubble 0.
    EXPECT_EQ(Gm()->round.current, 0) << "ready for the next sequence";
}

TEST_F(StepGameTest, TheLineOfASequenceRunsThroughItsBubblesAndDrawsItselfSegmentBySegment) {
    Open("Obstacle/4");
    GameObject& line = *Step(1).Child(1);
    LineRenderer* renderer = line.GetComponent<LineRenderer>();
    ASSERT_TRUE(renderer);
    ASSERT_EQ(renderer->PositionCount(), 6u);
    EXPECT_TRUE(line.ActiveSelf());
    std::vector<glm::vec3> full;
    // The line's points are compared with the units' local positions, so both have to be measured
    // in the same local space.
    for (int u = 0; u < 6; ++u) full.push_back(Holder(1).Child(static_cast<size_t>(u))->GetTransform().LocalPosition());
    // A few frames are far less than the 0.6 s of a segment, so the tip is still between the first
    // two points.
    game.Frame(3);
    // Part-way through the first segment every later point sits at the growing tip.
    const glm::vec3 tip = renderer->GetPosition(1);
    // Points not yet reached are stacked on the tip, which keeps the undrawn part of the line at
    // zero length.
    for (size_t k = 2; k < 6; ++k) EXPECT_EQ(renderer->GetPosition(k), tip);
    EXPECT_EQ(renderer->GetPosition(0), full[0]);
    EXPECT_GT(glm::distance(tip, full[0]), 0.0f);
    EXPECT_LT(glm::distance(tip, full[0]), glm::distance(full[1], full[0]));
    game.Run(0.65f);  // the first segment is drawn (0.6 s a segment); the second grows
    EXPECT_LT(glm::distance(renderer->GetPosition(1), full[1]), 1e-4f);
    const glm::vec3 second = renderer->GetPosition(2);
    // The distances from a point to both ends of a segment add up to its length only when the
    // point lies on it. The small allowance covers float rounding.
    EXPECT_LT(glm::distance(second, full[1]) + glm::distance(second, full[2]), glm::distance(full[1], full[2]) + 1e-3f)
        << "the tip lies on the second segment";
    for (size_t k = 3; k < 6; ++k) EXPECT_EQ(renderer->GetPosition(k), second);
    // Six points make five segments, which take 3.0 s. The 0.65 s above and these 2.4 s make 3.05
    // s, so the drawing has just begun again and the segment counter has to be low.
    game.Run(0.6f * 4);  // the whole line, and the drawing starts again
    EXPECT_LE(line.GetComponent<LineRenderAnim>()->segmentCounter(), 2);
}

TEST_F(StepGameTest, OnlyTheCurrentRowReactsAndTheSideLightsShowTheNextBubblesColour) {
    Open("Obstacle/6");
    // The side panels are children 1 and 2 of the step, next to the holder at child 0. Each has
    // its light as its own first child.
    auto panelColor = [&](size_t side) {
        return Step(1).Child(side)->GetComponent<MeshRenderer>()->GetMaterial()->Color();
    };
    auto bubbleColor = [&](int u) { return Bubble(1, u).GetComponent<MeshRenderer>()->GetMaterial()->Color(); };
    // Three rows in three different colours.
    EXPECT_NE(bubbleColor(0), bubbleColor(4));
    EXPECT_NE(bubbleColor(4), bubbleColor(8));
    EXPECT_NE(bubbleColor(0), bubbleColor(8));
    // Twelve bubbles make three rows of four: 0 to 3, 4 to 7 and 8 to 11. These two taps land in
    // rows 2 and 3.
    Tap(Bubble(1, 4));
    Tap(Bubble(1, 9));
    EXPECT_EQ(PoppedCount(1), 0) << "rows 2 and 3 wait for row 1";
    for (int u = 0; u < 4; ++u) Tap(Bubble(1, u));
    EXPECT_EQ(PoppedCount(1), 4);
    // Bubble 4 is the first of row 2, so both panels have moved on to the colour of the row now
    // wanted.
    EXPECT_EQ(panelColor(1), bubbleColor(4));
    EXPECT_EQ(panelColor(2), bubbleColor(4));
    // The lights blink between black and half the colour of the bubble after the last one popped.
    GameObject& light = *Step(1).Child(1)->Child(0);
    EXPECT_TRUE(light.ActiveSelf());
    // Each starts at the far end of the range, so the first frame measured replaces both.
    float darkest = 1.0f, brightest = 0.0f;
    for (int f = 0; f < 60; ++f) {
        game.Frame();
        const glm::vec4 c = light.GetComponent<MeshRenderer>()->GetMaterial()->Color();
        // The strongest channel serves as the brightness, so the check works for any hue. A target
        // whose strongest channel is 1.0 allows at most 0.5.
        const float m = std::max({c.r, c.g, c.b});
        darkest = std::min(darkest, m);
        brightest = std::max(brightest, m);
        const glm::vec4 target = Gm()->round.CurrentColor;
        EXPECT_LE(m, 0.5f * std::max({target.r, target.g, target.b}) + 1e-3f);
    }
    // The upper limit alone would also pass for a light that stays dark or steady. Seeing it both
    // nearly black and clearly lit within 60 frames proves that it blinks.
    EXPECT_LT(darkest, 0.05f);
    EXPECT_GT(brightest, 0.3f);
    EXPECT_EQ(Gm()->round.CurrentColor, bubbleColor(4));
    Tap(Bubble(1, 8));
    EXPECT_EQ(PoppedCount(1), 4) << "row 3 waits for row 2";
    for (int u = 4; u < 12; ++u) Tap(Bubble(1, u));
    EXPECT_EQ(GlobalValues.reachingEnd, 1);
    // Rows are numbered from 1, and the row is back at 1 when the step ends. Left at a later row,
    // the next step of this kind would refuse its first row.
    EXPECT_EQ(Gm()->round.currentRow, 1);
}

TEST_F(StepGameTest, TheBackOfTheTwoSidedPlateIsDeadUntilTheTurnEnds) {
    Open("otherObstacle/0");
    GameObject& back = *Step(1).Child(1);
    // The name is the total of both sides, nine bubbles each, while this side has only nine
    // children.
    ASSERT_EQ(back.Name(), "18");
    ASSERT_TRUE(game.SlideAcross(Bubbles(1)));
    // Nine front pops leave this count at 10, and the step is still not finished: the back has to
    // be popped too.
    EXPECT_EQ(Gm()->round.specialCounter, 10);
    EXPECT_EQ(GlobalValues.reachingEnd, 0);
    game.Frame(6);  // the turn is under way
    // The result of the slide is not asserted here. What matters is that no bubble popped while
    // the plate was turning.
    game.SlideAcross({&Bubble(back, 0), &Bubble(back, 1), &Bubble(back, 2)});
    for (int u = 0; u < 3; ++u) EXPECT_FALSE(Popped(Bubble(back, u))) << u;
    game.Run(0.4f);
    EXPECT_TRUE(Gm()->round.isAnimComplete);
    std::vector<GameObject*> backBubbles;
    // Bubbles(1) lists the front holder only, so the back's nine are collected by hand.
    for (int u = 0; u < 9; ++u) backBubbles.push_back(&Bubble(back, u));
    ASSERT_TRUE(game.SlideAcross(backBubbles));
    for (int u = 0; u < 9; ++u) EXPECT_TRUE(Popped(Bubble(back, u))) << u;
    EXPECT_EQ(GlobalValues.reachingEnd, 1);
    EXPECT_EQ(Gm()->round.specialCounter, 0);
}

TEST_F(StepGameTest, ATapCountBubbleCountsDownAndSinksAtTheFourthTapButIgnoresSlides) {
    Open("otherObstacle/1");
    GameObject& bubble = Bubble(1, 0);
    popIt& pop = *bubble.GetComponent<popIt>();
    // The slide leaves out bubble 0, so the countdown below starts from an untouched bubble.
    ASSERT_TRUE(game.SlideAcross({&Bubble(1, 1), &Bubble(1, 2), &Bubble(1, 3)}));
    EXPECT_EQ(PoppedCount(1), 0) << "slides do nothing to tap-count bubbles";
    const char* const shown[] = {"3", "2", "1"};
    for (int tap = 0; tap < 3; ++tap) {
        Tap(bubble);
        game.Run(0.35f);
        // Fetched after the tap in each round rather than once before the loop, so the test does
        // not rely on a label being there before the first tap.
        GameObject* label = pop.countDown.Get();
        ASSERT_TRUE(label);
        EXPECT_EQ(label->Child(0)->GetComponent<Text3D>()->text, shown[tap]);
        // Each tap sinks the bubble by about 17, giving 17, 34 and 51. The 0.35 s before this lets
        // the movement finish, and the allowance of 0.5 covers what is left of it.
        EXPECT_NEAR(pop.value, 17.0f * static_cast<float>(tap + 1), 0.5f);
        EXPECT_FALSE(Popped(bubble));
    }
    Tap(bubble);
    EXPECT_TRUE(Popped(bubble));
    EXPECT_FALSE(pop.countDown->Child(0)->ActiveSelf());
    // Four taps count as one popped bubble, not as four.
    EXPECT_EQ(GlobalValues.Childcounter, 1);
}

TEST_F(StepGameTest, ASqueezeBubbleCompletesOnlyWhenTappedFast) {
    Open("otherObstacle/2");
    GameObject& slow = Bubble(1, 0);
    // Twenty taps spread over ten seconds are many more than a quick player needs, so a failure to
    // finish comes from the pauses and not from too few taps.
    for (int tap = 0; tap < 20; ++tap) {
        Tap(slow);
        game.Run(0.5f);
    }
    EXPECT_FALSE(Popped(slow)) << "slow taps lose to the sinking";
    EXPECT_LT(slow.GetComponent<popIt>()->value, popIt::kSqueezeDone);
    // A fresh bubble, so nothing the slow taps left behind can help this one.
    GameObject& fast = Bubble(1, 1);
    int taps = 0;
    // The limit of 40 ends the loop if the bubble never completes, and the checks below then fail
    // instead of the test hanging.
    while (!Popped(fast) && taps < 40) {
        Tap(fast);
        ++taps;
    }
    EXPECT_TRUE(Popped(fast));
    EXPECT_FALSE(fast.ActiveSelf()) << "a finished squeeze bubble bursts away";
    // Fast tapping still has to take several taps; a bubble that burst at the first touch would
    // pass the other checks.
    EXPECT_GE(taps, 5);
}

// ---------------------------------------------------------------------------------------------
// The finish line and the level's end
// ---------------------------------------------------------------------------------------------

TEST_F(StepGameTest, ALevelPaysTenCoinsAndTheNextHasThreeMoreSteps) {
    Open("Obstacle/1");
    GameObject& finish = *Gm()->finish.Get();
    GameObject& finishHolder = *finish.Child(0);
    // Finish bubbles do nothing before the last step.
    finishHolder.Child(0)->Child(1)->GetComponent<popIt>()->OnPointerEnter({});
    // The pointer event was sent straight to the bubble, since the finish line is still far ahead
    // of the camera. The refusal therefore comes from the bubble's own rule.
    EXPECT_EQ(GlobalValues.lastpopCounter, 0);
    EXPECT_FALSE(Popped(*finishHolder.Child(0)->Child(1)));

    const int coins = Coin::Balance();
    for (int s = 1; s <= 3; ++s) ClearStep(s);
    EXPECT_TRUE(GlobalValues.islast);
    // After the third step the camera also changes height, which it does not need between ordinary
    // steps.
    EXPECT_NEAR(Gm()->CameraPos->GetTransform().Position().y, -14.0f, 0.01f);
    std::vector<GameObject*> finishBubbles;
    for (size_t u = 0; u < finishHolder.ChildCount(); ++u) finishBubbles.push_back(finishHolder.Child(u)->Child(1));
    ASSERT_TRUE(game.SlideAcross(finishBubbles));
    EXPECT_FALSE(GlobalValues.isStart);
    // The new length, 3 + 3 = 6, is already saved when the last bubble pops, so the reload that
    // follows can build the longer track.
    EXPECT_EQ(game.Store().GetInt("spwanlimit", 0), 6);
    // Leaves time for the payment and the reload. The references to the finish line taken above
    // belong to the old scene from here on; Gm() and Steps() look up the new one.
    game.Run(3.0f);
    EXPECT_EQ(Coin::Balance(), coins + 10);
    EXPECT_EQ(game.Store().GetInt("StepPuzzlelevel", 0), 2);
    ASSERT_TRUE(Gm());
    EXPECT_EQ(Steps().ChildCount(), 6u);
    EXPECT_TRUE(GlobalValues.isStart);
    EXPECT_EQ(GlobalValues.counter, 1);
}

TEST_F(StepGameTest, TheEndModelCyclesThroughFour) {
    struct Case {
        int saved;
        size_t shownChild;
        int next;
    };
    // A saved number n shows child n + 2 and saves n % 4 + 1. So 1 shows child 3 and saves 2,
    // while 4 shows child 6 and goes back to 1.
    for (const Case c : {Case{1, 3, 2}, Case{2, 4, 3}, Case{3, 5, 4}, Case{4, 6, 1}}) {
        game.Store().SetInt("endmodelCounter", c.saved);
        Open("Obstacle/1");
        GameObject& finish = *Gm()->finish.Get();
        for (size_t k = 3; k <= 6; ++k) EXPECT_EQ(finish.Child(k)->ActiveSelf(), k == c.shownChild) << c.saved;
        // Called directly, so the cycle can be checked without playing through a level each time.
        Gm()->nextlevel();
        EXPECT_EQ(game.Store().GetInt("endmodelCounter", 0), c.next);
    }
}

TEST_F(StepGameTest, LeavingHalfWayAndComingBackStartsTheSameLevelCleanly) {
    game.Store().SetInt("StepPuzzlelevel", 4);
    Open("Obstacle/5", 12);
    Tap(Bubble(1, 0));
    Tap(Bubble(1, 1));
    // Two correct taps leave the sequence waiting for bubble 2, the state that must not survive
    // leaving the scene.
    EXPECT_EQ(Gm()->round.current, 2);
    game.PressKey(Key::Escape);
    game.Frame(2);
    EXPECT_EQ(game.GetEngine().GetScenes().Active().name, kGalleryScene);
    EXPECT_FALSE(GlobalValues.isStart);

    // GlobalValues is deliberately not reset before this second Open: the game itself has to clear
    // what the abandoned run left.
    Open("Obstacle/5", 12);
    EXPECT_EQ(game.Store().GetInt("StepPuzzlelevel", 0), 4);
    EXPECT_EQ(GlobalValues.counter, 1);
    EXPECT_EQ(GlobalValues.Childcounter, 0);
    // Bubble 2 was the next one wanted when the player left. If it popped now, the old position
    // would have carried over.
    Tap(Bubble(1, 2));
    EXPECT_EQ(PoppedCount(1), 0) << "the sequence starts again from its first bubble";
    Tap(Bubble(1, 0));
    EXPECT_EQ(PoppedCount(1), 1);
}

TEST_F(StepGameTest, TheRatingPanelOpensWhenALevelStartMovesTheSharedCountFromNineToTen) {
    struct Case {
        int before;
        int remindLater;
        bool shown;
        int after;
    };
    // From 8 the count goes to 9 and no panel shows; from 9 it reaches 10 and the panel opens.
    // With remindLater at 1 the count stays at 9, so the panel cannot open.
    for (const Case c : {Case{8, 0, false, 9}, Case{9, 0, true, 10}, Case{9, 1, false, 9}}) {
        GlobalValues = GlobalState{};
        // Set before the level opens, because the start of the level is what adds to the count.
        GlobalValues.modelCompleted = c.before;
        game.Store().SetInt("remindLater", c.remindLater);
        Open("Obstacle/1");
        EXPECT_EQ(Gm()->RateUsPanel->ActiveSelf(), c.shown) << c.before << " " << c.remindLater;
        EXPECT_EQ(GlobalValues.modelCompleted, c.after);
        if (!c.shown) continue;
        game.PressKey(Key::Escape);
        game.Frame();
        EXPECT_FALSE(Gm()->RateUsPanel->ActiveSelf()) << "the back key closes the panel first";
        EXPECT_EQ(game.GetEngine().GetScenes().Active().name, kStepScene);
        // Closing with the back key leaves the setting at 0, unlike agreeing to rate, which saves
        // 1.
        EXPECT_EQ(game.Store().GetInt("remindLater", -1), 0);
    }
    // Agreeing to rate asks for the review, closes the panel and stops the counting for good.
    GlobalValues = GlobalState{};
    GlobalValues.modelCompleted = 9;
    game.Store().SetInt("remindLater", 0);
    Open("Obstacle/1");
    ASSERT_TRUE(Gm()->RateUsPanel->ActiveSelf());
    game.Run(0.5f);
    Tap(*game.Find("Canvas/RateUsPanel/Content/YesBtn"));
    game.Frame(2);
    EXPECT_FALSE(Gm()->RateUsPanel->ActiveSelf());
    EXPECT_EQ(game.Store().GetInt("remindLater", 0), 1);
    Open("Obstacle/1");
    // This level start follows without a reset, so a count still at 10 instead of 11 shows that
    // counting has stopped.
    EXPECT_EQ(GlobalValues.modelCompleted, 10);
}

// ---------------------------------------------------------------------------------------------
// The templates and the framing
// ---------------------------------------------------------------------------------------------

const char* const kTemplates[] = {"Obstacle/0", "Obstacle/1", "Obstacle/2", "Obstacle/3",
                                  "Obstacle/4", "Obstacle/5", "Obstacle/6", "Obstacle/7",
                                  "otherObstacle/0", "otherObstacle/1", "otherObstacle/2", "otherObstacle/3"};

TEST_F(StepGameTest, EveryStepTemplateKeepsTheNamesAndChildOrderTheGameReads) {
    game.LoadScene(kStepIndex);
    for (const char* name : kTemplates) {
        SCOPED_TRACE(name);
        // The templates are inspected as loaded, before a track is built from them. A renamed or
        // reordered child is reported here by template, instead of as a puzzling failure in play.
        auto tpl = Assets::Get().Load<GameObject>(std::string("PopitStep/") + name);
        ASSERT_TRUE(tpl);
        const GameObject& holder = *tpl->Child(0);
        ASSERT_TRUE(holder.GetComponent<collision>());
        const int units = UnitCount(holder);
        ASSERT_GT(units, 0);
        for (int u = 0; u < units; ++u) {
            const GameObject& unit = *holder.Child(static_cast<size_t>(u));
            ASSERT_GE(unit.ChildCount(), 2u);
            const popIt* bubble = unit.Child(1)->GetComponent<popIt>();
            ASSERT_TRUE(bubble);
            EXPECT_TRUE(unit.Child(1)->GetComponent<BoxCollider>());
            EXPECT_NE(bubble->numberOfTapsRequired, 4) << "4-tap bubbles are not used";
            if (bubble->numberOfTapsRequired == popIt::kSqueeze) {
                EXPECT_EQ(unit.ChildCount(), 3u) << "a squeeze bubble's cap";
            }
            if (unit.Name() == "seq") {
                EXPECT_EQ(unit.Child(1)->Name(), std::to_string(u));
            }
            if (unit.Name() == "row") {
                // With twelve units a row holds 12 / 3 = 4, so units 0 to 3 are named 1, units 4
                // to 7 are named 2 and units 8 to 11 are named 3.
                EXPECT_EQ(unit.Child(1)->Name(), std::to_string(u / (units / 3) + 1));
            }
        }
        if (holder.Name() == "Sequence") {
            const GameObject& guide = *tpl->Child(1);
            EXPECT_TRUE(guide.GetComponent<LineRenderer>() || guide.Name() == "Random");
            // The guide is inactive in the template and is switched on in play, as the sequence
            // tests see on step 1.
            EXPECT_FALSE(guide.ActiveSelf());
        }
        if (holder.Name() == "rowCount") {
            EXPECT_EQ(units % 3, 0);
            for (size_t side = 1; side <= 2; ++side) {
                EXPECT_TRUE(tpl->Child(side)->GetComponent<MeshRenderer>());
                EXPECT_TRUE(tpl->Child(side)->Child(0)->GetComponent<MeshRenderer>()) << "the light";
            }
        }
        if (holder.Child(0)->Name() == "special") {
            const GameObject& back = *tpl->Child(1);
            EXPECT_EQ(back.Name(), "18");
            EXPECT_TRUE(back.GetComponent<collision>());
            EXPECT_EQ(units, 9);
            EXPECT_EQ(back.ChildCount(), 9u);
        }
    }
    auto finish = Assets::Get().Load<GameObject>("PopitStep/FinishLine");
    ASSERT_TRUE(finish);
    EXPECT_EQ(finish->Name(), "last");
    const GameObject& holder = *finish->Child(0);
    EXPECT_EQ(holder.Name(), std::to_string(holder.ChildCount()));
    for (size_t u = 0; u < holder.ChildCount(); ++u) EXPECT_EQ(holder.Child(u)->Name(), "last");
    // The holder is child 0 and the four end models are children 3 to 6, so a child added before
    // them would shift which model is shown.
    ASSERT_EQ(finish->ChildCount(), 7u);
    for (size_t k = 3; k <= 6; ++k) EXPECT_FALSE(finish->Child(k)->ActiveSelf()) << "end model " << k - 2;
}

// Every step is on a portrait screen, clear of the bar at the top, when it becomes poppable;
// so is the finish line after the rise.
TEST_F(StepGameTest, EveryStepAndTheFinishLineAreFramedWhenTheyBecomePoppable) {
    auto framed = [&](GameObject& bubble) {
        // No position means the bubble cannot be placed on the screen at all, which counts as not
        // framed.
        const std::optional<glm::vec2> at = game.ScreenPosition(bubble);
        if (!at) return false;
        const glm::vec2 screen = game.GetEngine().ScreenSize();
        // Taken as fractions, so the limits hold at any resolution: on a screen 1000 high, y has
        // to lie between 80 and 800.
        const glm::vec2 f = *at / screen;
        return f.x > 0.04f && f.x < 0.96f && f.y > 0.08f && f.y < 0.8f;
    };
    for (const char* name : kTemplates) {
        SCOPED_TRACE(name);
        GlobalValues = GlobalState{};
        Open(name);
        for (int s = 1; s <= 3; ++s) {
            EXPECT_EQ(GlobalValues.counter, s);
            for (GameObject* b : Bubbles(s)) EXPECT_TRUE(framed(*b)) << "step " << s << " " << b->Path();
            // Moving the camera directly spares the test the different way each kind of step is
            // popped, such as fast taps or a set order.
            Gm()->moveCamera();  // as when the step is done
            game.Run(1.1f);
        }
        // The third move has brought the camera to the finish line, so its bubbles have to be in
        // view now.
        GameObject& holder = *Gm()->finish->Child(0);
        for (size_t u = 0; u < holder.ChildCount(); ++u) EXPECT_TRUE(framed(*holder.Child(u)->Child(1))) << u;
    }
}

// ---------------------------------------------------------------------------------------------
// Reaching the game
// ---------------------------------------------------------------------------------------------

TEST(StepGameEntry, TheGallerysStepEntryOpensTheGameAndItsBackKeyReturns) {
    // This test does not use the fixture, so it has to reset the globals itself.
    GlobalValues = GlobalState{};
    GameHarness game{ThroughHome()};
    game.LoadScene("Home");
    // Both flags are set before the gallery loads, so that it starts up with them in place.
    GlobalValues.isMiniGame = true;
    GlobalValues.SetIsCategoryScene(true);
    game.LoadScene("Gallery");
    game.Frame();
    ListManager& list = *ListManager::instance;
    GameObject* cell = list.ScrollerChild->FindChild("2");
    ASSERT_NE(cell, nullptr);
    // The cell has to be scrolled into view before it can be tapped, and the two frames after this
    // let the list take up its new position.
    list.myScrollRect->SetNormalizedPosition(1.0f);
    game.Frame(2);
    ASSERT_TRUE(game.TapObject(*cell));
    game.Run(3.0f);
    ASSERT_EQ(game.GetEngine().GetScenes().Active().name, kStepScene);
    EXPECT_EQ(game.GetEngine().GetScenes().Active().buildIndex, kStepIndex);
    ASSERT_TRUE(GameManager::instance.Get());
    // No step count is saved in this test, so three is the game's own starting length.
    EXPECT_EQ(GameManager::instance->obstacleParent->ChildCount(), 3u);
    EXPECT_TRUE(GlobalValues.isStart);
    EXPECT_TRUE(Coin::ShopPanel() != nullptr);
    game.PressKey(Key::Escape);
    game.Frame(2);
    EXPECT_EQ(game.GetEngine().GetScenes().Active().name, kGalleryScene);
    EXPECT_FALSE(GlobalValues.isStart);
}

}  // namespace
}  // namespace tp
