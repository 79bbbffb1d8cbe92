// The text resources: the mission file ("Text/Missions.json") and the word list ("Text/Words.txt").

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/content/art/ArtAssets.h"

namespace tp::test {
namespace {

constexpr size_t kLetterSlots = 9;  // the word puzzle's letter row

// Checks each entry in file order, because both the rise of the targets and the opening three
// slots depend on that order.
TEST(Missions, FileHoldsRisingMissionsOfBothKinds) {
    const std::optional<std::string> text = ReadAsset("Text/Missions.json");
    ASSERT_TRUE(text.has_value());
    const nlohmann::json file = nlohmann::json::parse(*text, nullptr, false);
    ASSERT_TRUE(file.is_object());
    ASSERT_TRUE(file["missions"].is_array());
    const nlohmann::json& missions = file["missions"];
    EXPECT_GE(missions.size(), 12u);
    // Kept apart for each kind and indexed by missionType, so the kinds may be mixed: targets 5 of
    // kind 0, 50 of kind 1, then 10 of kind 0 still rise.
    int lastTarget[2] = {0, 0};
    int kinds[2] = {0, 0};
    for (size_t i = 0; i < missions.size(); ++i) {
        SCOPED_TRACE("mission " + std::to_string(i));
        const nlohmann::json& m = missions[i];
        for (const char* field : {"missionName", "MaxCount", "currentCount", "missionType", "popCategory",
                                  "rewardType", "reward", "Pref"}) {
            EXPECT_TRUE(m.contains(field)) << field;
        }
        ASSERT_TRUE(m["missionName"].is_string());
        EXPECT_FALSE(m["missionName"].get<std::string>().empty());
        ASSERT_TRUE(m["MaxCount"].is_number_integer());
        const int target = m["MaxCount"];
        EXPECT_GE(target, 1);
        EXPECT_EQ(m["currentCount"], 0);
        const int kind = m["missionType"];
        // Asserted, not expected, because the value indexes the two-element arrays right after.
        ASSERT_TRUE(kind == 0 || kind == 1);
        ++kinds[kind];
        // Strictly greater, so a repeated target within a kind fails too.
        EXPECT_GT(target, lastTarget[kind]) << "targets of a kind rise";
        lastTarget[kind] = target;
        EXPECT_EQ(m["rewardType"], 0) << "coins, the reward that pays";
        EXPECT_GT(m["reward"].get<int>(), 0);
        // The number has to appear in decimal digits: a target of 25 needs "25" in the name.
        EXPECT_NE(m["missionName"].get<std::string>().find(std::to_string(target)), std::string::npos)
            << "the name states the target";
    }
    EXPECT_GE(kinds[0], 3) << "modelComplete missions";
    EXPECT_GE(kinds[1], 3) << "popBubbles missions";
    // A fresh player's three slots show both kinds.
    std::set<int> firstThree;
    // A set keeps one of each kind, so a size of 2 means both turned up among the three.
    for (size_t i = 0; i < 3 && i < missions.size(); ++i) firstThree.insert(missions[i]["missionType"].get<int>());
    EXPECT_EQ(firstThree.size(), 2u);
}

// Keeps empty pieces: "a,,b" gives "a", "" and "b", and a trailing comma adds an empty one at the
// end, so stray commas reach the checks.
std::vector<std::string> SplitAtCommas(const std::string& text) {
    // Starts with one empty piece so that there is a last piece to append to; empty text therefore
    // gives one empty piece, not none.
    std::vector<std::string> pieces(1);
    for (const char c : text) {
        if (c == ',') pieces.emplace_back();
        else pieces.back() += c;
    }
    return pieces;
}

TEST(Words, ListIsCommaSeparatedLowerCaseWordsThatFitTheRow) {
    const std::optional<std::string> text = ReadAsset("Text/Words.txt");
    ASSERT_TRUE(text.has_value());
    // The puzzle splits at every comma without trimming, so every piece must be a whole word.
    const std::vector<std::string> words = SplitAtCommas(*text);
    EXPECT_GE(words.size(), 60u);
    std::set<std::string> seen;
    for (const std::string& word : words) {
        SCOPED_TRACE("\"" + word + "\"");
        EXPECT_FALSE(word.empty());
        EXPECT_LE(word.size(), kLetterSlots);
        // Spaces and line ends fail here too, so a newline closing the file would be reported as
        // letter 10 of the last word.
        for (const char c : word) EXPECT_TRUE(c >= 'a' && c <= 'z') << "letter " << static_cast<int>(c);
        // The insert reports false when the word was already in the set.
        EXPECT_TRUE(seen.insert(word).second) << "duplicate";
    }
}

}  // namespace
}  // namespace tp::test
