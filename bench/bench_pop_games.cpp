// Quick play and the endless run: one frame while a finished toy flies out and the next grows
// in, the heap allocations of a steady frame with the clock running, and the game time from a
// toy's last pop to the next toy taking touches.
#include <benchmark/benchmark.h>

#include <type_traits>
#include <vector>

#include "bench/SceneBench.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/core/SavedKeys.h"
#include "game/core/SceneTable.h"
#include "game/popping/EndLessGame.h"
#include "game/popping/QuickPlay.h"
#include "tests/support/GameHarness.h"

namespace {

using namespace tp;

template <class Game>
Game& Controller() {
    return bench::MainCameraComponent<Game>();
}

template <class Game>
std::vector<GameObject*> Bubbles() {
    return bench::Bubbles(*Controller<Game>().currentModel);
}

// Frames of one exit and the next toy's growing in: 1 s of moves, then 0.5 s of growth.
constexpr int kExitAndGrowFrames = 90;

void BM_QuickPlayFrameWhileAToyFliesOutAndTheNextGrowsIn(benchmark::State& state) {
    GameHarness game;
    game.LoadScene(kQuickPlayIndex);
    game.Frame();
    long long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QuickPlay& q = Controller<QuickPlay>();
        q.TimeCount = 1000.0f;  // the clock never runs out here
        q.NextLevel();
        state.ResumeTiming();
        game.Frame(kExitAndGrowFrames);
        frames += kExitAndGrowFrames;
    }
    state.counters["per_frame"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_QuickPlayFrameWhileAToyFliesOutAndTheNextGrowsIn)->Unit(benchmark::kMillisecond);

void BM_EndlessFrameWhileAToyFliesOutAndTheNextGrowsIn(benchmark::State& state) {
    GameHarness game;
    game.LoadScene(kEndlessIndex);
    game.Frame();
    long long frames = 0;
    for (auto _ : state) {
        Controller<EndLessGame>().NextLevel();
        game.Frame(kExitAndGrowFrames);
        frames += kExitAndGrowFrames;
    }
    state.counters["per_frame"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EndlessFrameWhileAToyFliesOutAndTheNextGrowsIn)->Unit(benchmark::kMillisecond);

void SteadyFrame(benchmark::State& state, int scene) {
    GameHarness game;
    keys::PlayTime.Set(100000);  // quick play: no game over within the run
    game.LoadScene(scene);
    game.Run(2.0f);  // grown in, snow falling, nothing pending; quick play's clock runs
    bench::TimeFrames(state, game);
}

void BM_QuickPlaySteadyFrame(benchmark::State& state) { SteadyFrame(state, kQuickPlayIndex); }
BENCHMARK(BM_QuickPlaySteadyFrame)->Unit(benchmark::kMicrosecond);

void BM_EndlessSteadyFrame(benchmark::State& state) { SteadyFrame(state, kEndlessIndex); }
BENCHMARK(BM_EndlessSteadyFrame)->Unit(benchmark::kMicrosecond);

// Game seconds from the touch of a toy's last bubble to the next toy taking touches: the
// squash, the completion's wait, (the endless run's pause,) the exit's two moves.
template <class Game>
void LastPopToNextToy(benchmark::State& state, int scene) {
    double seconds = 0.0;
    for (auto _ : state) {
        GameHarness game;
        game.LoadScene(scene);
        game.Frame();
        Game& g = Controller<Game>();
        if constexpr (std::is_same_v<Game, EndLessGame>) g.TotalFlips = 2;
        const Ref<GameObject> first = g.currentModel;
        for (int side = 0; side < 2; ++side) {
            auto bubbles = Bubbles<Game>();
            GameObject* last = bubbles.back();
            bubbles.pop_back();
            game.SlideAcross(bubbles);
            game.Run(0.5f);
            game.TapObject(*last);
            const double touched = Time::Now() - 1.0 / 60.0;  // the press was the tap's first frame
            if (side == 0) {
                game.Run(1.6f);
                continue;
            }
            while (first.Alive() || !g.canPop) game.Frame();
            seconds += Time::Now() - touched;
        }
    }
    state.counters["game_seconds"] = seconds / static_cast<double>(state.iterations());
}

void BM_QuickPlayLastPopToNextToy(benchmark::State& state) { LastPopToNextToy<QuickPlay>(state, kQuickPlayIndex); }
BENCHMARK(BM_QuickPlayLastPopToNextToy)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_EndlessLastPopToNextToy(benchmark::State& state) { LastPopToNextToy<EndLessGame>(state, kEndlessIndex); }
BENCHMARK(BM_EndlessLastPopToNextToy)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
