// The maze through the real binary: a scripted player clears the first level with three swipes.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/store/SavedSettings.h"
#include "game/core/SavedKeys.h"
#include "game/core/SceneTable.h"

namespace tp {
namespace {

namespace fs = std::filesystem;

class MazeProcess : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tinselpop-maze-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    int Play(const std::string& script) {
        std::ofstream(dir / "script.txt") << script;
        const std::string cmd = std::string(TP_GAME_BINARY) + " --headless --seed 3 --scene " +
                                std::to_string(kMazeIndex) + " --data-dir '" + dir.string() + "' --script '" +
                                (dir / "script.txt").string() + "' >'" + (dir / "log.txt").string() + "' 2>&1";
        const int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    int Saved(const IntKey& key) {
        Engine engine;
        SavedSettings store(dir);
        return store.GetInt(key.name, key.fallback);
    }

    fs::path dir;
};

TEST_F(MazeProcess, ThreeSwipesClearTheFirstLevelAndItsCoinsAndNextLevelAreSaved) {
    const int code = Play(
        "1.5 swipe up\n"
        "2.5 swipe right\n"
        "3.5 swipe down\n"
        "8.5 quit\n");
    ASSERT_EQ(code, 0) << std::ifstream(dir / "log.txt").rdbuf();
    EXPECT_EQ(Saved(keys::coinsValue), 205);
    EXPECT_EQ(Saved(keys::SelectedLevel), 2);
    EXPECT_EQ(Saved(keys::MazePuzzlelevel), 2);
    EXPECT_EQ(Saved(keys::islearning), 1);
}

TEST_F(MazeProcess, LeavingUnfinishedSavesNothingAndTheSameLevelWaits) {
    ASSERT_EQ(Play("1.5 swipe up\n2.5 key escape\n3.5 quit\n"), 0) << std::ifstream(dir / "log.txt").rdbuf();
    EXPECT_EQ(Saved(keys::coinsValue), 200);
    EXPECT_EQ(Saved(keys::SelectedLevel), 1);
    EXPECT_EQ(Saved(keys::islearning), 0);
}

TEST_F(MazeProcess, AWatchedVideoSkipsOneLevelAndPaysNothing) {
    // The skip control slides in 3 s after the level is built.
    ASSERT_EQ(Play("4.0 tap-object Canvas/SkipLevel\n12 quit\n"), 0)
        << std::ifstream(dir / "log.txt").rdbuf();
    EXPECT_EQ(Saved(keys::SelectedLevel), 2);
    EXPECT_EQ(Saved(keys::MazePuzzlelevel), 2);
    EXPECT_EQ(Saved(keys::coinsValue), 200);
    EXPECT_EQ(Saved(keys::islearning), 0) << "a skipped level is not a cleared one";
}

}  // namespace
}  // namespace tp
