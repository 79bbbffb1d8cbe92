// The word puzzle's word list: what survives a broken, truncated or missing file, and the words
// the generated list gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "game/minigames/puzzle/WordList.h"
#include "tests/support/GameHarness.h"

namespace tp {
namespace {

namespace fs = std::filesystem;

// Feeds WordList::Parse hand-written, empty and random text, and WordList::Read the generated file
// and a missing one, then checks the words kept and the lines logged. Playable restates the rule
// for a word apart from the parser: not empty, within the length limit, and made of printable
// ASCII without blanks. The thread through the tests is that a list never comes out empty, since a
// fallback word stands in when no piece is usable.
bool Playable(const std::string& word, size_t maxLength) {
    if (word.empty() || word.size() > maxLength) return false;
    for (const char c : word) {
        // Where char is signed, bytes from 0x80 up are negative and fail the first test; where it
        // is unsigned, they fail the second.
        if (c <= ' ' || c >= 0x7F) return false;
    }
    return true;
}

TEST(WordList, KeepsEveryPlayablePieceInOrderAndSaysWhyOthersAreLeftOut) {
    struct Case {
        const char* name;
        std::string text;
        size_t maxLength;
        std::vector<std::string> words;
        const char* logged;  // null: nothing is logged
    };
    // Piece numbers in the log count from 0 in the order of the text. The limit is inclusive:
    // "mistletoes" has 10 letters and fails at 9, "snowman" has 7 and fails at 5.
    const Case cases[] = {
        {"plain", "star,bell,elf", 9, {"star", "bell", "elf"}, nullptr},
        {"one word", "snow", 9, {"snow"}, nullptr},
        {"the same word twice stays twice", "bell,bell", 9, {"bell", "bell"}, nullptr},
        {"empty pieces", ",star,,bell,", 9, {"star", "bell"}, "piece 0 \"\" is empty"},
        {"no trimming: a blank is not a letter", "star, bell", 9, {"star"}, "piece 1 \" bell\" holds a character"},
        {"a final newline", "star,bell\n", 9, {"star"}, "piece 1 \"bell?\" holds a character"},
        {"a multi-byte letter", "star,b\xC3\xA9ll", 9, {"star"}, "holds a character no bubble can show"},
        {"longer than the row", "star,mistletoes", 9, {"star"}, "piece 1 \"mistletoes\" is longer"},
        {"longer than the toy", "star,snowman", 5, {"star"}, "\"snowman\" is longer"},
        {"printable signs are letters too", "x-mas,ho!", 9, {"x-mas", "ho!"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so the check for an empty log cannot see lines of an
        // earlier case.
        LogCapture log;
        const WordList list = WordList::Parse(c.text, "words.txt", c.maxLength);
        EXPECT_EQ(list.words, c.words);
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged)) << log.Text();
            EXPECT_TRUE(log.Contains("words.txt")) << "the line names the file";
        } else {
            EXPECT_EQ(log.Text(), "");
        }
    }
}

TEST(WordList, ListWithoutAPlayableWordFallsBackToOneSoALevelCanStart) {
    // The last text needs its explicit length of 2: built from a plain literal it would stop at
    // the first zero byte and repeat the empty case.
    const std::string texts[] = {"", ",", ",,,", "  ", "snowmanpudding", std::string("\0\0", 2)};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        LogCapture log;
        const WordList list = WordList::Parse(text, "words.txt");
        ASSERT_EQ(list.words, std::vector<std::string>{std::string(WordList::kFallbackWord)});
        EXPECT_TRUE(log.Contains("words.txt has no usable word")) << log.Text();
    }
}

TEST(WordList, RandomBytesGivePlayableWordsAndAFewLogLines) {
    // A fixed seed, so a failing round fails again with the same bytes.
    std::mt19937 bytes(99);
    for (int round = 0; round < 20; ++round) {
        std::string text(4096, '\0');
        for (char& c : text) c = static_cast<char>(bytes());
        // Odd rounds put a comma at every sixth byte, so no piece is longer than five bytes and
        // its characters decide. In even rounds commas turn up about once in 256 bytes, and length
        // rules out many pieces.
        if (round % 2) {
            for (size_t i = 0; i < text.size(); i += 6) text[i] = ',';  // many short pieces
        }
        LogCapture log;
        const WordList list = WordList::Parse(text, "words.txt");
        ASSERT_FALSE(list.words.empty());
        for (const std::string& w : list.words) EXPECT_TRUE(Playable(w, WordList::kSlots)) << w;
        EXPECT_LE(log.Count("\n"), 5) << "a broken file is summed up, not listed";
    }
}

TEST(WordList, PickDrawsEveryWordOfTheList) {
    const WordList list = WordList::Parse("star,bell,elf", "words.txt");
    Random random(5);
    std::vector<int> seen(3);
    for (int i = 0; i < 300; ++i) {
        const std::string& w = list.Pick(random);
        const auto at = std::find(list.words.begin(), list.words.end(), w);
        ASSERT_NE(at, list.words.end());
        ++seen[static_cast<size_t>(at - list.words.begin())];
    }
    // An even draw gives about 100 for each word with a spread near 8, so 60 is far below chance
    // while a word that is hardly drawn still fails.
    for (const int n : seen) EXPECT_GT(n, 60);
}

TEST(WordList, GeneratedListGivesLowerCaseWordsThatFitTheRow) {
    GameHarness game;
    const WordList list = WordList::Read();
    EXPECT_EQ(game.Log().Text().find("words:"), std::string::npos) << game.Log().Text();
    ASSERT_GT(list.words.size(), 50u);
    for (const std::string& w : list.words) {
        EXPECT_TRUE(Playable(w, WordList::kSlots)) << w;
        EXPECT_EQ(w.find_first_not_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos) << w;
    }

    // Cut short mid-word, the list still plays: the cut piece is a shorter run of letters.
    const auto text = Assets::Get().ReadText(WordList::kFile);
    ASSERT_TRUE(text);
    // Half the bytes hold roughly half the words; asking for a third leaves room for uneven word
    // lengths and the piece lost at the cut.
    const WordList cut = WordList::Parse(std::string_view(*text).substr(0, text->size() / 2 + 3), "cut");
    EXPECT_GT(cut.words.size(), list.words.size() / 3);
    for (const std::string& w : cut.words) EXPECT_TRUE(Playable(w, WordList::kSlots)) << w;
}

TEST(WordList, MissingFileFallsBackAndSaysSo) {
    GameHarness game;
    const fs::path empty = fs::temp_directory_path() / ("tp-words-" + std::to_string(std::random_device{}()));
    fs::create_directories(empty);
    // The harness's own mounts have to go first, or the real word file would still be found behind
    // the empty folder.
    Assets::Get().UnmountAll();
    Assets::Get().Mount(empty.string());
    const WordList list = WordList::Read();
    EXPECT_EQ(list.words, std::vector<std::string>{std::string(WordList::kFallbackWord)});
    EXPECT_NE(game.Log().Text().find("Text/Words.txt is missing"), std::string::npos) << game.Log().Text();
    // The checks above are EXPECTs, so a failed one still gets to this clean-up.
    fs::remove_all(empty);
}

}  // namespace
}  // namespace tp
