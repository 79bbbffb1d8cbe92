// Toy templates: the time to turn the largest toy's .glb into a template, and to read it through
// the asset system (file read and import, the cache cleared each time).

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/assets/gltf/TemplateImporter.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsComponents.h"
#include "game/core/GameComponents.h"

namespace {

namespace fs = std::filesystem;

// The loose toy with the largest file: the most bubbles and slab for the importer to walk.
std::string LargestToy() {
    std::string best;
    uintmax_t size = 0;
    for (const auto& e : fs::recursive_directory_iterator(fs::path(TP_ASSET_DIR) / "Prefabs"))
        if (e.path().extension() == ".glb" && e.file_size() > size) {
            size = e.file_size();
            best = fs::relative(e.path(), TP_ASSET_DIR).replace_extension().string();
        }
    return best;
}

void Setup() {
    static bool done = false;
    if (done) return;
    done = true;
    tp::Log::SetEcho(false);
    tp::RegisterPhysicsComponents();
    tp::RegisterGameComponents();
}

void BM_ImportLargestToy(benchmark::State& state) {
    Setup();
    const std::string toy = LargestToy();
    std::ifstream in(fs::path(TP_ASSET_DIR) / (toy + ".glb"), std::ios::binary);
    const tp::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    for (auto _ : state) {
        auto t = tp::TemplateImporter::Import(bytes, toy, error);
        if (!t) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(t);
    }
    state.SetLabel(toy + " (" + std::to_string(bytes.size() / 1024) + " KiB)");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ImportLargestToy)->Unit(benchmark::kMillisecond);

void BM_LoadLargestToyThroughAssets(benchmark::State& state) {
    Setup();
    const std::string toy = LargestToy();
    tp::Engine engine;
    auto& assets = engine.Emplace<tp::Assets>();
    assets.Mount(TP_ASSET_DIR);
    tp::RegisterTemplateLoader(assets);
    for (auto _ : state) {
        assets.ClearCache();
        auto t = assets.Load<tp::GameObject>(toy);
        if (!t) state.SkipWithError("the toy did not load");
        benchmark::DoNotOptimize(t);
    }
    state.SetLabel(toy);
}
BENCHMARK(BM_LoadLargestToyThroughAssets)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
