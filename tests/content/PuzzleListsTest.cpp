// The toys of the puzzle lists meet their puzzles' content limits, and the catalogue offers every
// decoration mode.

#include <set>
#include <sstream>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Png.h"
#include "game/core/ColorList.h"
#include "game/core/GlobalValues.h"
#include "tests/content/ContentFixture.h"

namespace tp::testing {
namespace {

// Holds the default toy lists of GlobalState and the catalogue's own entries against what the toy
// templates contain. The list tests hand each "category/model" id to Bubbles, which finds the
// catalogue entry, loads its template and counts the bubbles in it. The other tests walk Models()
// directly and read the catalogue's numbers or, for the glow toys of category 6, compare the
// loaded template with the neon table.
class PuzzleLists : public ContentTest {
protected:
    // Bubbles of a toy, counted as the puzzles count them: the grandchildren of the template.
    int Bubbles(const std::string& id) {
        // The id "7/11" gives c = 7 and m = 11; std::stoi throws if either part does not begin
        // with a number.
        const auto slash = id.find('/');
        const int c = std::stoi(id.substr(0, slash)), m = std::stoi(id.substr(slash + 1));
        for (const auto& model : Models())
            if (model["category"] == c && model["model"] == m) {
                std::string why;
                const auto t = Template(model, why);
                // A template that fails to load and an id the catalogue lacks both give -1, which
                // lies below every lower bound the list tests set, so neither can pass unnoticed.
                if (!t) return -1;
                int n = 0;
                for (size_t g = 0; g < t->ChildCount(); ++g) n += static_cast<int>(t->Child(g)->ChildCount());
                return n;
            }
        return -1;
    }
};

TEST_F(PuzzleLists, EveryWordOfTheWordListFitsEveryWordToy) {
    const auto text = assets_->ReadText("Text/Words.txt");
    ASSERT_TRUE(text) << "the word list is missing";
    size_t longest = 0;
    std::stringstream words(*text);
    // Only commas separate words and size() counts bytes, so a space or line break beside a word
    // adds to its length.
    for (std::string word; std::getline(words, word, ',');) longest = std::max(longest, word.size());
    // With a longest length of 0 every toy that loads would pass the comparison below.
    ASSERT_GT(longest, 0u);
    ASSERT_EQ(GlobalState{}.wordPuzzlePrefabs.size(), 34u);
    for (const auto& id : GlobalState{}.wordPuzzlePrefabs)
        EXPECT_GE(Bubbles(id), static_cast<int>(longest)) << id << " cannot carry the longest word";
}

TEST_F(PuzzleLists, CountToysHoldAFewDozenNumbers) {
    ASSERT_EQ(GlobalState{}.countPuzzlePrefabs.size(), 15u);
    for (const auto& id : GlobalState{}.countPuzzlePrefabs) {
        const int n = Bubbles(id);
        EXPECT_GE(n, 16) << id;
        EXPECT_LE(n, 40) << id;
    }
}

TEST_F(PuzzleLists, MatchToysHoldAnEvenNumberOfBubblesOneStickerPairEach) {
    ASSERT_EQ(GlobalState{}.MatchPuzzlePrefabs.size(), 17u);
    for (const auto& id : GlobalState{}.MatchPuzzlePrefabs) {
        const int n = Bubbles(id);
        EXPECT_GT(n, 0) << id;
        // Each sticker sits on two bubbles, so an odd count would leave one without a partner. The
        // upper limit follows from the same pairing: 10 stickers would cover at most 20 bubbles.
        EXPECT_EQ(n % 2, 0) << id;
        EXPECT_LE(n, 2 * GlobalState{}.TotalStickers) << id;
    }
}

TEST_F(PuzzleLists, SimpleDimplesHaveTwoToTwelveBubblesAndOrdinaryToysMore) {
    for (const auto& model : Models()) {
        // This is the number the catalogue states, not a count of the template;
        // Templates.ToysHaveTheModelStructure holds the two equal.
        const int n = model["bubbles"];
        if (model["category"] == 7) {
            EXPECT_GE(n, 2) << Id(model);
            EXPECT_LE(n, 12) << Id(model);
        } else {
            EXPECT_GE(n, 20) << Id(model);
            EXPECT_LE(n, 90) << Id(model);
        }
    }
}

TEST_F(PuzzleLists, GlowRowsAreNamedByDistinctColumnsOfTheNeonTable) {
    if (!ComponentRegistry::Instance().Has("Popglow"))
        GTEST_SKIP() << "the glow toys' bubble \"Popglow\" belongs to the glow game, which is not built yet";
    const auto bytes = assets_->ReadBytes("Glow/NeonTable.png");
    ASSERT_TRUE(bytes);
    const auto table = DecodePng(*bytes);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->Height(), 2);
    for (const auto& model : Models()) {
        if (model["category"] != 6) continue;
        std::string why;
        const auto t = Template(model, why);
        ASSERT_TRUE(t) << why;
        std::set<int> names;
        for (size_t g = 0; g < t->ChildCount(); ++g) {
            // A group's name is the decimal number of its column in the table, so a name that is
            // no number throws here.
            const int x = std::stoi(t->Child(g)->Name());
            EXPECT_GE(x, 0);
            EXPECT_LT(x, table->Width()) << Id(model);
            names.insert(x);
            // The body colour of the row is the group's default colour.
            const glm::vec4 body = table->GetPixel(x, 1);
            const glm::vec4 color = t->GetComponent<ColorList>()->colors[g];
            EXPECT_NEAR(body.r, color.r, 1.0f / 255);
            EXPECT_NEAR(body.g, color.g, 1.0f / 255);
        }
        // The set drops repeats, so three groups named 4, 7 and 4 leave two names against three
        // children.
        EXPECT_EQ(names.size(), t->ChildCount()) << Id(model) << " has two rows of one name";
    }
}

TEST_F(PuzzleLists, EveryDecorationModeOccurs) {
    std::set<int> modes;
    for (const auto& model : Models()) modes.insert(model["gameMode"].get<int>());
    // Equality works both ways: a mode no toy uses fails, and so does a mode outside 0 to 5.
    EXPECT_EQ(modes, (std::set<int>{0, 1, 2, 3, 4, 5}));
    for (const auto& model : Models()) {
        if (model["category"] == 6) {
            EXPECT_EQ(model["gameMode"], 5) << Id(model);
        }
        if (model["category"] == 7) {
            EXPECT_EQ(model["gameMode"], 4) << Id(model);
        }
    }
}

}  // namespace
}  // namespace tp::testing
