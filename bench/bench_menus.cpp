// Drawn frames at the reference resolution under a real GL context (Xvfb and llvmpipe here):
// the home menu (interface only), the gallery's first category page (pictures and texts), and
// the popping scene with the largest toy (the world through the edge filter, the interface over
// it). Pictures, programs and glyphs are in place before the timing starts.
#include <benchmark/benchmark.h>

#include <functional>

#include "backend/sdl/SdlBackend.h"
#include "backend/sdl/render/GlRenderer.h"
#include "bench/HiddenWindow.h"
#include "game/core/SceneTable.h"
#include "tests/support/GameHarness.h"

namespace {

using namespace tp;

constexpr int kLargestCategory = 8;  // the mandala: 72 bubbles
constexpr int kLargestModel = 0;

void Drawn(benchmark::State& state, const std::function<void(GameHarness&)>& open) {
    SdlBackend* window = bench::WindowOrSkip(state, 1080, 1920);
    if (!window) return;
    GameHarness game;
    GlRenderer& renderer = window->InstallRenderer(game.GetEngine());
    open(game);
    game.Run(1.0f);
    for (auto _ : state) {
        game.Frame();
        renderer.Finish();
    }
    const RenderStats& s = renderer.LastFrameStats();
    state.counters["drawCalls"] = s.drawCalls;
    state.counters["uiDrawCalls"] = s.uiDrawCalls;
    state.counters["filtered"] = renderer.Target().FiltersEdges();
}

void BM_HomeDrawnFrame(benchmark::State& state) {
    Drawn(state, [](GameHarness& game) { game.LoadScene(kHomeIndex); });
}
BENCHMARK(BM_HomeDrawnFrame)->Unit(benchmark::kMillisecond);

void BM_GalleryDrawnFrame(benchmark::State& state) {
    Drawn(state, [](GameHarness& game) { game.LoadScene(kGalleryIndex); });
}
BENCHMARK(BM_GalleryDrawnFrame)->Unit(benchmark::kMillisecond);

void BM_PoppingDrawnFrame(benchmark::State& state) {
    Drawn(state, [](GameHarness& game) { game.OpenToy(kLargestCategory, kLargestModel); });
}
BENCHMARK(BM_PoppingDrawnFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
