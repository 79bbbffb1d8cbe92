// Match pairs: stickers placed in twins, the open-pair rule, completion when the last squash ends.
#include <map>
#include <set>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/SavedKeys.h"
#include "game/core/SceneTable.h"
#include "game/minigames/puzzle/MatchPuzzleGame.h"
#include "game/minigames/puzzle/PopMatchPuzzle.h"
#include "tests/game/minigames/PuzzleFixture.h"

namespace tp {
namespace {

// Plays the match-pairs scene through simulated taps and reads the result from the bubbles, the
// controller, the frame and the saved keys. SetUp opens the scene, so each test begins on a new
// toy. A test taps one bubble, then asks WithSticker for its partner or OtherThan for a mismatch;
// both pass over popped bubbles. Between two taps the state lives in the controller's FirstPair,
// which is true while one bubble waits for its twin.
class MatchPuzzle : public PuzzleTest<MatchPuzzleGame> {
protected:
    void SetUp() override { Open(kMatchIndex); }
    PopMatchPuzzle& Bubble(GameObject* b) { return *b->GetComponent<PopMatchPuzzle>(); }
    // The unpopped bubbles with sticker s.
    std::vector<GameObject*> WithSticker(int s) {
        std::vector<GameObject*> out;
        for (GameObject* b : Bubbles())
            if (!Bubble(b).isPoped && Bubble(b).StickerNumber() == s) out.push_back(b);
        return out;
    }
    // Null when every unpopped bubble carries s, so use it only while another sticker is still up.
    GameObject* OtherThan(int s) {
        for (GameObject* b : Bubbles())
            if (!Bubble(b).isPoped && Bubble(b).StickerNumber() != s) return b;
        return nullptr;
    }
    // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
    void Tap(GameObject* b) {
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(game.TapObject(*b));
    }
};

TEST_F(MatchPuzzle, TwinsAsWrittenDistinctStickersEachTwice) {
    const auto bubbles = Bubbles();
    // The list holds two halves in the same order, so the twin of bubble k is at n + k: with 10
    // bubbles, 0 goes with 5 and 4 with 9.
    const size_t n = bubbles.size() / 2;
    ASSERT_EQ(bubbles.size() % 2, 0u);
    EXPECT_EQ(GlobalValues.gameType, GameType::Match);
    EXPECT_EQ(Controller()->No_PairBubbles, static_cast<int>(n));
    std::set<int> stickers;
    for (size_t k = 0; k < n; ++k) {
        EXPECT_EQ(bubbles[k]->Name(), bubbles[n + k]->Name()) << "the twin of bubble " << k;
        stickers.insert(Bubble(bubbles[k]).StickerNumber());
    }
    // The set drops duplicates, so a size of n means that no two pairs share a sticker.
    EXPECT_EQ(stickers.size(), n);
    // A set is sorted, so checking its first and last element covers the range of all stickers.
    EXPECT_GE(*stickers.begin(), 0);
    EXPECT_LT(*stickers.rbegin(), GlobalValues.TotalStickers);
    for (GameObject* b : bubbles) {
        const auto m = b->GetComponent<MeshRenderer>()->GetMaterial();
        ASSERT_TRUE(m && m->MainTexture()) << "every bubble shows its sticker";
        EXPECT_EQ(m->Color(), glm::vec4(1.0f));
    }
}

TEST_F(MatchPuzzle, TheOpenPairWaitsForItsTwin) {
    GameObject* first = Bubbles()[3];
    const int s = Bubble(first).StickerNumber();
    Tap(first);
    EXPECT_TRUE(Controller()->FirstPair) << "the first tap opens a pair";
    EXPECT_EQ(Controller()->PoppedMaterialName, s);
    EXPECT_TRUE(Bubble(first).isPoped);
    Settle();

    struct Case {
        const char* name;
        GameObject* bubble;
    };
    // A refused tap leaves the pair open, so the second case starts from the same state as the
    // first. Its bubble is already popped, which is why the popped flag is compared with its
    // earlier value and not with false.
    for (const Case c : {Case{"another sticker", OtherThan(s)}, Case{"the open pair's own bubble", first}}) {
        SCOPED_TRACE(c.name);
        const bool wasPopped = Bubble(c.bubble).isPoped;
        Tap(c.bubble);
        EXPECT_TRUE(Shaking());
        EXPECT_EQ(Bubble(c.bubble).isPoped, wasPopped);
        EXPECT_TRUE(Controller()->FirstPair) << "the pair stays open";
        // The shake has to end here, or the next case could pass on the shake of this one.
        Settle();
    }
    // The first bubble is popped and no longer listed, so the front is its twin.
    Tap(WithSticker(s).front());
    EXPECT_FALSE(Controller()->FirstPair) << "the twin closes the pair";
    EXPECT_TRUE(WithSticker(s).empty());
}

TEST_F(MatchPuzzle, TheLastSquashCompletesTheLevelAndTheSceneReloads) {
    const int coins = Coin::Balance();
    const int total = Controller()->totalBubble;
    auto bubbles = Bubbles();
    // Twins are tapped back to back, so each pair is closed before the next one opens.
    for (size_t k = 0; k < bubbles.size() / 2; ++k) {
        Tap(bubbles[k]);
        Tap(bubbles[bubbles.size() / 2 + k]);
    }
    game.Run(0.1f);
    EXPECT_LT(Controller()->PopBubbles(), total) << "the last squash still runs";
    EXPECT_EQ(keys::MatchPuzzlelevel.Get(), 1);
    game.Run(0.3f);
    EXPECT_EQ(Controller()->PopBubbles(), total);
    EXPECT_FLOAT_EQ(Frame().Progress(), 1.0f);
    EXPECT_FALSE(Frame().Progress_Bar->ActiveSelf());
    EXPECT_EQ(Coin::Balance(), coins + 5);
    EXPECT_EQ(keys::MatchPuzzlelevel.Get(), 2);
    EXPECT_EQ(keys::Puzzlelevel.Get(), 1) << "the word and count level is not the match puzzle's";
    EXPECT_EQ(game.PlayedCount("Sounds/completionSource"), 1);
    EXPECT_EQ(game.Platform().haptics.softImpacts, total);

    Tap(bubbles[0]);
    EXPECT_TRUE(Shaking()) << "after completion every tap shakes";
    // Controller() would return the new level's controller after the reload, so the old one is
    // tracked by its own handle.
    const Ref<MatchPuzzleGame> before(*Controller());
    // Completion fell within the 0.3 s run above, so about 2.2 s at most have passed since then,
    // short of 2.5 s. The further 0.6 s brings it to at least 2.5 s.
    game.Run(1.9f);
    EXPECT_TRUE(before.Alive()) << "the next level waits 2.5 s";
    game.Run(0.6f);
    EXPECT_EQ(Scene(), "MatchPuzzle");
    ASSERT_NE(Controller(), nullptr);
    EXPECT_FALSE(before.Alive()) << "a new level with a new toy";
    EXPECT_EQ(Frame().currentLevel->text, "2");
}

// A toy with an odd bubble count puts the first sticker on three bubbles; the last of them has
// no twin left and closes its own pair, so the level can still be finished.
TEST_F(MatchPuzzle, ABubbleWithNoTwinLeftClosesItsOwnPair) {
    auto bubbles = Bubbles();
    const size_t n = bubbles.size() / 2;
    const std::string first = bubbles[0]->Name();
    // Renaming is enough to change the sticker. Index n + 1 is the twin of bubble 1, which is left
    // single.
    bubbles[n + 1]->SetName(first);  // sticker of pair 0 three times, pair 1's sticker once
    // Bubble 0 closes with bubble n, bubble 1 closes alone, and bubble n + 1 later finds both
    // others of its sticker popped and closes alone too.
    for (GameObject* b : bubbles) {
        if (Bubble(b).isPoped) continue;
        const int s = Bubble(b).StickerNumber();
        Tap(b);
        if (Controller()->FirstPair) Tap(WithSticker(s).front());
        ASSERT_FALSE(Controller()->FirstPair) << "bubble " << b->Name();
    }
    Settle();
    EXPECT_EQ(Controller()->PopBubbles(), static_cast<int>(bubbles.size()));
    EXPECT_EQ(keys::MatchPuzzlelevel.Get(), 2);
}

TEST_F(MatchPuzzle, TheTitleHoldsTwoSecondsBeforeTheBarShows) {
    // The two runs bracket the change: the title is still up after 2.4 s and gone by 2.9 s.
    game.Run(2.4f);
    EXPECT_TRUE(Frame().TitleImage->ActiveSelf());
    game.Run(0.5f);
    EXPECT_FALSE(Frame().TitleImage->ActiveSelf());
    EXPECT_TRUE(Frame().Progress_Bar->ActiveSelf());
    EXPECT_EQ(Frame().currentLevel->text, "1");
    EXPECT_EQ(Frame().nextLevel->text, "2");
}

}  // namespace
}  // namespace tp
