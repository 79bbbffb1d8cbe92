// The real game binary from its first screen: home, the category list, a toy, and back home.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/e2e/GameRun.h"

namespace tp {
namespace {

namespace fs = std::filesystem;

class MenuJourney : public e2e::GameRun {
protected:
    MenuJourney() : GameRun("menus") {}

    int Play(const std::string& script, std::string& output) { return Run(script, "--headless --seed 3", output); }

    // Whether the object at `path` was active in a tree dump; none when it was not there at all.
    static std::optional<bool> Active(const fs::path& dump, const std::string& path) {
        const nlohmann::json entry = EntryAt(ReadJson(dump), path);
        if (!entry.is_object()) return std::nullopt;
        return entry.value("active", false);
    }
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
