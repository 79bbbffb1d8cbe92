// The real game binary plays a whole Ludo match against the computer, from the mini-game list:
// the player rolls with the roll control and slides across their own bubbles until one side wins.
#include <string>

#include <nlohmann/json.hpp>

#include "tests/e2e/GameRun.h"

namespace tp {
namespace {

namespace fs = std::filesystem;

class LudoProcess : public e2e::GameRun {
protected:
    LudoProcess() : GameRun("ludo") {}

    int Play(const std::string& script, int seed, std::string& output) {
        return Run(script, "--headless --seed " + std::to_string(seed), output);
    }

    // The dumped entry at `path`, or null.
    static nlohmann::json Entry(const fs::path& dump, const std::string& path) { return EntryAt(ReadJson(dump), path); }
};

// Every 3 s the player presses the roll control and, once the die lies still, slides across
// their own half: off turn both do nothing, so the same beat plays any throw of the die.
std::string WholeMatch(const fs::path& start, const fs::path& end) {
    std::string s =
        "1.5 tap-object Canvas/HomePanel/MiniGamesBtn\n"
        "2.5 tap-object Canvas/Scroll/Content/5\n"
        "3.5 dump " + start.string() + "\n";
    for (int beat = 0; beat < 60; ++beat) {
        const double t = 4.0 + 3.0 * beat;
        s += std::to_string(t) + " tap-object Canvas/P1DiceBtn\n";
        s += std::to_string(t + 2.7) + " slide-objects LudoBoard/Player1/*\n";
    }
    s += "185 dump " + end.string() + "\n";
    s += "185.5 quit\n";
    return s;
}

TEST_F(LudoProcess, AWholeMatchAgainstTheComputerFromTheMiniGameList) {
    for (const int seed : {7, 11}) {
        SCOPED_TRACE(seed);
        fs::remove_all(dir);
        fs::create_directories(dir);
        const fs::path start = dir / "start.json", end = dir / "end.json";
        std::string output;
        ASSERT_EQ(Play(WholeMatch(start, end), seed, output), 0) << output;

        ASSERT_TRUE(Entry(start, "LudoBoard").is_object()) << "the mini-game list opened Ludo";
        const nlohmann::json panel = Entry(end, "Canvas/WinnerPanel");
        ASSERT_TRUE(panel.is_object());
        EXPECT_TRUE(panel.value("active", false)) << "the match was played to its end";

        // The result line is a label, read back the way the dump shows components.
        const nlohmann::json line = Entry(end, "Canvas/WinnerPanel/Card/WinnerText");
        ASSERT_TRUE(line.is_object());
        const std::string text = line.value("text", "");
        const int coins = SavedInt("coinsValue", 200);  // never paid: the fresh wallet's 200
        RecordProperty("result_seed_" + std::to_string(seed), text);
        if (text == "Guest Wins!") {
            EXPECT_EQ(coins, 250);
        } else {
            EXPECT_EQ(text, "CPU  Wins!");
            EXPECT_EQ(coins, 200);
        }
    }
}

}  // namespace
}  // namespace tp
