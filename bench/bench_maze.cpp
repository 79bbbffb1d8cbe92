// The maze at its largest picture: the time to build the level, one frame while the ball rolls,
// and the heap allocations of a steady frame.
#include <benchmark/benchmark.h>

#include "bench/SceneBench.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/core/GlobalValues.h"
#include "game/core/SavedKeys.h"
#include "game/minigames/board/MazePuzzle.h"
#include "tests/support/GameHarness.h"

namespace {

using namespace tp;

constexpr int kLargestPicture = 305;  // 15 x 23

MazePuzzle& OpenLargest(GameHarness& game) {
    keys::SelectedLevel.Set(kLargestPicture);
    keys::islearning.Set(1);
    game.LoadScene("MazePuzzle");
    game.Run(3.0f);  // title done, skip control in, ball resting
    return *MazePuzzle::instance.Get();
}

void BM_MazeBuildLargestLevel(benchmark::State& state) {
    GameHarness game;
    MazePuzzle& maze = OpenLargest(game);
    for (auto _ : state) {
        state.PauseTiming();
        Destroy(*maze.smashBall.Get());
        Destroy(*maze.current_Texture.Get());
        game.Frame();
        state.ResumeTiming();
        maze.initilaization();
    }
    state.counters["bubbles"] = static_cast<double>(maze.popsParent->ChildCount());
    state.counters["walls"] = static_cast<double>(maze.hurdlesParent->ChildCount());
}
BENCHMARK(BM_MazeBuildLargestLevel)->Unit(benchmark::kMillisecond);

// Strokes up and down the first column over and over; each frame of the roll is timed.
void BM_MazeFrameWhileRolling(benchmark::State& state) {
    GameHarness game;
    OpenLargest(game);
    Input& input = game.GetEngine().Get<Input>();
    const glm::vec2 centre{540, 960};
    float direction = 1.0f;
    int phase = 0;  // 0 at rest, 1 finger down, 2 finger moved
    long long rolling = 0;
    const long long before = gAllocations.load();
    for (auto _ : state) {
        const glm::vec2 end = centre + glm::vec2(0, 150.0f * direction);
        if (phase == 0 && GlobalValues.canSwipe) {
            input.PointerDown(0, centre);
            phase = 1;
        } else if (phase == 1) {
            input.PointerMove(0, end);
            phase = 2;
        } else if (phase == 2) {
            input.PointerUp(0, end);
            direction = -direction;
            phase = 0;
        }
        game.Frame();
        rolling += !GlobalValues.canSwipe;
    }
    state.counters["rolling_share"] = static_cast<double>(rolling) / static_cast<double>(state.iterations());
    // Each stroke starts a roll (a tween and its callback); the count spreads those over every frame.
    bench::ReportAllocationsPerFrame(state, before, static_cast<long long>(state.iterations()));
}
BENCHMARK(BM_MazeFrameWhileRolling)->Unit(benchmark::kMicrosecond);

void BM_MazeSteadyFrame(benchmark::State& state) {
    GameHarness game;
    OpenLargest(game);
    game.Run(2.0f);
    bench::TimeFrames(state, game);
}
BENCHMARK(BM_MazeSteadyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
