// The real game binary from its first screen: home, the category list, a toy, and back home.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/store/SavedSettings.h"

namespace tp {
namespace {

namespace fs = std::filesystem;

class MenuJourney : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tinselpop-menus-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the headless game on a script; the exit code, with the output for failure messages.
    int Play(const std::string& script, std::string& output) {
        const fs::path scriptFile = dir / "script.txt";
        std::ofstream(scriptFile) << script;
        const std::string cmd = std::string(TP_GAME_BINARY) + " --headless --seed 3 --data-dir '" + dir.string() +
                                "' --script '" + scriptFile.string() + "' 2>&1";
        FILE* pipe = ::popen(cmd.c_str(), "r");
        if (!pipe) return -1;
        char buffer[4096];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
        const int status = ::pclose(pipe);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Whether the object at `path` was active in a tree dump; none when it was not there at all.
    static std::optional<bool> Active(const fs::path& dump, const std::string& path) {
        std::ifstream in(dump);
        const nlohmann::json tree = nlohmann::json::parse(in, nullptr, false);
        if (!tree.is_array()) return std::nullopt;
        for (const nlohmann::json& entry : tree)
            if (entry.value("path", "") == path) return entry.value("active", false);
        return std::nullopt;
    }

    fs::path dir;
};

TEST_F(MenuJourney, PlayACategoryAModelPopOneSideAndBackHomeWithTheCoinsSaved) {
    const fs::path gallery = dir / "gallery.json", back = dir / "back.json", home = dir / "home.json";
    const std::string script =
        "1.5 tap-object Canvas/HomePanel/PlayBtn\n"
        "2.5 tap-object Canvas/Scroll/Content/0\n"      // Santa
        "3.5 dump " + gallery.string() + "\n"
        "3.6 tap-object Canvas/Scroll/Content/0\n"      // its first toy
        "5.0 slide-objects */*/*:Pop\n"
        "10.0 tap-object Canvas/BackBtn\n"              // the toy's back: Santa's models
        "10.9 dump " + back.string() + "\n"
        "11.0 tap-object Canvas/TutorialPanel/Body/OkBtn\n"  // the one-time hint after a first side
        "11.8 tap-object Canvas/BackBtn\n"              // the categories
        "12.6 tap-object Canvas/BackBtn\n"              // home
        "13.5 dump " + home.string() + "\n"
        "14.0 quit\n";
    std::string output;
    ASSERT_EQ(Play(script, output), 0) << output;

    EXPECT_EQ(Active(gallery, "Canvas/Scroll/Content/7"), true) << "Santa's eight toys";
    EXPECT_EQ(Active(gallery, "Canvas/Scroll/Content/8"), std::nullopt);
    EXPECT_EQ(Active(back, "Canvas/TutorialPanel"), true) << "the gallery hint shows once after the first side";
    EXPECT_EQ(Active(back, "Canvas/GalleryTitle"), true) << "back on Santa's models";
    EXPECT_EQ(Active(home, "Canvas/HomePanel/PlayBtn"), true) << "landed on the home menu";

    Engine engine;
    SavedSettings store(dir);
    EXPECT_EQ(store.GetInt("coinsValue", -1), 205);
    EXPECT_EQ(store.GetString("GameVersion", ""), "1.0.0");
}

}  // namespace
}  // namespace tp
