// The step game: building a level of 30 steps (scene load to its first frame), one frame while
// the camera glides between steps, and the heap allocations of a steady frame.
#include <benchmark/benchmark.h>

#include "bench/SceneBench.h"
#include "engine/store/SavedSettings.h"
#include "engine/tween/Tweens.h"
#include "game/core/GlobalValues.h"
#include "game/core/SceneTable.h"
#include "game/minigames/board/StepGameManager.h"
#include "tests/support/GameHarness.h"

namespace {

using namespace tp;

constexpr int kLongLevel = 30;

void Open(GameHarness& game, int steps) {
    GlobalValues = GlobalState{};
    game.Store().SetInt("spwanlimit", steps);
    game.LoadScene(kStepIndex);
    game.Frame();
}

void BM_StepLevelBuild(benchmark::State& state) {
    GameHarness game;
    for (auto _ : state) Open(game, static_cast<int>(state.range(0)));
    state.counters["steps"] = static_cast<double>(GameManager::instance->obstacleParent->ChildCount());
}
BENCHMARK(BM_StepLevelBuild)->Arg(3)->Arg(kLongLevel)->Unit(benchmark::kMillisecond);

void BM_StepFrameDuringCameraMove(benchmark::State& state) {
    GameHarness game;
    Open(game, kLongLevel);
    GameManager& gm = *GameManager::instance;
    GameObject& rig = *gm.CameraPos;
    for (auto _ : state) {
        if (!Tweens::Current().IsTweening(rig)) {
            // Keep gliding from step to step without ever reaching the finish.
            GlobalValues.reachingEnd = 0;
            gm.nextLevelCounter = 0;
            gm.moveCamera();
        }
        game.Frame();
    }
}
BENCHMARK(BM_StepFrameDuringCameraMove)->Unit(benchmark::kMicrosecond);

void BM_StepSteadyFrame(benchmark::State& state) {
    GameHarness game;
    Open(game, kLongLevel);
    game.Run(4.0f);  // the title has made way for the progress bar; snow falling
    bench::TimeFrames(state, game);
}
BENCHMARK(BM_StepSteadyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
