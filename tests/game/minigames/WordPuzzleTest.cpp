// The word puzzle: letters popped in order, the slot row, hints after 5 s idle, completion.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/assets/Assets.h"
#include "engine/core/Random.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Text3D.h"
#include "engine/store/SavedSettings.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/core/SavedKeys.h"
#include "game/core/SceneTable.h"
#include "game/minigames/puzzle/PopText.h"
#include "game/minigames/puzzle/PopWord.h"
#include "game/minigames/puzzle/CountPuzzleGame.h"
#include "game/minigames/puzzle/WordPuzzleGame.h"
#include "game/popping/Pop.h"
#include "tests/game/minigames/PuzzleFixture.h"

namespace tp {
namespace {

// Plays the word puzzle in its loaded scene and checks the letters, the slot row, the hints, the
// rewards and the ways out. SetUp opens a level, whose word is drawn at random; most tests then
// call Plant to set a known word and known letters, and tap bubbles found by letter. What happened
// is read from the controller, the frame, the coin balance and the saved level. Several checks
// depend on time: hints come after 5 s without a correct pop, and the next level loads 2.5 s after
// the word is complete. The last two tests need no scene and call the drawing rules directly.
class WordPuzzle : public PuzzleTest<WordPuzzleGame> {
protected:
    void SetUp() override { Open(kWordPuzzleIndex); }

