// The cheer of a finished side: the popping and glow scenes each report the finished toy once by
// its category's name, and a category outside the list is reported by its number.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/Celebration.h"
#include "game/core/GlobalValues.h"
#include "tests/game/PoppingFixture.h"
#include "tests/game/minigames/GlowFixture.h"

namespace tp {
namespace {

// The completions reported so far. Analytics drops what is sent before it starts, so each test
// starts it as the game does at boot.
std::vector<std::string> Completions(GameHarness& game) {
    std::vector<std::string> out;
    for (const auto& e : game.Platform().analytics.events)
        if (e.name.find(":ModelCompleted:") != std::string::npos) out.push_back(e.name);
    return out;
}

TEST_F(PoppingTest, AFinishedSideReportsItsToyOnce) {
    game.Platform().analytics.Initialize();
    Open(2, 4);
    ASSERT_TRUE(game.SlideAcross(Bubbles()));
    game.Run(0.3f);
    EXPECT_TRUE(Completions(game).empty()) << "reported before the last squash ended";
    game.Run(0.3f);
    EXPECT_EQ(Completions(game), std::vector<std::string>{"Tinsel Pop:1.0.0:ModelCompleted:Gifts:4"});
}

TEST_F(GlowTest, AFinishedGlowSideReportsItsToyOnce) {
    game.Platform().analytics.Initialize();
    Open(kEightRows);
    ASSERT_TRUE(game.SlideAcross(Bubbles()));
    game.Run(0.6f);
    EXPECT_EQ(Completions(game), std::vector<std::string>{"Tinsel Pop:1.0.0:ModelCompleted:Xmas Glow:6"});
}

TEST(CelebrationReport, ACategoryOutsideTheListIsReportedByItsNumber) {
    GameHarness game;
    game.Platform().analytics.Initialize();
    struct Case {
        int category;
        const char* expected;
    };
    const Case cases[] = {{0, "Tinsel Pop:1.0.0:ModelCompleted:Santa:3"},
                          {8, "Tinsel Pop:1.0.0:ModelCompleted:Artistic:3"},
                          {9, "Tinsel Pop:1.0.0:ModelCompleted:9:3"},
                          {-1, "Tinsel Pop:1.0.0:ModelCompleted:-1:3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        GlobalValues.currentCategory = c.category;
        GlobalValues.currentModel = 3;
        ReportModelCompleted();
        ASSERT_FALSE(game.Platform().analytics.events.empty());
        EXPECT_EQ(game.Platform().analytics.events.back().name, c.expected);
    }
}

}  // namespace
}  // namespace tp
