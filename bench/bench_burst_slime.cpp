// The burst board and the slime: the deformer's work per pressed frame (push, spring and normals)
// for the shipped slime and for a mesh of 20,000 vertices, the bytes the renderer uploads for it
// each frame, heap allocations of steady frames of both scenes, and the board's build time for
// the picture with the most tiles.
#include <benchmark/benchmark.h>

#include "bench/SceneBench.h"
#include "engine/assets/Assets.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shapes.h"
#include "game/core/SceneTable.h"
#include "game/minigames/board/GenerateTile.h"
#include "game/minigames/board/MeshDeformer.h"
#include "game/minigames/board/SlimeManager.h"
#include "tests/support/GameHarness.h"

namespace {

using namespace tp;

// The renderer's vertex layout: position, normal, uv and colour as floats, re-sent whole with the
// index list whenever the mesh changes.
double UploadBytes(const Mesh& mesh) {
    size_t indices = 0;
    for (const auto& s : mesh.submeshes) indices += s.size();
    return static_cast<double>(mesh.VertexCount() * 12 * sizeof(float) + indices * sizeof(uint32_t));
}

std::shared_ptr<Mesh> ShippedSlime() {
    const auto tpl = Assets::Get().Load<GameObject>("Slime/Slime");
    const MeshRenderer* r = tpl ? tpl->GetComponent<MeshRenderer>() : nullptr;
    return r ? r->mesh : nullptr;
}

void DeformerFrame(benchmark::State& state, std::shared_ptr<Mesh> mesh) {
    GameHarness game;
    if (!mesh) mesh = ShippedSlime();
    if (!mesh) {
        state.SkipWithError("no slime mesh in the asset folder");
        return;
    }
    GameObject& o = game.GetEngine().GetWorld().CreateRoot("Slime");
    o.AddComponent<MeshRenderer>().mesh = mesh;
    MeshDeformer& d = o.AddComponent<MeshDeformer>();
    game.Frame();
    const glm::vec3 point = d.originalVertices[0] * 1.05f;
    constexpr float dt = 1.0f / 60;
    long long frames = 0;
    const long long before = gAllocations.load();
    for (auto _ : state) {
        d.AddLocalForce(point, 10.0f, dt);
        d.UpdateVertices(dt);
        benchmark::DoNotOptimize(d.deformingMesh->normals.data());
        ++frames;
    }
    state.counters["vertices"] = static_cast<double>(d.originalVertices.size());
    state.counters["upload_bytes_per_frame"] = UploadBytes(*d.deformingMesh);
    bench::ReportAllocationsPerFrame(state, before, frames);
}

void BM_SlimePressedShippedMesh(benchmark::State& state) { DeformerFrame(state, nullptr); }
BENCHMARK(BM_SlimePressedShippedMesh)->Unit(benchmark::kMicrosecond);

void BM_SlimePressed20000Vertices(benchmark::State& state) {
    DeformerFrame(state, MakeDomeMesh(2.0f, 1.0f, 100, 200));  // 20,001 vertices
}
BENCHMARK(BM_SlimePressed20000Vertices)->Unit(benchmark::kMicrosecond);

// A whole frame of the slime scene while a finger holds it: ray, push, spring, normals.
void BM_SlimeSceneFramePressed(benchmark::State& state) {
    GameHarness game;
    game.LoadScene(kSlimeIndex);
    game.Run(1.0f);
    const SlimeManager* manager = &bench::MainCameraComponent<SlimeManager>();
    const auto at = game.ScreenPosition(manager->slimeMesh->Owner());
    game.Press(*at);
    game.Run(1.0f);  // the squelch has started; the dent is forming
    bench::TimeFrames(state, game);
}
BENCHMARK(BM_SlimeSceneFramePressed)->Unit(benchmark::kMicrosecond);

// The same scene once the slime has settled: nothing is re-sent to the renderer.
void BM_SlimeSceneFrameAtRest(benchmark::State& state) {
    GameHarness game;
    game.LoadScene(kSlimeIndex);
    game.Run(1.0f);
    const SlimeManager* manager = &bench::MainCameraComponent<SlimeManager>();
    game.Press(*game.ScreenPosition(manager->slimeMesh->Owner()));
    game.Run(1.0f);
    game.Release();
    game.Run(12.0f);
    const uint64_t version = manager->slimeMesh->mesh->Version();
    bench::TimeFrames(state, game);
    state.counters["uploads"] = static_cast<double>(manager->slimeMesh->mesh->Version() - version);
}
BENCHMARK(BM_SlimeSceneFrameAtRest)->Unit(benchmark::kMicrosecond);

void BM_BurstSteadyFrame(benchmark::State& state) {
    GameHarness game;
    game.LoadScene(kBurstIndex);
    game.Run(4.0f);  // the title has gone, snow falling
    bench::TimeFrames(state, game);
}
BENCHMARK(BM_BurstSteadyFrame)->Unit(benchmark::kMicrosecond);

// Building the board of the picture with the most tiles, the old board's removal not counted.
void BM_BurstBoardBuildLargestPicture(benchmark::State& state) {
    GameHarness game;
    game.LoadScene(kBurstIndex);
    game.Frame();
    GenerateTile& c = bench::MainCameraComponent<GenerateTile>();
    const int buttons = static_cast<int>(c.lowerBar[0]->Child(0)->ChildCount());
    int largest = 0;
    size_t most = 0;
    for (int i = 0; i < buttons; ++i) {
        c.ModelSelection(i);
        game.Frame();
        if (c.Board->ChildCount() > most) most = c.Board->ChildCount(), largest = i;
    }
    for (auto _ : state) {
        c.ModelSelection(largest);
        state.PauseTiming();
        game.Frame();
        state.ResumeTiming();
    }
    state.counters["tiles"] = static_cast<double>(most);
    state.counters["colours"] = static_cast<double>(c.ColorList.size());
}
BENCHMARK(BM_BurstBoardBuildLargestPicture)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
