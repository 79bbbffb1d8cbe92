// The toy colour list as templates declare it.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/core/ColorList.h"

namespace tp::testing {
namespace {

using nlohmann::json;

// Feeds JSON fields to ColorList::Read and checks three outcomes: the values it stores, the text
// it leaves in the error string and what it logs. Accepted input goes through Write and Read once
// more to show that the two agree. Refused input must leave the list as it was, while a colour
// channel out of range is corrected and only warned about.
TEST(ColorListFields, DefaultsAreThoseOfAListAddedByCode) {
    const ColorList list;
    EXPECT_EQ(list.angle, "z");
    EXPECT_EQ(list.gameMode, GameMode::All);
    EXPECT_FALSE(list.isSimpleDimpleSound);
    EXPECT_TRUE(list.IsRingAttached);
    EXPECT_EQ(list.PosAngle, "z");
    EXPECT_TRUE(list.colors.empty());
}

TEST(ColorListFields, ReadsEveryFieldAndWritesThemBack) {
    ColorList list;
    std::string error;
    const json fields = {{"angle", "y"}, {"gameMode", "Glow"}, {"isSimpleDimpleSound", true}, {"IsRingAttached", false},
                         {"PosAngle", "x"}, {"colors", {{1, 0.5, 0}, {0, 0, 1, 0.5}}}};
    ASSERT_TRUE(list.Read(fields, error)) << error;
    EXPECT_EQ(list.angle, "y");
    EXPECT_EQ(list.gameMode, GameMode::Glow);
    EXPECT_TRUE(list.isSimpleDimpleSound);
    EXPECT_FALSE(list.IsRingAttached);
    EXPECT_EQ(list.PosAngle, "x");
    ASSERT_EQ(list.colors.size(), 2u);
    EXPECT_EQ(list.colors[0], glm::vec4(1, 0.5f, 0, 1)) << "three channels are opaque";
    EXPECT_EQ(list.colors[1], glm::vec4(0, 0, 1, 0.5f));

    // Each field holds something other than its default here, so one that Write emits and Read
    // ignores shows as a difference.
    ColorList again;
    ASSERT_TRUE(again.Read(list.Write(), error)) << error;
    EXPECT_EQ(again.Write(), list.Write());
    // The mode may be read by name but is written as a number: "Glow" goes in and 5 comes out.
    EXPECT_EQ(list.Write()["gameMode"], 5);
}

TEST(ColorListFields, RefusesImpossibleValuesAndKeepsWhatItHad) {
    struct Case {
        json fields;
        const char* says;
    };
    // In the colors[1] case the first colour is valid, so the error has to give the index of the
    // entry at fault.
    const std::vector<Case> cases = {
        {{{"angle", "up"}}, "ColorList.angle"},
        {{{"PosAngle", 3}}, "ColorList.PosAngle"},
        {{{"gameMode", 6}}, "ColorList.gameMode"},
        {{{"gameMode", "Sparkly"}}, "ColorList.gameMode"},
        {{{"gameMode", 1.5}}, "ColorList.gameMode"},
        {{{"isSimpleDimpleSound", 2}}, "ColorList.isSimpleDimpleSound"},  // 1 and 0 are Blender's true and false
        {{{"IsRingAttached", "yes"}}, "ColorList.IsRingAttached"},
        {{{"colors", {{1, 0}}}}, "ColorList.colors[0]"},
        {{{"colors", {{1, 0, 0}, {"red", 0, 0}}}}, "ColorList.colors[1]"},
        {{{"colors", "red"}}, "ColorList.colors"},
        {json::array(), "ColorList fields"},
    };
    for (const auto& c : cases) {
        ColorList list;
        // One colour to start with, so a refused read that had already emptied the list shows in
        // the size below.
        list.colors = {glm::vec4(0.2f)};
        std::string error;
        EXPECT_FALSE(list.Read(c.fields, error)) << c.fields.dump();
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(list.angle, "z");
        EXPECT_EQ(list.colors.size(), 1u) << "a refused read changes nothing";
    }
}

TEST(ColorListFields, ChannelsOutsideTheRangeAreClampedWithAWarning) {
    // The capture has to exist before Read runs, or the warning would be missed.
    LogCapture log;
    Log::SetEcho(false);
    ColorList list;
    std::string error;
    ASSERT_TRUE(list.Read({{"colors", {{2, -1, 0.5}}}}, error)) << error;
    EXPECT_EQ(list.colors[0], glm::vec4(1, 0, 0.5f, 1));
    EXPECT_TRUE(log.Contains("clamped"));
}

}  // namespace
}  // namespace tp::testing
