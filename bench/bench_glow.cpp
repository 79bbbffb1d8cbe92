// The glow scene with its largest toy (the moon: 37 bubbles in 11 rows): a drawn frame at the
// reference resolution with every row lit, with and without the halo, under a real GL context
// (Xvfb and llvmpipe here); the game's own work of a frame headless; and the heap allocations of
// steady frames, both while the blink switches rows and while a pattern holds.
#include <benchmark/benchmark.h>

#include "backend/sdl/SdlBackend.h"
#include "backend/sdl/render/GlRenderer.h"
#include "bench/HiddenWindow.h"
#include "bench/SceneBench.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "game/core/GlobalValues.h"
#include "game/core/SceneTable.h"
#include "game/minigames/puzzle/GlowGameController.h"
#include "game/minigames/puzzle/LightingAnimation.h"
#include "tests/support/GameHarness.h"

namespace {

using namespace tp;

constexpr int kLargestGlowToy = 8;

void OpenGlowToy(GameHarness& game) {
    GlobalValues.currentCategory = 6;
    GlobalValues.currentModel = kLargestGlowToy;
    game.LoadScene(kGlowIndex);
    game.Frame();
}

LightingAnimation& Lights() { return bench::MainCameraComponent<LightingAnimation>(); }

// Steps the light show to pattern 6, every row lit and holding.
void AllLit() {
    while (Lights().identifier != 6) Lights().patternSelectionByUser();
}

// Argument: 1 with the halo, 0 with every row still lit but asking for none.
void BM_GlowSceneDrawnFrame(benchmark::State& state) {
    SdlBackend* window = bench::WindowOrSkip(state, 1080, 1920);
    if (!window) return;
    GameHarness game;
    GlRenderer& renderer = window->InstallRenderer(game.GetEngine());
    OpenGlowToy(game);
    AllLit();
    if (state.range(0) == 0)
        for (const auto& m : Lights().colorMaterialList) m->SetFloat("_Halo", 0.0f);
    game.Run(1.0f);  // shaders built, meshes and pictures uploaded
    for (auto _ : state) {
        game.Frame();
        renderer.Finish();
    }
    const RenderStats& s = renderer.LastFrameStats();
    state.counters["drawCalls"] = s.drawCalls;
    state.counters["glowDrawCalls"] = s.glowDrawCalls;
    state.counters["uiDrawCalls"] = s.uiDrawCalls;
    state.counters["triangles"] = s.triangles;
    state.counters["width"] = renderer.Target().Size().x;
}
BENCHMARK(BM_GlowSceneDrawnFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The game's work of a frame without drawing: light show, blink, tweens, rotation, interface.
void BM_GlowSceneGameFrame(benchmark::State& state) {
    GameHarness game;
    OpenGlowToy(game);
    for (auto _ : state) game.Frame();
}
BENCHMARK(BM_GlowSceneGameFrame)->Unit(benchmark::kMicrosecond);

// Argument: 1 the blink of pattern 1 switching every row twice a second, 6 the lit hold.
void BM_GlowSteadyFrameAllocations(benchmark::State& state) {
    GameHarness game;
    OpenGlowToy(game);
    if (state.range(0) == 6) AllLit();
    game.Run(12.0f);  // music started, the snow at its full count, every pattern sequence made
    bench::TimeFrames(state, game);
}
BENCHMARK(BM_GlowSteadyFrameAllocations)->Arg(1)->Arg(6)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
