// One engine frame of a busy scene: 10,000 objects whose component updates every frame, with
// and without 1,000 running tweens, and the heap allocations a steady frame makes. Every
// allocation of the program goes through the counting operator new below; the counter
// "allocs_per_frame" is what the timed frames allocated, divided by their number.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "bench/CountingAllocator.h"
#include "engine/core/Engine.h"
#include "engine/time/Sequence.h"
#include "engine/tween/Tweens.h"


namespace {

using namespace tp;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kGroups = 100;  // toys of a scene, each with its bubbles as children

// The per-frame work of a typical behaviour: read the clock, keep a little state.
class Ticker : public Cloneable<Ticker> {
public:
    void OnUpdate() override {
        elapsed += Time::Delta();
        if (elapsed > 1.0f) elapsed -= 1.0f;
    }
    float elapsed = 0.0f;
};

// A scene of `objects` objects in kGroups groups, each with a Ticker.
void BuildScene(Engine& engine, int objects) {
    World& world = engine.GetWorld();
    const int perGroup = objects / kGroups;
    for (int g = 0; g < kGroups; ++g) {
        GameObject& group = world.CreateRoot("Group");
        group.AddComponent<Ticker>();
        for (int i = 1; i < perGroup; ++i) group.AddChild("Bubble").AddComponent<Ticker>();
    }
}

// Endless tweens of every common kind over the first `count` objects.
void StartTweens(Engine& engine, int count) {
    Tweens& tweens = engine.Get<Tweens>();
    int started = 0;
    for (const auto& root : engine.GetWorld().SceneRoots()) {
        for (size_t i = 0; i < root->ChildCount() && started < count; ++i, ++started) {
            GameObject& o = *root->Child(i);
            const TweenOptions pulse{.time = 0.5f + 0.001f * static_cast<float>(started), .ease = Ease::InOutSine,
                                     .loop = Loop::PingPong};
            switch (started % 4) {
                case 0: tweens.ScaleTo(o, 1.08f, pulse); break;
                case 1: tweens.MoveBy(o, glm::vec3(0.0f, 0.1f, 0.0f), pulse); break;
                case 2: tweens.RotateAdd(o, "z", 20.0f, pulse); break;
                case 3: {
                    auto* ticker = o.GetComponent<Ticker>();
                    tweens.Value(o, 0.0f, 100.0f, [ticker](float v) { ticker->elapsed = v * 0.001f; }, pulse);
                    break;
                }
            }
        }
    }
}

void Settle(Engine& engine) {
    for (int i = 0; i < 120; ++i) engine.Frame(kFrame);  // starts run, vectors reach their size
}

void ReportAllocations(benchmark::State& state, long long before) {
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(gAllocations.load() - before) / frames;
}

void BM_EngineFrame(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    const int tweenCount = static_cast<int>(state.range(1));
    Engine engine;
    engine.Emplace<Tweens>();
    BuildScene(engine, objects);
    StartTweens(engine, tweenCount);
    Settle(engine);
    state.counters["tweens"] = engine.Get<Tweens>().Count();
    const long long before = gAllocations.load();
    for (auto _ : state) engine.Frame(kFrame);
    ReportAllocations(state, before);
}
BENCHMARK(BM_EngineFrame)->Args({10000, 0})->Args({10000, 1000})->Unit(benchmark::kMicrosecond);

// Tweens that end and are replaced from their completions, about eight every frame: the store
// reuses its slots, so this stays free of allocation too.
void BM_EngineFrameWithTweenTurnover(benchmark::State& state) {
    Engine engine;
    Tweens& tweens = engine.Emplace<Tweens>();
    BuildScene(engine, 10000);
    StartTweens(engine, 1000);
    struct Relay {
        Tweens* tweens;
        GameObject* object;
        void Go() const {
            tweens->ScaleTo(*object, object->GetTransform().LocalScale().x > 1.0f ? 1.0f : 1.2f,
                            {.time = 0.2f, .ease = Ease::OutBack, .onComplete = [r = *this] { r.Go(); }});
        }
    };
    for (const auto& root : engine.GetWorld().SceneRoots()) Relay{&tweens, root.get()}.Go();
    Settle(engine);
    const long long before = gAllocations.load();
    for (auto _ : state) engine.Frame(kFrame);
    ReportAllocations(state, before);
}
BENCHMARK(BM_EngineFrameWithTweenTurnover)->Unit(benchmark::kMicrosecond);

// The engine's own timers beside the tweens: delayed calls and sequences that fall due in a
// steady stream, as the blinking icons, hints and countdowns of the game do.
class Blinker : public Cloneable<Blinker> {
public:
    void OnStarted() override { Arm(); }
    void Arm() {
        CallLater("blink", 0.1f, [this] {
            ++blinks;
            Arm();
        });
    }
    int blinks = 0;
};

class Beater : public Cloneable<Beater> {
public:
    void OnStarted() override { StartSequence("beat", Beat()); }
    Sequence Beat() {
        for (;;) {
            co_await Wait(0.1f);
            ++beats;
        }
    }
    int beats = 0;
};

void BM_EngineFrameWithTimers(benchmark::State& state) {
    const bool calls = state.range(0) == 0;
    Engine engine;
    engine.Emplace<Tweens>();
    BuildScene(engine, 10000);
    StartTweens(engine, 1000);
    for (const auto& root : engine.GetWorld().SceneRoots()) {
        if (calls) root->AddComponent<Blinker>();
        else root->AddComponent<Beater>();
    }
    Settle(engine);
    state.SetLabel(calls ? "100 delayed calls every 0.1 s" : "100 sequences waiting 0.1 s");
    const long long before = gAllocations.load();
    for (auto _ : state) engine.Frame(kFrame);
    ReportAllocations(state, before);
}
BENCHMARK(BM_EngineFrameWithTimers)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
