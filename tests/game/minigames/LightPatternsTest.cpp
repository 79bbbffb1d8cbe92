// The glow toy's light show: six patterns with their timings, stepped by the pattern button.
#include "tests/game/minigames/GlowFixture.h"

#include <cmath>

#include "engine/object/World.h"

namespace tp {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

TEST_F(GlowTest, RightAfterStartTheWholeToyBlinksWithAOneSecondPeriod) {
    Open(0);
    const std::string lit(8, '#'), dark(8, '.');
    // Time since the show began, frame by frame over four seconds; a frame's slack at each switch.
    double t = kFrame;  // the scene's first frame has run
    int wrong = 0;
    for (int frame = 0; frame < 240; ++frame, t += kFrame) {
        const double phase = std::fmod(t, 1.0);
        if (std::abs(phase - 0.5) < 1.5 * kFrame || phase < 1.5 * kFrame || phase > 1.0 - 1.5 * kFrame) {
            game.Frame();
            continue;
        }
        if (Rows() != (phase < 0.5 ? lit : dark)) ++wrong;
        game.Frame();
    }
    EXPECT_EQ(wrong, 0);
}

struct Press {
    int identifier;          // after the press
    std::string rightAfter;  // the rows a frame after it
};

TEST_F(GlowTest, EachPressStepsToTheNextPatternFromAllLitOrAllDarkAndSixReturnToTheBlink) {
    Open(0);
    const Press presses[] = {
        {2, "#......."},  // from dark, the first row lights at once
        {3, "#.#.#.#."},  // even rows first while turn is 0
        {4, "########"},  // starts from every row lit
        {5, "........"},
        {6, "########"},
        {1, "########"},  // the blink again, lit first
    };
    for (const Press& p : presses) {
        PressPattern();
        EXPECT_EQ(Lights().identifier, p.identifier);
        EXPECT_EQ(Rows(), p.rightAfter) << "pattern " << p.identifier;
    }
    game.Run(0.6f);
    EXPECT_EQ(Rows(), "........") << "blinking";
    EXPECT_GE(game.PlayedCount("Sounds/clickSoundAudioClip"), 6);
}

TEST_F(GlowTest, PatternsFiveAndSixHoldUntilTheNextPress) {
    Open(0);
    PressPattern(4);
    ASSERT_EQ(Lights().identifier, 5);
    for (int i = 0; i < 6; ++i) {
        game.Run(0.5f);
        EXPECT_EQ(Rows(), "........");
    }
    PressPattern();
    for (int i = 0; i < 6; ++i) {
        game.Run(0.5f);
        EXPECT_EQ(Rows(), "########");
    }
}

TEST_F(GlowTest, ThePhaseOfPatternThreeCarriesIntoPatternFour) {
    Open(0);
    PressPattern(2);  // pattern 3, turn 0: even rows
    game.Run(0.3f);
    EXPECT_EQ(Rows(), "#.#.#.#.");
    game.Run(0.6f);
    EXPECT_EQ(Rows(), ".#.#.#.#");
    EXPECT_EQ(Lights().turn, 1);
    PressPattern();  // pattern 4 takes the second half first, and the first stays lit
    game.Run(0.6f + 1.0f + 0.5f);
    EXPECT_EQ(Rows(), "####....");
    EXPECT_EQ(Lights().turn, 1) << "flips only after the rest";
}

// A light player alone, on rows of its own: the patterns' timelines, step by step.
class LightTimeline : public ::testing::Test {
protected:
    LightingAnimation& Player(int identifier, int rows) {
        GameObject& o = game.GetEngine().GetWorld().CreateRoot("Lights");
        LightingAnimation& player = o.AddComponent<LightingAnimation>();
        std::vector<std::shared_ptr<Material>> list;
        for (int i = 0; i < rows; ++i) list.push_back(std::make_shared<Material>("Standard"));
        player.identifier = identifier;
        player.colorMaterialListInitialization(list);
        return player;
    }
    static std::string Rows(const LightingAnimation& player) {
        std::string s;
        for (int i = 0; i < static_cast<int>(player.colorMaterialList.size()); ++i) s += player.IsLit(i) ? '#' : '.';
        return s;
    }
    // Runs to each moment (seconds since the pattern started) and reads the rows there.
    void Expect(LightingAnimation& player, const std::vector<std::pair<double, std::string>>& moments) {
        double t = 0.0;
        for (const auto& [at, rows] : moments) {
            while (t + kFrame <= at) {
                game.Frame();
                t += kFrame;
            }
            EXPECT_EQ(Rows(player), rows) << "at " << at << " s";
        }
    }

    GameHarness game;
};

TEST_F(LightTimeline, PatternFourWithFiveRowsWorksOnRowsZeroAndOneThenTwoToFour) {
    LightingAnimation& player = Player(4, 5);
    Expect(player, {{0.06, "#...."},
                    {0.18, "##..."},
                    {1.20, "##..."},   // held a second
                    {1.30, ".#..."},
                    {1.42, "....."},
                    {1.92, "....."},   // rests half a second
                    {2.04, "..#.."},
                    {2.16, "..##."},
                    {2.28, "..###"},
                    {3.30, "..###"},
                    {3.40, "...##"},
                    {3.52, "....#"},
                    {3.64, "....."},
                    {4.26, "#...."}});  // and the first half again
}

TEST_F(LightTimeline, PatternTwoWithSevenRowsCyclesInTwoPointOneSecondsWithoutDrift) {
    LightingAnimation& player = Player(2, 7);
    std::vector<std::pair<double, std::string>> moments;
    for (int cycle = 0; cycle < 10; ++cycle) {
        const double start = 2.1 * cycle;
        moments.push_back({start + 0.05, "#......"});
        moments.push_back({start + 0.65, "####..."});
        moments.push_back({start + 1.35, "#######"});
        moments.push_back({start + 1.45, ".######"});
        moments.push_back({start + 2.05, "......."});
    }
    Expect(player, moments);
}

TEST_F(LightTimeline, PatternThreeSwapsEvenAndOddRowsEverySixTenths) {
    LightingAnimation& player = Player(3, 5);
    Expect(player, {{0.3, "#.#.#"}, {0.9, ".#.#."}, {1.5, "#.#.#"}, {6.3, "#.#.#"}, {6.9, ".#.#."}});
}

TEST_F(LightTimeline, WithNoRowsEveryPatternWaitsAndTheButtonStillSteps) {
    LightingAnimation& player = Player(1, 0);
    for (int identifier = 1; identifier <= 6; ++identifier) {
        ASSERT_EQ(player.identifier, identifier);
        game.Run(0.5f);  // pattern 2 would spin within a frame here if it never waited
        const bool repeats = identifier <= 4;
        EXPECT_EQ(player.IsSequenceRunning(LightingAnimation::SequenceName(identifier)), repeats) << identifier;
        player.patternSelectionByUser();
    }
    EXPECT_EQ(player.identifier, 1);
}

}  // namespace
}  // namespace tp
