// What advancing tweens costs: per kind, by count, and the start and end of a tween.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"

namespace {

using namespace tp;

constexpr float kFrame = 1.0f / 60.0f;

// kKinds must stay last: it is the number of kinds, sizing kKindNames, wrapping the mix in Rig and
// bounding the DenseRange below. A new kind goes before it, with its name at the same position in
// the table.
enum Kind { kValue, kMoveTo, kMoveBy, kMoveAlong, kScaleTo, kPunch, kRotateAdd, kRotateTo, kShake, kKinds };
const char* const kKindNames[kKinds] = {"Value", "MoveTo", "MoveBy", "MoveAlong", "ScaleTo",
                                        "Punch", "RotateAdd", "RotateTo", "ShakeRotation"};

// Only kValue uses sink. Its callback keeps the pointer, so the float must live as long as the
// tween does.
void StartOne(Tweens& tweens, GameObject& o, int kind, float* sink) {
    const TweenOptions endless{.time = 0.75f, .ease = Ease::OutBack, .loop = Loop::PingPong};
    switch (kind) {
        case kValue: tweens.Value(o, 0.0f, 1.0f, [sink](float v) { *sink += v; }, endless); break;
        case kMoveTo: tweens.MoveTo(o, {1, 2, 3}, endless); break;
        case kMoveBy: tweens.MoveBy(o, {1, 0, 0}, endless); break;
        case kMoveAlong: tweens.MoveAlong(o, "z", 1.0f, endless); break;
        case kScaleTo: tweens.ScaleTo(o, 1.2f, endless); break;
        case kPunch: tweens.Punch(o, glm::vec3(0.35f), endless); break;
        case kRotateAdd: tweens.RotateAdd(o, "z", 180.0f, endless); break;
        case kRotateTo: tweens.RotateTo(o, {0, 90, 30}, endless); break;
        case kShake: tweens.ShakeRotation(o, {1.5f, 1.5f, 0}, endless); break;
    }
}

// `count` objects under one parent (so world moves go through a parent), one tween each.
struct Rig {
    // A negative kind deals out all kinds in turn by i % kKinds: object 0 gets Value, object 8
    // ShakeRotation, object 9 Value again.
    explicit Rig(int count, int kind) {
        GameObject& parent = engine.GetWorld().CreateRoot("Model");
        // The turn makes the parent's axes differ from the world's, so converting between world
        // and local positions is not a plain copy.
        parent.GetTransform().SetLocalEulerAngles({0, 30, 0});
        for (int i = 0; i < count; ++i) {
            GameObject& o = parent.AddChild("Bubble");
            StartOne(tweens, o, kind < 0 ? i % kKinds : kind, &sink);
        }
        engine.Frame(kFrame);  // tweens take their first step the frame after they start
        engine.Frame(kFrame);
    }
    // Must stay above tweens, because members are initialised in declaration order and tweens is
    // emplaced into this engine. All three members are ready before the constructor body starts
    // any tween.
    Engine engine;
    Tweens& tweens = engine.Emplace<Tweens>();
    float sink = 0.0f;
};

void BM_TweenAdvanceByKind(benchmark::State& state) {
    const int kind = static_cast<int>(state.range(0));
    constexpr int kCount = 1000;
    Rig rig(kCount, kind);
    state.SetLabel(kKindNames[kind]);
    // Calls Advance directly instead of engine.Frame, so the rest of a frame's work stays out of
    // the timing.
    for (auto _ : state) rig.tweens.Advance(kFrame);
    benchmark::DoNotOptimize(rig.sink);
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_TweenAdvanceByKind)->DenseRange(0, kKinds - 1)->Unit(benchmark::kMicrosecond);

void BM_TweenAdvanceByCount(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    // -1 asks for the mix. With 100 objects, Value gets 12 tweens and each other kind 11.
    Rig rig(count, -1);
    for (auto _ : state) rig.tweens.Advance(kFrame);
    benchmark::DoNotOptimize(rig.sink);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TweenAdvanceByCount)->RangeMultiplier(10)->Range(100, 10000)->Unit(benchmark::kMicrosecond);

// A tween started and then run to its end by a forced completion, slot reused every time.
void BM_TweenStartAndComplete(benchmark::State& state) {
    Rig rig(1000, kScaleTo);
    // The first bubble under the rig's parent; it already carries one of the 1,000 looping ScaleTo
    // tweens.
    GameObject& o = *rig.engine.GetWorld().SceneRoots().front()->Child(0);
    int done = 0;
    for (auto _ : state) {
        const TweenId id = rig.tweens.ScaleTo(o, 2.0f, {.time = 0.3f, .onComplete = [&done] { ++done; }});
        // No Advance runs in this loop, so the 0.3 s never elapse and the tween ends only through
        // this call.
        rig.tweens.Stop(id, true);
    }
    benchmark::DoNotOptimize(done);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TweenStartAndComplete);

void BM_EaseEvaluate(benchmark::State& state) {
    std::vector<float> ts;
    // Dividing by 255 rather than 256 puts both ends, 0 and 1, among the samples.
    for (int i = 0; i < 256; ++i) ts.push_back(static_cast<float>(i) / 255.0f);
    float sum = 0.0f;
    for (auto _ : state)
        for (int e = 0; e < kEaseCount; ++e)
            for (const float t : ts) sum += Evaluate(static_cast<Ease>(e), t);
    benchmark::DoNotOptimize(sum);
    // One item is one Evaluate call: 256 samples for each ease in every iteration.
    state.SetItemsProcessed(state.iterations() * kEaseCount * 256);
}
BENCHMARK(BM_EaseEvaluate);

}  // namespace

BENCHMARK_MAIN();
