// The home menu: start-up duties, its entries, panels, tabs and the back key.
#include <gtest/gtest.h>

#include "engine/store/SavedSettings.h"
#include "engine/ui/UiButton.h"
#include "game/core/GlobalValues.h"
#include "game/menus/Home.h"
#include "tests/support/GameHarness.h"

namespace tp {
namespace {

class HomeTest : public ::testing::Test {
protected:
    GameHarness game{ThroughHome()};

    void SetUp() override {
        game.LoadScene("Home");
        game.Frame();
    }
};

TEST_F(HomeTest, Smoke) {
    ASSERT_NE(Home::instance.Get(), nullptr);
    EXPECT_EQ(game.FindAll("Music").size(), 1u);
}

}  // namespace
}  // namespace tp
