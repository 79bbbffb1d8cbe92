// The kinds of the saved keys: what a robustness run checks the store against.
#include <gtest/gtest.h>

#include "engine/store/SavedSettings.h"
#include "game/core/SavedKeys.h"

namespace tp {
namespace {

// Checks the kind looked up for fixed keys and for keys with numbers in them, then runs the store
// check on good entries and again after spoiling one and adding an unknown one.
TEST(SavedKeys, KnownKeysHaveTheirKindAndStrangersAreReported) {
    using K = SavedSettings::ValueKind;
    EXPECT_EQ(ExpectedKind("coinsValue"), K::Int);
    EXPECT_EQ(ExpectedKind("lastSpinTime"), K::Text);
    EXPECT_EQ(ExpectedKind("MiniGame-7"), K::Int);
    EXPECT_EQ(ExpectedKind("NewModel-3-12"), K::Int);
    EXPECT_EQ(ExpectedKind("mission2P"), K::Int);
    EXPECT_FALSE(ExpectedKind("coins"));

    SavedSettings store;
    store.SetInt("coinsValue", 205);
    store.SetString("GameVersion", "1.0.0");
    EXPECT_TRUE(CheckSavedKinds(store).empty());
    // Writing text over the number changes the kind of coinsValue, which gives one problem, and
    // stray gives the other. GameVersion stays unreported, hence two.
    store.SetString("coinsValue", "205");
    store.SetInt("stray", 1);
    const auto problems = CheckSavedKinds(store);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("coinsValue"), std::string::npos);
    EXPECT_NE(problems[1].find("stray"), std::string::npos);
}

}  // namespace
}  // namespace tp
