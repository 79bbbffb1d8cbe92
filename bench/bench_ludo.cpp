// The Ludo scene: a thousand seeded throws of the real die in its arena (how long each takes to
// be read, how many had to be thrown again, whether any left the arena, how often each value came), one frame of the scene
// while the die tumbles, and the heap allocations of a steady frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "bench/SceneBench.h"
#include "engine/object/GameObject.h"
#include "game/core/GameTypes.h"
#include "game/minigames/board/Dice.h"
#include "game/minigames/board/LudoLayout.h"
#include "game/minigames/board/TurnManager.h"
#include "tests/support/GameHarness.h"

namespace {

using namespace tp;

constexpr float kFrame = 1.0f / 60.0f;

// The scene with two players, so that nobody rolls but the benchmark.
Dice& QuietTable(GameHarness& game) {
    game.LoadScene("Ludo");
    game.Frame();
    TurnManager::instance.Get()->Mode_Selection(static_cast<int>(GameType::LudoLocal));
    game.Run(2.0f);
    return *Dice::instance.Get();
}

bool InArena(const GameObject& die) {
    const glm::vec3 p = die.GetTransform().Position();
    return std::abs(p.x) < ludo::kTrayHalfWidth && std::abs(p.z) < ludo::kTrayHalfDepth && p.y > ludo::kFloorY;
}

void BM_ThousandThrows(benchmark::State& state) {
    for (auto _ : state) {
        GameHarness game;
        Dice& dice = QuietTable(game);
        std::vector<float> seconds;
        int rethrown = 0, rethrows = 0, escaped = 0, unread = 0;
        int faces[7] = {};
        for (int i = 0; i < 1000; ++i) {
            const int before = dice.throws;
            dice.RollTheDice();
            int frames = 0;
            bool left = false;
            while (dice.isRolling && frames < 20 * 60) {
                game.Frame();
                ++frames;
                left = left || !InArena(dice.Owner());
            }
            if (dice.isRolling) ++unread;
            else ++faces[std::clamp(TurnManager::instance.Get()->leftPops, 0, 6)];
            escaped += left ? 1 : 0;
            const int again = dice.throws - before - 1;
            rethrown += again > 0 ? 1 : 0;
            rethrows += again;
            seconds.push_back(static_cast<float>(frames) * kFrame);
        }
        std::sort(seconds.begin(), seconds.end());
        float total = 0;
        for (float s : seconds) total += s;
        auto at = [&](double q) { return seconds[static_cast<size_t>(q * static_cast<double>(seconds.size() - 1))]; };
        state.counters["throws_per_sim_s"] = 1000.0 / total;
        state.counters["settle_min_s"] = seconds.front();
        state.counters["settle_p10_s"] = at(0.10);
        state.counters["settle_p50_s"] = at(0.50);
        state.counters["settle_p90_s"] = at(0.90);
        state.counters["settle_p99_s"] = at(0.99);
        state.counters["settle_max_s"] = seconds.back();
        state.counters["within_1_to_3_s"] = static_cast<double>(
            std::count_if(seconds.begin(), seconds.end(), [](float s) { return s >= 1.0f && s <= 3.0f; }));
        state.counters["rethrown"] = rethrown;
        state.counters["rethrows"] = rethrows;
        state.counters["escaped"] = escaped;
        state.counters["unread"] = unread;
        for (int f = 1; f <= 6; ++f) state.counters["value_" + std::to_string(f)] = faces[f];
    }
}
BENCHMARK(BM_ThousandThrows)->Unit(benchmark::kMillisecond)->Iterations(1);

// One frame of the whole scene while the die is in the air or rolling; a read die is thrown again.
void BM_FrameWhileTumbling(benchmark::State& state) {
    GameHarness game;
    Dice& dice = QuietTable(game);
    bench::TimeFrames(state, game, [&] {
        if (!dice.isRolling) dice.RollTheDice();
    });
}
BENCHMARK(BM_FrameWhileTumbling)->Unit(benchmark::kMicrosecond);

// The board waiting for a roll: the die at rest, the roll control pulsing, snow falling.
void BM_SteadyFrame(benchmark::State& state) {
    GameHarness game;
    QuietTable(game);
    game.Run(1.0f);
    bench::TimeFrames(state, game);
}
BENCHMARK(BM_SteadyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
