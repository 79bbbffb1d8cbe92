// Frame time and draw calls of the GL renderer under a real context (Xvfb and llvmpipe here):
// the showcase scene, and one toy of 1,000 bubbles squashing all the time. Each iteration is a
// whole engine frame, waited on until the GL has drawn it.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>
#include <filesystem>
#include <memory>
#include <string>

#include "backend/sdl/SdlBackend.h"
#include "backend/sdl/ShowcaseScene.h"
#include "backend/sdl/render/GlRenderer.h"
#include "bench/HiddenWindow.h"
#include "backend/sdl/render/ProgramBinaryCache.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shapes.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace tp;

void Report(benchmark::State& state, const GlRenderer& renderer) {
    const RenderStats& s = renderer.LastFrameStats();
    state.counters["drawCalls"] = s.drawCalls;
    state.counters["instances"] = s.meshInstances;
    state.counters["triangles"] = s.triangles;
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void RunFrames(benchmark::State& state, Engine& engine, GlRenderer& renderer, const std::function<void(int)>& perFrame) {
    for (int i = 0; i < 5; ++i) engine.Frame(1.0f / 60.0f);  // shaders built, meshes uploaded
    int frame = 0;
    for (auto _ : state) {
        if (perFrame) perFrame(frame++);
        engine.Frame(1.0f / 60.0f);
        renderer.Finish();
    }
    Report(state, renderer);
}

void BM_ShowcaseFrame(benchmark::State& state) {
    SdlBackend* window = bench::WindowOrSkip(state, 540, 960);
    if (!window) return;
    Log::SetEcho(false);
    Engine engine;
    engine.Emplace<UiSystem>();
    GlRenderer& renderer = window->InstallRenderer(engine);
    BuildShowcaseScene();
    RunFrames(state, engine, renderer, {});
    Log::SetEcho(true);
}
BENCHMARK(BM_ShowcaseFrame)->Unit(benchmark::kMillisecond);

// One toy: a slab of 40 x 25 bubbles in eight colour groups, every bubble with its ring, a
// rolling wave of squashes changing every weight each frame. With argument 0 the camera sees no
// layer: the frame's work without the GL's drawing (the engine, collecting, sorting).
void BM_ThousandBubbleToy(benchmark::State& state) {
    SdlBackend* window = bench::WindowOrSkip(state, 540, 960);
    if (!window) return;
    Log::SetEcho(false);
    Engine engine;
    GlRenderer& renderer = window->InstallRenderer(engine);
    World& world = engine.GetWorld();
    GameObject& cam = world.CreateRoot("Main Camera");
    cam.SetTag(kMainCameraTag);
    cam.GetTransform().SetPosition({0, 0, -24});
    auto& camera = cam.AddComponent<Camera>();
    camera.fieldOfView = 50.0f;
    if (state.range(0) == 0) camera.cullingMask = 0;
    world.CreateRoot("Light").AddComponent<Light>();

    GameObject& toy = world.CreateRoot("Toy");
    const float r = 0.2f, step = 2.3f * r;
    auto& slab = toy.AddComponent<MeshRenderer>();
    slab.mesh = MakeSlabMesh(25 * step + 1.0f, 40 * step + 1.0f, 0.9f * r, 0.5f, 0.3f * r);
    const auto dome = MakeDomeMesh(r, 0.55f * r, 10, 32);
    const auto ring = MakeRingMesh(1.05f * r, 0.12f * r, 32, 8);
    std::vector<std::shared_ptr<Material>> groups;
    for (int g = 0; g < 8; ++g) {
        auto m = std::make_shared<Material>("Standard");
        m->SetColor({0.3f + 0.08f * static_cast<float>(g), 0.5f, 1.0f - 0.1f * static_cast<float>(g), 1.0f});
        groups.push_back(m);
    }
    slab.SetMaterial(groups[0]);
    std::vector<MeshRenderer*> bubbles;
    for (int row = 0; row < 40; ++row) {
        GameObject& group = toy.AddChild(std::to_string(row));
        for (int col = 0; col < 25; ++col) {
            GameObject& b = group.AddChild("Bubble");
            b.GetTransform().SetLocalPosition({(static_cast<float>(col) - 12.0f) * step, (static_cast<float>(row) - 19.5f) * step, -0.5f * r});
            auto& mr = b.AddComponent<MeshRenderer>();
            mr.mesh = dome;
            mr.SetMaterial(groups[static_cast<size_t>(row / 5)]);
            bubbles.push_back(&mr);
            auto& rr = b.AddChild("Ring").AddComponent<MeshRenderer>();
            rr.mesh = ring;
            rr.SetMaterial(groups[static_cast<size_t>(row / 5)]);
        }
    }
    state.counters["bubbles"] = static_cast<double>(bubbles.size());
    RunFrames(state, engine, renderer, [&](int frame) {
        for (size_t i = 0; i < bubbles.size(); ++i)
            bubbles[i]->SetBlendShapeWeight(0, static_cast<float>((static_cast<int>(i) + frame * 7) % 101));
    });
    Log::SetEcho(true);
}
BENCHMARK(BM_ThousandBubbleToy)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// Start-up costs: one program built from its text or taken from a kept binary, and one picture
// of Home's largest size uploaded with its mipmap levels.
void BM_ProgramBuild(benchmark::State& state) {
    SdlBackend* window = bench::WindowOrSkip(state, 540, 960);
    if (!window) return;
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tinselpop-bench-programs";
    std::filesystem::remove_all(folder);
    const ProgramBinaryCache cache(folder);
    const bool kept = state.range(0) == 1;
    const ProgramSource& source = *ShaderLibrary::Find("Standard");
    std::string log;
    if (kept) {
        GlProgram first;
        first.Build(source, window->Dialect(), log, &cache);
    }
    int fromCache = 0;
    for (auto _ : state) {
        GlProgram p;
        p.Build(source, window->Dialect(), log, kept ? &cache : nullptr);
        fromCache += p.FromCache() ? 1 : 0;
        glFinish();
    }
    state.counters["from_binary"] = static_cast<double>(fromCache) / static_cast<double>(state.iterations());
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ProgramBuild)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_PictureUpload(benchmark::State& state) {
    SdlBackend* window = bench::WindowOrSkip(state, 540, 960);
    if (!window) return;
    GpuTextureCache cache;
    for (auto _ : state) {
        auto picture = std::make_shared<Texture>(1024, 1024, std::vector<uint8_t>(1024u * 1024u * 4u, 200));
        benchmark::DoNotOptimize(cache.Get(picture));
        glFinish();
        state.PauseTiming();
        picture.reset();
        cache.Sweep();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 1024 * 1024 * 4);
}
BENCHMARK(BM_PictureUpload)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
