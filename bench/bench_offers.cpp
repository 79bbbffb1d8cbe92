// The shop panel held open with its offers live: the watch-ad button following the ad service
// and three countdowns ticking, one whole game frame per iteration. Heap allocations per frame
// are counted too, since a steady frame should make none of its own.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>

#include "bench/CountingAllocator.h"
#include "engine/object/World.h"
#include "game/core/GameBoot.h"
#include "game/core/GameClock.h"
#include "game/economy/Coin.h"
#include "game/economy/FreeCoins.h"
#include "game/services/Ads.h"
#include "tests/support/GameHarness.h"


namespace tp {
namespace {

void BM_OpenShopPanelFrame(benchmark::State& state) {
    const auto start = *GameClock::Parse("2026-12-24T18:00:00");
    GameClock::Set(start);
    HarnessOptions options;
    options.createPersistentObjects = false;
    GameHarness game(options);
    for (const char* key : {"InviteTime", "facebookInviteTime", "downloadTime"})
        GameClock::Write(key, start - std::chrono::minutes(30));
    AddAdsStarter(game.GetEngine().GetWorld().CreateRoot("Starter"));
    CreatePersistentObjects();
    game.Frame(2);
    Coin::Instance->ShowShopPanel();
    game.Run(0.5f);
    long long frames = 0;
    const long long before = gAllocations.load();
    for (auto _ : state) {
        GameClock::Advance(std::chrono::seconds(1));  // every frame shows new countdown texts
        game.Frame();
        ++frames;
    }
    state.counters["allocs/frame"] = static_cast<double>(gAllocations.load() - before) / static_cast<double>(frames);
    GameClock::UseSystemClock();
}
BENCHMARK(BM_OpenShopPanelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tp

BENCHMARK_MAIN();
