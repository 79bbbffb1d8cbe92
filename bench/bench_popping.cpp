// The popping scene with the largest toy: one frame while a finger slides across it, the heap
// allocations of a steady frame, and the time from an empty engine to the scene's first frame.
#include <benchmark/benchmark.h>

#include "bench/SceneBench.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "game/popping/GameController.h"
#include "tests/support/GameHarness.h"

namespace {

using namespace tp;

constexpr int kLargestCategory = 8;  // the mandala: 72 bubbles
constexpr int kLargestModel = 0;

std::vector<glm::vec2> BubblePoints(GameHarness& game) {
    std::vector<glm::vec2> points;
    for (GameObject* bubble : bench::Bubbles(*bench::MainCameraComponent<GameController>().currentModel))
        if (auto p = game.ScreenPosition(*bubble)) points.push_back(*p);
    return points;
}

void BM_PoppingFrameWhileSliding(benchmark::State& state) {
    GameHarness game;
    game.OpenToy(kLargestCategory, kLargestModel);
    const std::vector<glm::vec2> points = BubblePoints(game);
    Input& input = game.GetEngine().Get<Input>();
    input.PointerDown(0, points[0]);
    size_t i = 0;
    for (auto _ : state) {
        input.PointerMove(0, points[i++ % points.size()]);
        game.Frame();
    }
    state.counters["bubbles"] = static_cast<double>(points.size());
}
BENCHMARK(BM_PoppingFrameWhileSliding)->Unit(benchmark::kMicrosecond);

void BM_PoppingSteadyFrame(benchmark::State& state) {
    GameHarness game;
    game.OpenToy(kLargestCategory, kLargestModel);
    game.Run(2.0f);  // music started, snow falling, nothing pending
    bench::TimeFrames(state, game);
}
BENCHMARK(BM_PoppingSteadyFrame)->Unit(benchmark::kMicrosecond);

void BM_StartupToFirstPoppingFrame(benchmark::State& state) {
    for (auto _ : state) {
        GameHarness game;
        game.OpenToy(kLargestCategory, kLargestModel);
        benchmark::DoNotOptimize(Camera::Main());
    }
}
BENCHMARK(BM_StartupToFirstPoppingFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
