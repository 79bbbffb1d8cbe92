// The real game binary run on a script in a test's own data folder, and what the run leaves there.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/store/SavedSettings.h"
#include "game/core/SavedKeys.h"

namespace tp::e2e {

namespace fs = std::filesystem;

class GameRun : public ::testing::Test {
protected:
    // `name` tells the folders of different suites apart; the test's name and the process id tell
    // apart those of one suite and of runs side by side.
    explicit GameRun(std::string name) : name_(std::move(name)) {}

    void SetUp() override {
        dir = fs::temp_directory_path() / ("tinselpop-" + name_ + "-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The command line that plays `script` (written to the folder) with `arguments`, on the data
    // folder `data` (the test's folder unless given).
    std::string GameCommand(const std::string& script, const std::string& arguments, const fs::path& data = {}) const {
        const fs::path scriptFile = dir / "script.txt";
        std::ofstream(scriptFile) << script;
        return std::string(TP_GAME_BINARY) + " " + arguments + " --data-dir '" + (data.empty() ? dir : data).string() +
               "' --script '" + scriptFile.string() + "'";
    }

    // Runs `command` to its end; the exit code, with everything it printed added to `output`.
    static int RunCommand(const std::string& command, std::string& output) {
        FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
        if (!pipe) return -1;
        char buffer[4096];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
        const int status = ::pclose(pipe);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Plays `script` to its end; the exit code, with the output for failure messages.
    int Run(const std::string& script, const std::string& arguments, std::string& output, const fs::path& data = {}) {
        return RunCommand(GameCommand(script, arguments, data), output);
    }

    // A number the run saved, read back from the store of `data` (the test's folder unless given).
    int SavedInt(const std::string& key, int fallback, const fs::path& data = {}) const {
        Engine engine;  // the store reads through no engine, but keeps the log's habits
        SavedSettings store(data.empty() ? dir : data);
        return store.GetInt(key, fallback);
    }
    int Saved(const IntKey& key) const { return SavedInt(std::string(key.name), key.fallback); }

    // A tree dump (or any JSON file); a discarded value when it is missing or broken.
    static nlohmann::json ReadJson(const fs::path& file) {
        std::ifstream in(file);
        return nlohmann::json::parse(in, nullptr, false);
    }

    // The entry of a dumped tree at `path`, or null.
    static nlohmann::json EntryAt(const nlohmann::json& tree, const std::string& path) {
        if (tree.is_array())
            for (const nlohmann::json& entry : tree)
                if (entry.value("path", "") == path) return entry;
        return nullptr;
    }

    fs::path dir;

private:
    std::string name_;
};

}  // namespace tp::e2e
