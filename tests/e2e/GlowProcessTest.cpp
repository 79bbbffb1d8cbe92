// The real game binary in the glow game: a glow toy chosen in the gallery pops a side and pays,
// and in a real window its rows shine and go dark as the first light pattern blinks.
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Png.h"
#include "tests/e2e/GameRun.h"

namespace tp {
namespace {

namespace fs = std::filesystem;

class GlowProcess : public e2e::GameRun {
protected:
    GlowProcess() : GameRun("glow") {}

    // Runs the game on a script to its end; the exit code, with the output for failure messages.
    int Play(const std::string& script, const std::string& arguments, std::string& output, bool windowed = false) {
        // The GL driver and the X client keep memory until exit, some of it in libraries they
        // unload: a windowed run of a sanitizer build is checked for memory errors, not for leaks.
        const char* sanitizer = std::getenv("ASAN_OPTIONS");
        const std::string environment =
            windowed ? "ASAN_OPTIONS='" + std::string(sanitizer ? sanitizer : "") + ":detect_leaks=0' " : "";
        return RunCommand(environment + GameCommand(script, "--seed 5 " + arguments, dir / "data"), output);
    }

    static nlohmann::json Read(const fs::path& file) { return ReadJson(file); }
};

TEST_F(GlowProcess, AGlowToyFromTheGalleryPopsASideAndPaysFiveCoins) {
    const fs::path tree = dir / "tree.json";
    const std::string script =
        "1.5 tap-object Canvas/HomePanel/PlayBtn\n"
        "2.5 swipe up\n"                                 // "Xmas Glow" sits below the first screen
        "4.0 tap-object Canvas/Scroll/Content/6\n"
        "5.0 tap-object Canvas/Scroll/Content/0\n"      // its first toy
        "7.0 slide-objects */*/*:Popglow\n"
        "9.5 dump " + tree.string() + "\n"
        "10.0 quit\n";
    std::string output;
    ASSERT_EQ(Play(script, "--headless", output), 0) << output;

    const nlohmann::json dump = Read(tree);
    ASSERT_TRUE(dump.is_array()) << output;
    int glowBubbles = 0;
    bool patternButton = false;
    for (const nlohmann::json& e : dump) {
        for (const auto& c : e["components"])
            if (c == "Popglow") ++glowBubbles;
        if (e.value("path", "") == "Canvas/PatternBtn") patternButton = e.value("active", false);
    }
    EXPECT_GT(glowBubbles, 20) << "the glow toy is on screen";
    EXPECT_TRUE(patternButton);

    EXPECT_EQ(SavedInt("coinsValue", -1, dir / "data"), 205);
}

// Each bubble's brightness in a screenshot, by row (the bubble's group), at its screen point.
using RowLight = std::map<std::string, std::vector<float>>;

RowLight Brightness(const Texture& shot, const nlohmann::json& dump) {
    RowLight rows;
    const float scale = static_cast<float>(shot.Width()) / 1080.0f;  // the dump speaks reference pixels
    for (const nlohmann::json& e : dump) {
        bool bubble = false;
        for (const auto& c : e["components"]) bubble = bubble || c == "Popglow";
        if (!bubble || !e["screen"].is_array()) continue;
        const std::string path = e["path"];
        const std::string row = path.substr(0, path.rfind('/'));
        const int x = static_cast<int>(e["screen"][0].get<float>() * scale);
        const int yTop = static_cast<int>(e["screen"][1].get<float>() * scale);
        const glm::vec4 p = shot.GetPixel(x, shot.Height() - 1 - yTop);
        rows[row].push_back((p.r + p.g + p.b) * 255.0f);
    }
    return rows;
}

// Every bubble of every row is far brighter in `lit` than in `dark`.
bool LitOverDark(const RowLight& lit, const RowLight& dark) {
    if (lit.empty() || lit.size() != dark.size()) return false;
    for (const auto& [row, values] : lit)
        for (size_t i = 0; i < values.size(); ++i)
            if (values[i] < dark.at(row)[i] + 120.0f) return false;
    return true;
}

TEST_F(GlowProcess, InAWindowTheRowsShineAndGoDarkAsTheFirstPatternBlinks) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display for a window";
    // Four moments a quarter second apart: shots two apart lie half a period apart, and of the two
    // such pairs one is clear of the switches.
    std::string script = "3.0 dump " + (dir / "tree.json").string() + "\n";
    for (int k = 0; k < 4; ++k)
        script += std::to_string(3.0 + 0.25 * k) + " screenshot " + (dir / ("shot" + std::to_string(k) + ".png")).string() + "\n";
    script += "4.2 quit\n";
    std::string output;
    ASSERT_EQ(Play(script, "--scene 3 --category 6 --model 0", output, true), 0) << output;

    const nlohmann::json dump = Read(dir / "tree.json");
    ASSERT_TRUE(dump.is_array()) << output;
    std::vector<RowLight> shots;
    for (int k = 0; k < 4; ++k) {
        std::ifstream in(dir / ("shot" + std::to_string(k) + ".png"), std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::optional<Texture> shot = DecodePng(bytes);
        ASSERT_TRUE(shot) << "screenshot " << k << " missing\n" << output;
        shots.push_back(Brightness(*shot, dump));
        ASSERT_EQ(shots.back().size(), 8u) << "the glow tree's eight rows are on screen";
    }
    bool blinked = false;
    for (int k = 0; k < 2; ++k)
        blinked = blinked || LitOverDark(shots[k], shots[k + 2]) || LitOverDark(shots[k + 2], shots[k]);
    EXPECT_TRUE(blinked) << "no two moments half a second apart show every row lit, then dark";
}

}  // namespace
}  // namespace tp
