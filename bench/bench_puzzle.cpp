// The three puzzles on the largest toy of their lists: the time from the scene load to its first
// frame, one frame while the hint markers pulse, and the heap allocations of such a frame; each
// without drawing and drawn by the GL renderer.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "backend/sdl/SdlBackend.h"
#include "backend/sdl/render/GlRenderer.h"
#include "bench/CountingAllocator.h"
#include "bench/HiddenWindow.h"
#include "engine/assets/Assets.h"
#include "engine/render/Camera.h"
#include "game/core/GlobalValues.h"
#include "game/core/SceneTable.h"
#include "game/minigames/puzzle/PuzzleFrame.h"
#include "tests/support/GameHarness.h"

namespace {

using namespace tp;

constexpr float kSteadyAfter = 25.0f;  // seconds of play before a frame counts as steady

struct Puzzle {
    int buildIndex;
    std::vector<std::string> GlobalState::*list;
};
const Puzzle kPuzzles[] = {{kWordPuzzleIndex, &GlobalState::wordPuzzlePrefabs},
                           {kCountPuzzleIndex, &GlobalState::countPuzzlePrefabs},
                           {kMatchIndex, &GlobalState::MatchPuzzlePrefabs}};

struct Largest {
    std::string name;
    int bubbles = -1;
};

// The list's toy with the most bubbles, looked up once in an engine of its own so that the
// measured loads start with cold caches.
const Largest& LargestOf(const Puzzle& p) {
    static std::map<int, Largest> found;
    auto [it, added] = found.try_emplace(p.buildIndex);
    if (added) {
        GameHarness lookup;
        for (const std::string& name : GlobalValues.*p.list)
            if (const auto t = Assets::Get().Load<GameObject>("Prefabs/" + name); t && TotalBubbles(*t) > it->second.bubbles)
                it->second = {name, TotalBubbles(*t)};
    }
    return it->second;
}

// Leaves only that toy in the list, so that every level is the heaviest one.
int KeepLargest(const Puzzle& p) {
    const Largest& largest = LargestOf(p);
    GlobalValues.*p.list = {largest.name};
    return largest.bubbles;
}

void BM_PuzzleLoadToFirstFrame(benchmark::State& state) {
    const Puzzle& p = kPuzzles[state.range(0)];
    int bubbles = 0;
    LargestOf(p);
    for (auto _ : state) {
        state.PauseTiming();
        {
            GameHarness game;
            bubbles = KeepLargest(p);
            state.ResumeTiming();
            game.LoadScene(p.buildIndex);  // the load and the scene's first frame
            game.Frame();                  // every bubble started: labels made
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.counters["bubbles"] = bubbles;
}
BENCHMARK(BM_PuzzleLoadToFirstFrame)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PuzzleFrameWhileHintsPulse(benchmark::State& state) {
    const Puzzle& p = kPuzzles[state.range(0)];
    LargestOf(p);
    GameHarness game;
    const int bubbles = KeepLargest(p);
    game.LoadScene(p.buildIndex);
    // Title over, hints pulsing (match pairs has none: its frame is the idle one), and the snow
    // past its first flakes' lifetime, so that its population no longer grows.
    game.Run(kSteadyAfter);
    long long frames = 0;
    const long long before = gAllocations.load();
    for (auto _ : state) {
        game.Frame();
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(gAllocations.load() - before) / static_cast<double>(frames);
    state.counters["bubbles"] = bubbles;
}
BENCHMARK(BM_PuzzleFrameWhileHintsPulse)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// The same under the GL renderer (Xvfb and llvmpipe here): the first frame rasterises every label.
void BM_PuzzleDrawnLoadToFirstFrame(benchmark::State& state) {
    const Puzzle& p = kPuzzles[state.range(0)];
    SdlBackend* window = bench::WindowOrSkip(state, 540, 960);
    if (!window) return;
    LargestOf(p);
    for (auto _ : state) {
        state.PauseTiming();
        {
            GameHarness game;
            GlRenderer& renderer = window->InstallRenderer(game.GetEngine());
            game.Frame(3);  // the home menu drawn: shaders built
            KeepLargest(p);
            state.ResumeTiming();
            game.LoadScene(p.buildIndex);
            game.Frame();
            renderer.Finish();
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PuzzleDrawnLoadToFirstFrame)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PuzzleDrawnFrameWhileHintsPulse(benchmark::State& state) {
    const Puzzle& p = kPuzzles[state.range(0)];
    SdlBackend* window = bench::WindowOrSkip(state, 540, 960);
    if (!window) return;
    LargestOf(p);
    GameHarness game;
    GlRenderer& renderer = window->InstallRenderer(game.GetEngine());
    KeepLargest(p);
    game.LoadScene(p.buildIndex);
    game.Run(kSteadyAfter);
    long long frames = 0;
    const long long before = gAllocations.load();
    for (auto _ : state) {
        game.Frame();
        renderer.Finish();
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(gAllocations.load() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_PuzzleDrawnFrameWhileHintsPulse)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
