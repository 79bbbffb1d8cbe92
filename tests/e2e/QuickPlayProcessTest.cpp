// Quick play in the real game binary, headless: two toys cleared on both sides, then the clock
// runs out; the result panel's figures are read from the dumped tree and the coins from the store.
#include <string>

#include <nlohmann/json.hpp>

#include "tests/e2e/GameRun.h"

namespace tp {
namespace {

namespace fs = std::filesystem;

class QuickPlayProcess : public e2e::GameRun {
protected:
    QuickPlayProcess() : GameRun("quickplay") {}

    int Play(const std::string& script, std::string& output) {
        return Run(script, "--headless --seed 7 --scene 6", output);
    }
    nlohmann::json Dump(const std::string& name) { return ReadJson(dir / name); }
};

std::string TextAt(const nlohmann::json& tree, const std::string& path) {
    for (const nlohmann::json& entry : tree)
        if (entry.value("path", "") == path) return entry.value("text", "");
    return "<no " + path + ">";
}

int CountWith(const nlohmann::json& tree, const std::string& component) {
    int n = 0;
    for (const nlohmann::json& entry : tree)
        for (const nlohmann::json& c : entry.value("components", nlohmann::json::array()))
            if (c == component) ++n;
    return n;
}

TEST_F(QuickPlayProcess, TwoToysClearedThenTheClockRunsOutOnTheResultPanel) {
    // Each side gets its own slide once the one before has finished turning or flying off.
    const std::string slide = " slide-objects */*/*:QuickPop\n";
    const std::string script = "0.8 dump " + (dir / "first.json").string() + "\n" +
                               "1.0" + slide + "4.0" + slide +
                               "7.9 dump " + (dir / "second.json").string() + "\n" +
                               "8.0" + slide + "11.0" + slide +
                               "15.0 dump " + (dir / "third.json").string() + "\n" +
                               "75.0 dump " + (dir / "result.json").string() + "\n" + "75.1 quit\n";
    std::string output;
    ASSERT_EQ(Play(script, output), 0) << output;

    const nlohmann::json first = Dump("first.json"), second = Dump("second.json"), third = Dump("third.json");
    const nlohmann::json result = Dump("result.json");
    ASSERT_TRUE(first.is_array() && second.is_array() && third.is_array() && result.is_array()) << output;
    const int bubbles = 2 * (CountWith(first, "QuickPop") + CountWith(second, "QuickPop"));
    ASSERT_GT(bubbles, 20);
    EXPECT_EQ(CountWith(first, "Pop"), 0) << "only quick play's bubble reacts";
    EXPECT_EQ(TextAt(third, "Canvas/Progress/Toys/Value"), "2") << "both toys were cleared in time";
    EXPECT_EQ(TextAt(third, "CoinPanel/Counter/Amount"), "210");

    EXPECT_EQ(TextAt(result, "Canvas/Clock/Time"), "0.00");
    EXPECT_EQ(TextAt(result, "Canvas/GameOverPnl/Body/Toys/Value"), "2");
    EXPECT_EQ(TextAt(result, "Canvas/GameOverPnl/Body/Bubbles/Value"), std::to_string(bubbles));
    // The clock ran 30 s and both bonuses (5 to 10 s each, less the fractions dropped), counted
    // from 30: the speed lies between what the smallest and the largest bonuses give.
    const std::string speed = TextAt(result, "Canvas/GameOverPnl/Body/Speed/Value");
    ASSERT_EQ(speed.size(), 4u) << speed;
    const double shown = std::stod(speed);
    EXPECT_GE(shown, bubbles / 80.0 - 0.005) << speed;
    EXPECT_LE(shown, bubbles / 68.0 + 0.005) << speed;

    EXPECT_EQ(SavedInt("coinsValue", -1), 210) << "5 coins for each cleared toy, saved";
}

}  // namespace
}  // namespace tp
