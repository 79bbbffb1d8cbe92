// The maze through the real binary: a scripted player clears the first level with three swipes.
#include <string>

#include "game/core/SceneTable.h"
#include "tests/e2e/GameRun.h"

namespace tp {
namespace {

namespace fs = std::filesystem;

class MazeProcess : public e2e::GameRun {
protected:
    MazeProcess() : GameRun("maze") {}

    // Plays the maze on `script`; what the game printed is kept in `log` for failure messages.
    int Play(const std::string& script) {
        log.clear();
        return Run(script, "--headless --seed 3 --scene " + std::to_string(kMazeIndex), log);
    }

    std::string log;
};

TEST_F(MazeProcess, ThreeSwipesClearTheFirstLevelAndItsCoinsAndNextLevelAreSaved) {
    const int code = Play(
        "1.5 swipe up\n"
        "2.5 swipe right\n"
        "3.5 swipe down\n"
        "8.5 quit\n");
    ASSERT_EQ(code, 0) << log;
    EXPECT_EQ(Saved(keys::coinsValue), 205);
    EXPECT_EQ(Saved(keys::SelectedLevel), 2);
    EXPECT_EQ(Saved(keys::MazePuzzlelevel), 2);
    EXPECT_EQ(Saved(keys::islearning), 1);
}

TEST_F(MazeProcess, LeavingUnfinishedSavesNothingAndTheSameLevelWaits) {
    ASSERT_EQ(Play("1.5 swipe up\n2.5 key escape\n3.5 quit\n"), 0) << log;
    EXPECT_EQ(Saved(keys::coinsValue), 200);
    EXPECT_EQ(Saved(keys::SelectedLevel), 1);
    EXPECT_EQ(Saved(keys::islearning), 0);
}

TEST_F(MazeProcess, AWatchedVideoSkipsOneLevelAndPaysNothing) {
    // The skip control slides in 3 s after the level is built.
    ASSERT_EQ(Play("4.0 tap-object Canvas/SkipLevel\n12 quit\n"), 0)
        << log;
    EXPECT_EQ(Saved(keys::SelectedLevel), 2);
    EXPECT_EQ(Saved(keys::MazePuzzlelevel), 2);
    EXPECT_EQ(Saved(keys::coinsValue), 200);
    EXPECT_EQ(Saved(keys::islearning), 0) << "a skipped level is not a cleared one";
}

}  // namespace
}  // namespace tp
