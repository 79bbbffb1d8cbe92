// The real game binary, headless, driven by scripts: what a player's run leaves in the data folder.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/store/SavedSettings.h"

namespace tp {
namespace {

namespace fs = std::filesystem;

struct ProcessResult {
    int exitCode = -1;
    std::string output;
};

class GameProcess : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tinselpop-e2e-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    ProcessResult Play(const std::string& script, const std::vector<std::string>& extra) {
        const fs::path scriptFile = dir / "script.txt";
        std::ofstream(scriptFile) << script;
        std::string cmd = std::string(TP_GAME_BINARY) + " --headless --seed 7 --data-dir '" + dir.string() +
                          "' --script '" + scriptFile.string() + "'";
        for (const std::string& e : extra) cmd += " " + e;
        cmd += " 2>&1";
        ProcessResult run;
        FILE* pipe = ::popen(cmd.c_str(), "r");
        if (!pipe) return run;
        char buffer[4096];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
        const int status = ::pclose(pipe);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run;
    }

    int SavedInt(const std::string& key, int fallback) {
        Engine engine;  // the store reads through no engine, but keeps the log's habits
        SavedSettings store(dir);
        return store.GetInt(key, fallback);
    }

    fs::path dir;
};

TEST_F(GameProcess, SlidingAcrossEveryBubbleOfOneSidePaysFiveCoins) {
    const fs::path tree = dir / "tree.json";
    const ProcessResult run = Play("0.5 slide-objects */*/*:Pop\n4.0 dump " + tree.string() + "\n5.0 quit\n",
                                   {"--scene", "2", "--category", "0", "--model", "0"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(SavedInt("coinsValue", -1), 205);
    std::ifstream in(tree);
    const std::string dump((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(dump.find("\"path\": \"CoinPanel/Counter/Amount\""), std::string::npos) << "persistent objects are listed";
    EXPECT_NE(dump.find("\"Pop\""), std::string::npos);
}

TEST_F(GameProcess, MalformedScriptStopsWithItsLineNumber) {
    const ProcessResult run = Play("0.5 tap 10 10\n1.0 jump\n", {"--frames", "10"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find(":2: unknown command \"jump\""), std::string::npos) << run.output;
}

TEST_F(GameProcess, ScriptNamingNoObjectFails) {
    const ProcessResult run = Play("0.2 tap-object Nowhere/Button\n", {"--scene", "2", "--frames", "60"});
    EXPECT_EQ(run.exitCode, 3) << run.output;
    EXPECT_NE(run.output.find("no object matches \"Nowhere/Button\""), std::string::npos) << run.output;
}

}  // namespace
}  // namespace tp
