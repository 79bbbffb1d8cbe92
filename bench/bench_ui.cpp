// The pointer pass and the interface pass at the size of a busy screen: 2,000 colliders in front
// of the camera and a full canvas (bars, a scrolling grid of cells with pictures, texts and
// buttons: a few hundred rects), with one finger held and sliding. Heap allocations per
// iteration are counted too, since a steady frame should make none.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "bench/CountingAllocator.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEvents.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiGrid.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScroll.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"


namespace tp {
namespace {

struct Screen {
    Engine engine;
    Input& input = engine.Emplace<Input>();
    PointerEvents& pointers = engine.Emplace<PointerEvents>();
    PhysicsWorld& physics = engine.Emplace<PhysicsWorld>();
    UiSystem& ui = engine.Emplace<UiSystem>();
    int rects = 0;

    Screen() {
        World& world = engine.GetWorld();
        GameObject& cam = world.CreateRoot("Main Camera");
        cam.SetTag(kMainCameraTag);
        cam.GetTransform().SetPosition({0, 0, -30});
        cam.AddComponent<Camera>();
        // 2,000 bubbles: a 40 x 50 sheet over the play area.
        for (int i = 0; i < 2000; ++i) {
            GameObject& b = world.CreateRoot("Bubble");
            b.GetTransform().SetPosition({-7.8f + 0.4f * static_cast<float>(i % 40), -9.8f + 0.4f * static_cast<float>(i / 40), 0});
            b.AddComponent<BoxCollider>().SetSize({0.35f, 0.35f, 0.35f});
        }

        GameObject& canvas = world.CreateRoot("Canvas");
        canvas.AddComponent<UiRect>();
        canvas.AddComponent<UiCanvas>();
        // The touch-drag field over the play area, under everything else.
        GameObject& field = Child(canvas, "Field");
        field.GetComponent<UiRect>()->Stretch();
        field.AddComponent<UiImage>().passThrough = true;
        // Bars with buttons and labels.
        for (int bar = 0; bar < 2; ++bar) {
            GameObject& b = Child(canvas, bar ? "Bottom" : "Top");
            b.GetComponent<UiRect>()->SetAnchors({0, bar ? 0.0f : 0.9f}, {1, bar ? 0.1f : 1.0f});
            b.GetComponent<UiRect>()->size = {0, 0};
            b.AddComponent<UiImage>().type = UiImageType::Sliced;
            for (int k = 0; k < 6; ++k) {
                GameObject& button = Child(b, "Button");
                button.GetComponent<UiRect>()->Place({(static_cast<float>(k) + 0.5f) / 6.0f, 0.5f}, {0, 0}, {150, 150});
                button.AddComponent<UiImage>();
                button.AddComponent<UiButton>();
                Child(button, "Label").AddComponent<UiText>().text = "Button";
            }
        }
        // A side list: a scrolling grid of 100 cells, each a picture, a badge, a fill and a label.
        GameObject& list = Child(canvas, "List");
        list.GetComponent<UiRect>()->Place({0, 0.5f}, {0, 0}, {300, 1200});
        list.GetComponent<UiRect>()->clipChildren = true;
        list.AddComponent<UiGroup>();
        auto& scroll = list.AddComponent<UiScroll>();
        GameObject& content = Child(list, "Content");
        auto& contentRect = *content.GetComponent<UiRect>();
        contentRect.SetAnchors({0, 1}, {1, 1});
        contentRect.pivot = {0.5f, 1};
        contentRect.size = {0, 0};
        auto& grid = content.AddComponent<UiGrid>();
        grid.cellSize = {140, 140};
        grid.spacing = {10, 10};
        grid.columns = 2;
        grid.fitHeight = true;
        scroll.content = Ref<UiRect>(contentRect);
        for (int i = 0; i < 100; ++i) {
            GameObject& cell = Child(content, std::to_string(i));
            cell.AddComponent<UiImage>();
            cell.AddComponent<UiButton>();
            Child(cell, "Icon").AddComponent<UiImage>().hitTarget = false;
            Child(cell, "Badge").AddComponent<UiImage>().hitTarget = false;
            auto& fill = Child(cell, "Fill").AddComponent<UiImage>();
            fill.type = UiImageType::Filled;
            fill.fillAmount = 0.6f;
            Child(cell, "Label").AddComponent<UiText>().text = std::to_string(i);
        }
        engine.Frame(1.0f / 60.0f);
    }

    GameObject& Child(GameObject& parent, const char* name) { return Child(parent, std::string(name)); }
    GameObject& Child(GameObject& parent, const std::string& name) {
        GameObject& o = parent.AddChild(name);
        o.AddComponent<UiRect>();
        ++rects;
        return o;
    }
};

// One finger held and sliding over the bubbles (through the field), as in a popping scene.
void BM_PointerPass(benchmark::State& state) {
    Screen s;
    s.input.PointerDown(0, {700, 900});
    s.input.OnFrameBegin();
    s.pointers.OnPointerEvents();
    float x = 0.0f;
    long long allocations = 0;
    for (auto _ : state) {
        x = x >= 300.0f ? 0.0f : x + 3.0f;
        s.input.PointerMove(0, {600.0f + x, 900.0f + x});
        const long long before = gAllocations.load();
        s.input.OnFrameBegin();
        s.pointers.OnPointerEvents();
        allocations += gAllocations.load() - before;
    }
    state.counters["rects"] = s.rects;
    state.counters["colliders"] = static_cast<double>(s.physics.ColliderCount());
    state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PointerPass);

// The pass before drawing: layout, pointer targets and the draw list.
void BM_UiRefresh(benchmark::State& state) {
    Screen s;
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = gAllocations.load();
        s.ui.Refresh();
        allocations += gAllocations.load() - before;
        benchmark::DoNotOptimize(s.ui.DrawList().items.data());
    }
    state.counters["rects"] = s.rects;
    state.counters["items"] = static_cast<double>(s.ui.DrawList().items.size());
    state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_UiRefresh);

// Layout and pointer targets alone, as the pointer pass runs it.
void BM_UiLayout(benchmark::State& state) {
    Screen s;
    for (auto _ : state) s.ui.Layout();
    state.counters["targets"] = static_cast<double>(s.ui.HitTargets().size());
}
BENCHMARK(BM_UiLayout);

// A whole frame of the engine with the finger sliding, physics steps included.
void BM_FrameWithSlidingFinger(benchmark::State& state) {
    Screen s;
    s.input.PointerDown(0, {700, 900});
    s.engine.Frame(1.0f / 60.0f);
    float x = 0.0f;
    for (auto _ : state) {
        x = x >= 300.0f ? 0.0f : x + 3.0f;
        s.input.PointerMove(0, {600.0f + x, 900.0f + x});
        s.engine.Frame(1.0f / 60.0f);
    }
}
BENCHMARK(BM_FrameWithSlidingFinger);

}  // namespace
}  // namespace tp

BENCHMARK_MAIN();