    PopWord& Bubble(GameObject* b) { return *b->GetComponent<PopWord>(); }
    // The first unpopped bubble with the letter, or null.
    GameObject* WithLetter(char c) {
        // Popped bubbles are skipped, so asking twice for the same letter gives two different
        // bubbles, as the two l's of "bell" need.
        for (GameObject* b : Bubbles())
            if (!Bubble(b).isPoped && Bubble(b).popText == c) return b;
        return nullptr;
    }
    GameObject* WrongLetter() {
        for (GameObject* b : Bubbles())
            if (!Bubble(b).isPoped && Bubble(b).popText != Controller()->currentWord()) return b;
        return nullptr;
    }
    // Replaces the level's word, and the letters of the bubbles with `letters` then 'z's, as a
    // level of that word and those bubbles would have drawn them.
    void Plant(const std::string& word, const std::string& letters) {
        WordPuzzleGame& g = *Controller();
        // Letters beyond the number of bubbles would be dropped silently and the word might become
        // impossible to spell.
        ASSERT_LE(letters.size(), Bubbles().size());
        g.word = word;
        // The count is the position in the word, so a new word has to start from zero.
        g.currentCount = 0;
        const auto bubbles = Bubbles();
        // Every bubble gets a letter, so none left over from the drawn word can match by chance. A
        // planted word should not contain z unless the fillers are meant to fit it.
        for (size_t i = 0; i < bubbles.size(); ++i) Bubble(bubbles[i]).popText = i < letters.size() ? letters[i] : 'z';
    }
    // Reports a missing bubble as a failure and returns false, so the caller's ASSERT can stop the
    // test before the null pointer is used.
    bool Tap(GameObject* b) {
        EXPECT_NE(b, nullptr);
        return b && game.TapObject(*b);
    }
    GameObject& Slot(int i) { return *Controller()->wordParent->Child(static_cast<size_t>(i)); }
    std::vector<GameObject*> Hinted() {
        std::vector<GameObject*> out;
        // A bubble may have no marker yet, so the pointer is checked first. Being active in the
        // hierarchy also rules out a marker whose parent is hidden.
        for (GameObject* b : Bubbles())
            if (GameObject* m = Bubble(b).hintObj.Get(); m && m->ActiveInHierarchy()) out.push_back(b);
        return out;
    }
};

TEST_F(WordPuzzle, EveryBubbleShowsItsLetterAndTheWordsLettersAreAllThere) {
    WordPuzzleGame& g = *Controller();
    ASSERT_FALSE(g.word.empty());
    EXPECT_EQ(GlobalValues.gameType, GameType::Word);
    EXPECT_EQ(g.totalBubble, static_cast<int>(Bubbles().size()));
    // The list holds the letters still to be dealt. Anything left would be a letter that is on no
    // bubble.
    EXPECT_TRUE(g.wordList.empty()) << "every letter was handed out";
    std::string letters;
    for (GameObject* b : Bubbles()) {
        ASSERT_EQ(b->GetComponent<Pop>(), nullptr) << "Pop must have handed over";
        const PopWord& p = Bubble(b);
        ASSERT_TRUE(p.text.Alive());
        EXPECT_EQ(p.text->GetComponent<Text3D>()->text, std::string(1, p.popText));
        EXPECT_TRUE(game.ScreenPosition(*b)) << "a bubble is off screen";
        letters += p.popText;
    }
    for (const char c : g.word) {
        const auto at = letters.find(c);
        ASSERT_NE(at, std::string::npos) << "the word's letter " << c << " is on no bubble";
        // Each match is removed, so a repeated letter needs its own bubble: "bell" passes only if
        // two bubbles show an l.
        letters.erase(at, 1);
    }
    for (size_t i = 0; i < Controller()->wordParent->ChildCount(); ++i) {
        // The row has a fixed set of slots, and those beyond the length of the word are hidden.
        EXPECT_EQ(Slot(static_cast<int>(i)).ActiveSelf(), i < g.word.size()) << "slot " << i;
        if (i < g.word.size()) {
            EXPECT_EQ(Slot(static_cast<int>(i)).Child(3)->GetComponent<UiText>()->text, std::string(1, g.word[i]));
        }
    }
}

TEST_F(WordPuzzle, SpellingTheWordAdvancesTheRowThenPaysAndLoadsAPuzzle) {
    // The bubbles carry the letters in another order than the word, so tapping them in row order
    // would not spell it.
    Plant("star", "rats");
    const int coins = Coin::Balance();
    for (int k = 0; k < 4; ++k) {
        ASSERT_TRUE(Tap(WithLetter("star"[k])));
        // Progress is the share of letters found, so the four taps give 0.25, 0.5, 0.75 and 1.
        EXPECT_FLOAT_EQ(Frame().Progress(), (k + 1) / 4.0f) << k;
        if (k < 3) {
            EXPECT_TRUE(Slot(k).Child(2)->ActiveSelf()) << "slot " << k << " is done";
            EXPECT_TRUE(Slot(k + 1).Child(1)->ActiveSelf()) << "slot " << k + 1 << " is wanted";
        }
    }
    EXPECT_FALSE(Slot(3).Child(2)->ActiveSelf()) << "the last slot is never marked done";
    // Popping is shut off and the reward paid as soon as the last letter pops, before the wait for
    // the next level begins.
    EXPECT_FALSE(Controller()->canPop);
    EXPECT_FALSE(Frame().Progress_Bar->ActiveSelf());
    EXPECT_EQ(Coin::Balance(), coins + 5);
    EXPECT_EQ(keys::Puzzlelevel.Get(), 2);
    EXPECT_EQ(game.PlayedCount("Sounds/completionSource"), 1);
    EXPECT_EQ(PopsHeard(game), 4);
    EXPECT_EQ(game.Platform().haptics.softImpacts, 4);
    // Time for the squash to finish, so that the weights are at their end values of 100 or 0.
    game.Run(0.4f);
    for (GameObject* b : Bubbles()) {
        const float weight = b->GetComponent<MeshRenderer>()->GetBlendShapeWeight(0);
        EXPECT_FLOAT_EQ(weight, Bubble(b).isPoped ? 100.0f : 0.0f) << "popped bubbles stay squashed, the rest stand";
    }
    // 0.4 s and 1.9 s make 2.3 s, still inside the wait of 2.5 s. The 0.3 s that follow bring it
    // to 2.6 s, just past it.
    game.Run(1.9f);
    EXPECT_EQ(SceneIndex(), kWordPuzzleIndex) << "the next level waits 2.5 s";
    game.Run(0.3f);
    // The next level is a word or a count puzzle, drawn at random; either is playing.
    ASSERT_TRUE(SceneIndex() == kWordPuzzleIndex || SceneIndex() == kCountPuzzleIndex);
    const GameObject& camera = Camera::Main()->Owner();
    EXPECT_TRUE(SceneIndex() == kWordPuzzleIndex ? camera.GetComponent<WordPuzzleGame>() != nullptr
                                                 : camera.GetComponent<CountPuzzleGame>() != nullptr);
    // Loading the next level must not pay the five coins a second time.
    EXPECT_EQ(Coin::Balance(), coins + 5);
}

TEST_F(WordPuzzle, LettersCountNotBubbles) {
    struct Case {
        const char* name;
        std::string word, letters;
        std::string taps;    // the letters tapped, in order, each on the first bubble that shows it
    };
    const Case cases[] = {
        {"a repeated letter wants the same letter again", "bell", "lbel", "bell"},
        {"a filler equal to the wanted letter pops for it", "ab", "aab", "ab"},
        {"a one-letter word", "a", "a", "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A completed level accepts no more pops, so each case needs a new one.
        Open(kWordPuzzleIndex);
        Plant(c.word, c.letters);
        // The saved level rises with each completed case, so it is read anew and compared by its
        // increase.
        const int level = keys::Puzzlelevel.Get();
        for (size_t k = 0; k < c.taps.size(); ++k) {
            // Kept in a variable, because after the tap WithLetter would skip this bubble and
            // return another or null.
            GameObject* b = WithLetter(c.taps[k]);
            ASSERT_TRUE(Tap(b));
            EXPECT_TRUE(Bubble(b).isPoped) << "tap " << k;
        }
        EXPECT_FALSE(Controller()->canPop) << "the word is complete";
        EXPECT_EQ(keys::Puzzlelevel.Get(), level + 1);
        // The only slot is also the last one. It stays highlighted and is not marked done, as with
        // the last slot of a longer word.
        if (c.word.size() == 1) {
            EXPECT_TRUE(Slot(0).Child(1)->ActiveSelf());
            EXPECT_FALSE(Slot(0).Child(2)->ActiveSelf());
        }
    }
}

TEST_F(WordPuzzle, AWrongTapShakesTheToyAndChangesNothingElse) {
    // After the s, the letter wanted is t. That makes r a letter of the word tapped too early, and
    // z one that does not belong to it.
    Plant("star", "stazr");
    ASSERT_TRUE(Tap(WithLetter('s')));
    Settle();
    GameObject* popped = Bubbles()[0];
    ASSERT_TRUE(Bubble(popped).isPoped);
    struct Case {
        const char* name;
        GameObject* bubble;
    };
    const Case cases[] = {{"a popped bubble", popped}, {"another letter", WithLetter('z')}, {"a later letter", WithLetter('r')}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The toy has to be at rest before each tap, or the shake seen afterwards could be the one
        // from the case before.
        ASSERT_FALSE(Shaking());
        ASSERT_TRUE(Tap(c.bubble));
        EXPECT_TRUE(Shaking());
        EXPECT_EQ(Controller()->CurrentCount(), 1);
        EXPECT_FLOAT_EQ(Frame().Progress(), 0.25f);
        Settle();
    }
    EXPECT_FALSE(Bubble(WithLetter('r')).isPoped);
    // One impact from the correct s at the start: wrong taps give none.
    EXPECT_EQ(game.Platform().haptics.softImpacts, 1);
}

TEST_F(WordPuzzle, AfterTheWordIsCompleteEveryTapShakes) {
    Plant("at", "tab");
    ASSERT_TRUE(Tap(WithLetter('a')));
    ASSERT_TRUE(Tap(WithLetter('t')));
    // Ends any movement from the last pop, so the shake below comes from the new tap. The 0.6 s
    // stay well inside the 2.5 s before the next level loads.
    Settle();
    const int coins = Coin::Balance();
    GameObject* b = WithLetter('b');
    ASSERT_TRUE(Tap(b));
    EXPECT_TRUE(Shaking());
    EXPECT_FALSE(Bubble(b).isPoped);
    EXPECT_EQ(Coin::Balance(), coins);
    EXPECT_EQ(keys::Puzzlelevel.Get(), 2);
}

TEST_F(WordPuzzle, HintsPulseOnEveryWantedLetterAfterFiveIdleSeconds) {
    Plant("noel", "lnoen");  // two bubbles carry the wanted 'n'
    // Just short of the 5 s limit. The further 1.2 s bring the time to 6.1 s, which leaves the
    // hint some room to appear.
    game.Run(4.9f);
    EXPECT_TRUE(Hinted().empty()) << "no hint within 5 s of the start";
    game.Run(1.2f);
    auto hinted = Hinted();
    ASSERT_EQ(hinted.size(), 2u);
    for (GameObject* b : hinted) EXPECT_EQ(Bubble(b).popText, 'n');
    EXPECT_TRUE(Tweens::Current().IsTweening(*Bubble(hinted[0]).hintObj)) << "the marker pulses";
    game.Run(3.0f);
    EXPECT_EQ(Hinted().size(), 2u) << "the hint stays until a correct pop";

    ASSERT_TRUE(Tap(WithLetter('n')));
    EXPECT_TRUE(Hinted().empty()) << "a correct pop hides every marker";
    // The letter wanted is now o, so the l is a wrong tap. Had it restarted the idle time, the
    // hint checked below would still come, so the exact limits are set by the correct pop before
    // it.
    ASSERT_TRUE(Tap(WithLetter('l')));  // a wrong tap does not restart the idle time
    game.Run(4.7f);
    EXPECT_TRUE(Hinted().empty()) << "no hint within 5 s of the last correct pop";
    game.Run(1.4f);
    hinted = Hinted();
    // The second n is still unpopped but no longer wanted, so the o alone is marked.
    ASSERT_EQ(hinted.size(), 1u);
    EXPECT_EQ(Bubble(hinted[0]).popText, 'o');
}

TEST_F(WordPuzzle, TheBackKeyDuringTheWaitKeepsTheCoinsAndTheLevel) {
    Plant("ho", "oh");
    const int coins = Coin::Balance();
    ASSERT_TRUE(Tap(WithLetter('h')));
    ASSERT_TRUE(Tap(WithLetter('o')));
    // One second into the wait of 2.5 s, so the next level is still due when the player leaves.
    game.Run(1.0f);
    game.PressKey(Key::Escape);
    game.Frame();
    EXPECT_EQ(Scene(), kGalleryScene);
    // This passes the moment at which the next level would have loaded. A wait that outlived its
    // scene would pull the player out of the gallery here.
    game.Run(2.0f);
    EXPECT_EQ(Scene(), kGalleryScene) << "the next level is not loaded";
    EXPECT_EQ(Coin::Balance(), coins + 5);
    EXPECT_EQ(keys::Puzzlelevel.Get(), 2);
}

TEST_F(WordPuzzle, TheBackKeyClosesTheShopFirst) {
    Coin::Instance->ShowShopPanel();
    // The shop is given time to open, and after the key the same time to close, before the second
    // press is made.
    game.Run(0.5f);
    game.PressKey(Key::Escape);
    game.Run(0.5f);
    EXPECT_FALSE(Coin::Instance->ShopPanelShown());
    EXPECT_NE(Controller(), nullptr) << "still in the puzzle";
    game.PressKey(Key::Escape);
    game.Frame();
    EXPECT_EQ(Scene(), kGalleryScene);
    // Starting and leaving a puzzle without finishing it keeps the saved level at its first value.
    EXPECT_EQ(keys::Puzzlelevel.Get(), 1) << "leaving does not count a level";
}

TEST_F(WordPuzzle, TheBackButtonClicksAndLeavesForTheGallery) {
    GameObject* back = game.Find("Canvas/BackBtn");
    ASSERT_NE(back, nullptr);
    ASSERT_TRUE(game.TapObject(*back));
    game.Frame();
    EXPECT_EQ(Scene(), kGalleryScene);
    EXPECT_EQ(game.PlayedCount("Sounds/clickSoundAudioClip"), 1);
    EXPECT_EQ(game.Platform().haptics.softImpacts, 0) << "no bubble behind the button popped";
}

TEST_F(WordPuzzle, TheTitleGivesWayToTheProgressBarWithTheLevelNumbers) {
    // SetUp has already opened a level with the old number, so the scene has to be opened again to
    // pick up the saved 7.
    game.Store().SetInt("Puzzlelevel", 7);
    Open(kWordPuzzleIndex);
    EXPECT_TRUE(Frame().TitleImage->ActiveSelf());
    EXPECT_FALSE(Frame().Progress_Bar->ActiveSelf());
    game.Run(2.0f);
    EXPECT_FALSE(Frame().TitleImage->ActiveSelf());
    EXPECT_TRUE(Frame().Progress_Bar->ActiveSelf());
    EXPECT_EQ(Frame().currentLevel->text, "7");
    EXPECT_EQ(Frame().nextLevel->text, "8");
}

TEST_F(WordPuzzle, TheFrameAndTheMarkersAreDrawnFromTheirPictures) {
    const struct {
        const char* what;
        GameObject* object;
    } pictures[] = {
        {"title banner", Frame().TitleImage.Get()},
        {"level medal", Frame().Progress_Bar->Find("CurrentLevel")},
        {"bar track", Frame().Progress_Bar->Find("Track")},
        {"slot tile", Slot(0).Child(0)},
        {"slot highlight", Slot(0).Child(1)},
        {"slot done marker", Slot(0).Child(2)},
        {"settings gear", game.Find("Canvas/Settings/Gear")},
        {"back button", game.Find("Canvas/BackBtn")},
    };
    for (const auto& p : pictures) {
        ASSERT_NE(p.object, nullptr) << p.what;
        const UiImage* image = p.object->GetComponent<UiImage>();
        ASSERT_NE(image, nullptr) << p.what;
        // An image component without a texture still exists and would pass the null checks, so the
        // picture itself is tested.
        EXPECT_TRUE(image->sprite.texture) << p.what << " has no picture";
    }
    // The marker is a mesh in the scene, not an interface image, so its picture is looked for in
    // the material.
    const auto& ring = Controller()->hintObj->Child(0)->GetComponent<MeshRenderer>()->GetMaterial();
    EXPECT_TRUE(ring && ring->MainTexture()) << "the hint marker has no picture";
}

// Each word is the only one of its list, so the level must play it.
TEST_F(WordPuzzle, TheSlotsOfAWordOfAnyLengthAreCentredAndWhollyOnTheScreen) {
    namespace fs = std::filesystem;
    // The process id keeps test processes that run at the same time from writing to each other's
    // word list.
    const fs::path dir = fs::temp_directory_path() / ("tp-words-" + std::to_string(::getpid()));
    const auto screen = game.Find("Canvas")->GetComponent<UiRect>()->ScreenCorners();
    // Corners 0 and 2 are opposite each other. Taking the smaller and the larger x makes the check
    // independent of which one is on the left.
    const float left = std::min(screen[0].x, screen[2].x), right = std::max(screen[0].x, screen[2].x);
    for (const std::string word : {"elf", "noel", "mistletoe"}) {
        SCOPED_TRACE(word);
        const fs::path file = dir / WordList::kFile;
        fs::create_directories(file.parent_path());
        // The stream is a temporary, so the file is closed and fully written at the end of this
        // statement, before the folder is mounted.
        std::ofstream(file) << word;
        ASSERT_TRUE(Assets::Get().Mount(dir.string()));
        Open(kWordPuzzleIndex);
        ASSERT_EQ(Controller()->word, word);
        game.Frame();  // the row laid out with its slots shown
        // The starting values are the wrong way round on purpose, so the first corner measured
        // replaces both.
        float first = std::numeric_limits<float>::max(), last = std::numeric_limits<float>::lowest();
        size_t shown = 0;
        for (size_t i = 0; i < WordList::kSlots; ++i) {
            GameObject& slot = Slot(static_cast<int>(i));
            // Hidden slots are left out, since they would widen the measured row beyond what the
            // player sees.
            if (!slot.ActiveInHierarchy()) continue;
            ++shown;
            for (const glm::vec2 c : slot.GetComponent<UiRect>()->ScreenCorners()) {
                first = std::min(first, c.x);
                last = std::max(last, c.x);
            }
        }
        EXPECT_EQ(shown, word.size());
        EXPECT_GE(first, left);
        EXPECT_LE(last, right);
        // The middle of the visible row has to lie within one unit of the middle of the canvas,
        // for three letters as well as nine.
        EXPECT_NEAR((first + last) / 2, (left + right) / 2, 1.0f) << "slots from " << first << " to " << last;
    }
    fs::remove_all(dir);
}

TEST(WordPuzzleRules, TheDrawHandsOutTheLastEntryOnlyWhenItIsAlone) {
    // The fixed seed makes a failing round repeat in the same way on every run.
    Random random(3);
    for (int round = 0; round < 50; ++round) {
        std::vector<char> list{'a', 'b', 'c'};
        std::string order;
        while (!list.empty()) order += PopText(list, random, '?');
        // The list ends with c, and an entry at the end is drawn only when nothing else remains,
        // so c comes last in every order.
        EXPECT_EQ(order.back(), 'c') << order;
        // Sorted, the result has to be exactly "abc", which proves that each letter was drawn once
        // and none was lost.
        std::sort(order.begin(), order.end());
        EXPECT_EQ(order, "abc");
    }
    std::vector<char> empty;
    // An empty list gives the fallback character instead of being read.
    EXPECT_EQ(PopText(empty, random, '?'), '?');
}

TEST(WordPuzzleRules, AWordLongerThanTheToyIsNeverTheLevelsWord) {
    const WordList list = WordList::Parse("snowflake,star,bell,elf", "test");
    struct Case {
        std::string drawn;
        int bubbles;
        std::vector<std::string> allowed;
    };
    // A word as long as the bubble count still fits, as "star" does with 4. "snowflake" has 9
    // letters, so with 4 bubbles it is replaced by one of the three shorter words, and with 3 by
    // "elf". With 2 bubbles nothing in the list fits, and the drawn word is cut to "sn".
    const Case cases[] = {
        {"snowflake", 30, {"snowflake"}},
        {"star", 4, {"star"}},
        {"snowflake", 4, {"star", "bell", "elf"}},
        {"snowflake", 3, {"elf"}},
        {"snowflake", 2, {"sn"}},
    };
    Random random(5);
    for (const Case& c : cases) {
        // A replacement is picked at random, so each case is repeated to give an unsuitable word
        // several chances to turn up.
        for (int i = 0; i < 10; ++i) {
            const std::string w = FittingWord(list, c.drawn, c.bubbles, random);
            EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), w), c.allowed.end()) << c.drawn << " " << c.bubbles << " gave " << w;
        }
    }
}

}  // namespace
}  // namespace tp
