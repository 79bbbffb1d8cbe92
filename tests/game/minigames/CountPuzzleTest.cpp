// The count puzzle: numbers popped in ascending order, the difficulty of the run, one hint.
#include <algorithm>
#include <set>

#include "engine/assets/Assets.h"
#include "engine/render/Text3D.h"
#include "game/core/SavedKeys.h"
#include "game/core/SceneTable.h"
#include "game/minigames/puzzle/CountPuzzleGame.h"
#include "game/minigames/puzzle/PopCount.h"
#include "tests/game/minigames/PuzzleFixture.h"

namespace tp {
namespace {

// Opens the count puzzle with a chosen run counter, finds bubbles by the number they carry and
// taps them in and out of order. The run counter in GlobalValues has to be set before Open,
// because the first number and the toy are drawn as the level loads. From there the controller's
// wanted number climbs from firstNumber to totalCount, which ends the level, pays coins and, after
// a wait, loads the next puzzle. The helpers read the board afresh at each call, so they stay
// valid after a new level has loaded.
class CountPuzzle : public PuzzleTest<CountPuzzleGame> {
protected:
    PopCount& Bubble(GameObject* b) { return *b->GetComponent<PopCount>(); }
    // Finds popped bubbles as well as open ones. It gives null for a number not on the board, and
    // callers dereference the result, so they stay between firstNumber and totalCount - 1.
    GameObject* WithNumber(int n) {
        for (GameObject* b : Bubbles())
            if (Bubble(b).popNumber == n) return b;
        return nullptr;
    }
    std::vector<int> Numbers() {
        std::vector<int> out;
        for (GameObject* b : Bubbles()) out.push_back(Bubble(b).popNumber);
        std::sort(out.begin(), out.end());
        return out;
    }
    // The list position of the toy on the board, found by its name among the list's templates.
    int ModelIndex() {
        // Toys are compared by name because the one on the board is a copy of its template. A
        // template that does not load is passed over, and -1 means no match.
        const auto& list = GlobalValues.countPuzzlePrefabs;
        for (size_t i = 0; i < list.size(); ++i)
            if (const auto t = Assets::Get().Load<GameObject>("Prefabs/" + list[i]); t && t->Name() == Model().Name())
                return static_cast<int>(i);
        return -1;
    }
    // Starts from the first number at every call, so a second call taps the popped bubbles again;
    // those taps are ignored and the run goes on from the wanted number.
    void PopInOrder(int upTo) {
        for (int n = Controller()->firstNumber; n <= upTo; ++n) ASSERT_TRUE(game.TapObject(*WithNumber(n))) << n;
    }
    int MarkersShown() {
        int n = 0;
        for (GameObject* b : Bubbles())
            if (GameObject* m = Bubble(b).hintObj.Get(); m && m->ActiveInHierarchy()) ++n;
        return n;
    }
};

TEST(CountPuzzleRules, TheRunCounterSetsTheFirstNumberAndTheModels) {
    struct Case {
        int completed, firstMin, firstMax, models;
    };
    // The steps lie at 1 and at 5 completed levels. firstMax is exclusive: 1 to 2 leaves 1 as the
    // sole first number, and 1 to 70 gives at most 69.
    for (const Case c : {Case{0, 1, 2, 8}, Case{1, 1, 10, 8}, Case{4, 1, 10, 8}, Case{5, 1, 70, 15}, Case{40, 1, 70, 15}}) {
        const auto d = CountPuzzleGame::DifficultyFor(c.completed);
        EXPECT_EQ(d.firstMin, c.firstMin) << c.completed;
        EXPECT_EQ(d.firstMax, c.firstMax) << c.completed;
        EXPECT_EQ(d.models, c.models) << c.completed;
    }
}

TEST_F(CountPuzzle, TheFirstLevelOfARunCountsFromOneOnTheFirstEightToys) {
    // Nothing is completed between the loads, so the counter stays at 0 and each of the eight
    // levels is drawn by the first-level rule.
    for (int level = 0; level < 8; ++level) {
        Open(kCountPuzzleIndex);
        EXPECT_EQ(GlobalValues.gameType, GameType::Count);
        EXPECT_EQ(Controller()->CurrentCount(), 1);
        const int m = ModelIndex();
        EXPECT_GE(m, 0);
        EXPECT_LT(m, 8);
    }
}

TEST_F(CountPuzzle, AfterFiveCountLevelsTheNumbersAndToysSpreadWide) {
    GlobalValues.countPuzzleGame = 5;
    std::set<int> models;
    int highest = 0;
    for (int level = 0; level < 40; ++level) {
        Open(kCountPuzzleIndex);
        const int first = Controller()->firstNumber;
        EXPECT_GE(first, 1);
        EXPECT_LE(first, 69);
        highest = std::max(highest, first);
        models.insert(ModelIndex());
    }
    // With even draws, forty first numbers from 1 to 69 all staying at 20 or below is practically
    // impossible, and so is forty toys all coming from the first eight of fifteen.
    EXPECT_GT(highest, 20) << "first numbers reach well past 9";
    EXPECT_GT(*models.rbegin(), 7) << "the last seven toys are drawn too";
}

TEST_F(CountPuzzle, TheBubblesShowEveryNumberFromTheFirstOnceEach) {
    GlobalValues.countPuzzleGame = 5;
    Open(kCountPuzzleIndex);
    const CountPuzzleGame& g = *Controller();
    const std::vector<int> numbers = Numbers();
    ASSERT_EQ(static_cast<int>(numbers.size()), g.totalBubble);
    // The numbers are sorted, so matching first + i rules out gaps and repeats at once. With a
    // first number of 12 and 20 bubbles they run from 12 to 31, and totalCount is 32, one past the
    // last.
    for (int i = 0; i < g.totalBubble; ++i) EXPECT_EQ(numbers[static_cast<size_t>(i)], g.firstNumber + i);
    EXPECT_EQ(g.totalCount, g.firstNumber + g.totalBubble);
    for (GameObject* b : Bubbles())
        EXPECT_EQ(Bubble(b).text->GetComponent<Text3D>()->text, std::to_string(Bubble(b).popNumber));
}

TEST_F(CountPuzzle, AscendingTapsFillTheBarByTheShareOfBubblesAndCompleteTheLevel) {
    GlobalValues.countPuzzleGame = 5;
    Open(kCountPuzzleIndex);
    const int first = Controller()->firstNumber, total = Controller()->totalBubble;
    const int coins = Coin::Balance();
    PopInOrder(first + 2);
    EXPECT_FLOAT_EQ(Frame().Progress(), 3.0f / static_cast<float>(total)) << "starts from empty whatever the first number";
    EXPECT_EQ(Controller()->CurrentCount(), first + 3);
    // Taps the first three again on its way. The haptics count below still equals the number of
    // bubbles, so a repeated tap gives no buzz.
    PopInOrder(first + total - 1);
    EXPECT_EQ(Controller()->CurrentCount(), Controller()->totalCount);
    EXPECT_FALSE(Frame().Progress_Bar->ActiveSelf());
    // The coins and the saved level change with the last pop, before the wait for the next level.
    EXPECT_EQ(Coin::Balance(), coins + 5);
    EXPECT_EQ(keys::Puzzlelevel.Get(), 2);
    EXPECT_EQ(game.Platform().haptics.softImpacts, total);
    EXPECT_GT(PopsHeard(game), 0);
    EXPECT_EQ(GlobalValues.countPuzzleGame, 5) << "raised only when the next level loads";
    game.Run(2.6f);
    EXPECT_EQ(GlobalValues.countPuzzleGame, 6);
    EXPECT_TRUE(SceneIndex() == kWordPuzzleIndex || SceneIndex() == kCountPuzzleIndex);
}

TEST_F(CountPuzzle, AWrongNumberShakesAndAPoppedOneIsIgnored) {
    Open(kCountPuzzleIndex);
    // With 1 popped the wanted number is 2, so the cases cover a number already passed, one
    // further ahead and the highest on the board.
    ASSERT_TRUE(game.TapObject(*WithNumber(1)));
    Settle();
    struct Case {
        const char* name;
        int number;
        bool shakes;
    };
    for (const Case c : {Case{"popped", 1, false}, Case{"larger", 5, true}, Case{"last", Controller()->totalCount - 1, true}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(game.TapObject(*WithNumber(c.number)));
        EXPECT_EQ(Shaking(), c.shakes);
        EXPECT_EQ(Controller()->CurrentCount(), 2);
        EXPECT_EQ(Bubble(WithNumber(c.number)).isPoped, c.number == 1);
        Settle();
    }
}

TEST_F(CountPuzzle, OneMarkerPulsesOnTheWantedNumberAfterFiveIdleSeconds) {
    Open(kCountPuzzleIndex);
    game.Run(4.9f);
    EXPECT_EQ(MarkersShown(), 0);
    game.Run(1.2f);
    ASSERT_EQ(MarkersShown(), 1);
    EXPECT_TRUE(Bubble(WithNumber(1)).hintObj.Alive());
    ASSERT_TRUE(game.TapObject(*WithNumber(1)));
    EXPECT_EQ(MarkersShown(), 0) << "its own pop hides it";
    // The pop starts the five idle seconds again: nothing at 4.8 s, then the marker on number 2 by
    // 6.1 s.
    game.Run(4.8f);
    EXPECT_EQ(MarkersShown(), 0);
    game.Run(1.3f);
    ASSERT_EQ(MarkersShown(), 1);
    EXPECT_TRUE(Bubble(WithNumber(2)).hintObj.Alive());
}

TEST_F(CountPuzzle, LeavingDuringTheWaitKeepsCoinsAndLevelButNotTheRunCounter) {
    Open(kCountPuzzleIndex);
    const int coins = Coin::Balance();
    PopInOrder(Controller()->totalCount - 1);
    game.Run(1.0f);
    game.PressKey(Key::Escape);
    game.Frame();
    EXPECT_EQ(Scene(), kGalleryScene);
    // One second had passed before leaving, so this goes beyond the 2.6 s in which a finished
    // level loads the next; a load still waiting would have pulled the player out of the gallery.
    game.Run(2.0f);
    EXPECT_EQ(Scene(), kGalleryScene);
    EXPECT_EQ(Coin::Balance(), coins + 5);
    EXPECT_EQ(keys::Puzzlelevel.Get(), 2);
    EXPECT_EQ(GlobalValues.countPuzzleGame, 0);
}

}  // namespace
}  // namespace tp
