// Script parsing: every command of the format, and errors that name their line.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/script/ObjectPath.h"
#include "engine/script/Script.h"

namespace tp {
namespace {

// Checks the script parser on well-formed and malformed text, then the object paths that pick
// targets in the hierarchy. ParseScript returns commands together with an optional error, so a
// test looks at the error first and reads the commands only when there is none. FindObjects runs
// on a small tree built in the test, with wildcards, a component filter and an inactive object.
TEST(Script, ParsesEveryCommandInTimeOrder) {
    const ParsedScript s = ParseScript(
        "# a comment line\n"
        "0.5  down 540 1200          # pointer down\n"
        "0.6  move 600 1200\n"
        "0.7  up\n"
        "1.0  tap 540 960\n"
        "1.2  key escape\n"
        "1.5  tap-object Canvas/PlayBtn\n"
        "2.0  slide-objects */*/*:Pop\n"
        "2.5  swipe up\n"
        "3.0  dump tree.json\n"
        "4.0  screenshot shot.png\n"
        "0.1  key space\n"
        "9.0  quit");
    ASSERT_FALSE(s.error) << s.error->reason;
    // Thirteen lines go in and twelve commands come out, because the comment line yields none.
    ASSERT_EQ(s.commands.size(), 12u);
    EXPECT_EQ(s.commands[0].op, ScriptOp::Key);  // sorted by time
    // Sorting moves the command but keeps its source line: "0.1 key space" is the twelfth line of
    // the text, counting the comment line as 1.
    EXPECT_EQ(s.commands[0].line, 12);
    EXPECT_EQ(s.commands[1].op, ScriptOp::Down);
    EXPECT_EQ(s.commands[1].point, glm::vec2(540, 1200));
    EXPECT_EQ(s.commands[6].argument, "Canvas/PlayBtn");
    EXPECT_EQ(s.commands[7].argument, "*/*/*:Pop");
    EXPECT_EQ(s.commands.back().op, ScriptOp::Quit);
}

TEST(Script, MalformedLinesReportLineAndReason) {
    struct Case {
        const char* text;
        int line;
        const char* reason;
    };
    const Case cases[] = {
        {"0.5 down 540", 1, "takes 2 argument(s), got 1"},
        {"0.5 tap 540 960\nsoon tap 1 1", 2, "expected a time"},
        {"\n\n1.0 jump", 3, "unknown command \"jump\""},
        {"1.0 key f13", 1, "unknown key"},
        {"1.0 swipe sideways", 1, "swipe takes"},
        {"1.0 tap 2000 10", 1, "outside the 1080 x 1920 screen"},
        {"1.0 tap x y", 1, "expected two pixel coordinates"},
        {"-1 quit", 1, "expected a time"},
        {"nan quit", 1, "expected a time"},
        {"inf tap 1 1", 1, "expected a time"},
        {"0.5 tap 1 1\ninfinity quit", 2, "expected a time"},
        {"1.0 tap nan 10", 1, "expected two pixel coordinates"},
        {"1.0 down 10 inf", 1, "expected two pixel coordinates"},
        {"1.0 move -inf 5", 1, "expected two pixel coordinates"},
        {"2.0", 1, "missing command"},
        {"1.0 quit now", 1, "takes 0 argument(s), got 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ParsedScript s = ParseScript(c.text);
        ASSERT_TRUE(s.error);
        EXPECT_EQ(s.error->line, c.line);
        EXPECT_NE(s.error->reason.find(c.reason), std::string::npos) << s.error->reason;
    }
}

// Holds no data and serves only as the component type that the filter after the colon selects.
struct Pop : Cloneable<Pop> {};

TEST(ObjectPath, WildcardsAndTypeFilterInHierarchyOrder) {
    Engine engine;
    World& world = engine.GetWorld();
    GameObject& model = world.CreateRoot("Model");
    for (int g = 0; g < 2; ++g) {
        GameObject& group = model.AddChild(std::to_string(g));
        for (int b = 0; b < 3; ++b) {
            GameObject& bubble = group.AddChild("b" + std::to_string(b));
            // b1 goes without the component, so each group has two matches among its three
            // children, four in the whole tree.
            if (b != 1) bubble.AddComponent<Pop>();
        }
    }
    // Switches off Model/1/b2, which has the component. The plain search then finds 3 of the 4
    // matches, and the search with true finds all 4.
    model.Child(1)->Child(2)->SetActive(false);
    const auto pops = FindObjects(world, "Model/*/*:Pop");
    ASSERT_EQ(pops.size(), 3u);
    EXPECT_EQ(pops[0]->Path(), "Model/0/b0");
    EXPECT_EQ(pops[1]->Path(), "Model/0/b2");
    EXPECT_EQ(pops[2]->Path(), "Model/1/b0");
    EXPECT_EQ(FindObjects(world, "Model/*/*:Pop", true).size(), 4u);
    EXPECT_EQ(FindObjects(world, "Model/1/b1").size(), 1u);
    EXPECT_TRUE(FindObjects(world, "Nothing/*").empty());
}

}  // namespace
}  // namespace tp
