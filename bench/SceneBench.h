#pragma once
// What the scene benchmarks share: frames of the harness timed one an iteration with the heap
// allocations they made, the main camera's components, a toy's bubbles. It counts allocations
// through CountingAllocator.h, so it too goes in the one file of a benchmark program.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/CountingAllocator.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "tests/support/GameHarness.h"

namespace bench {

// Reports the heap allocations made since the count stood at `before`, spread over `frames`.
inline void ReportAllocationsPerFrame(benchmark::State& state, long long before, long long frames) {
    state.counters["allocs_per_frame"] = static_cast<double>(gAllocations.load() - before) / static_cast<double>(frames);
}

// One harness frame an iteration, `beforeFrame` run ahead of each; the allocations are reported per frame.
template <class BeforeFrame>
void TimeFrames(benchmark::State& state, tp::GameHarness& game, BeforeFrame beforeFrame) {
    long long frames = 0;
    const long long before = gAllocations.load();
    for (auto _ : state) {
        beforeFrame();
        game.Frame();
        ++frames;
    }
    ReportAllocationsPerFrame(state, before, frames);
}
inline void TimeFrames(benchmark::State& state, tp::GameHarness& game) {
    TimeFrames(state, game, [] {});
}

// A component of the main camera's object, where the scenes keep their controllers.
template <class T>
T& MainCameraComponent() {
    T* component = tp::Camera::Main()->Owner().template GetComponent<T>();
    return *component;
}

// The bubbles of a toy, group by group.
inline std::vector<tp::GameObject*> Bubbles(tp::GameObject& model) {
    std::vector<tp::GameObject*> out;
    for (size_t g = 0; g < model.ChildCount(); ++g)
        for (size_t b = 0; b < model.Child(g)->ChildCount(); ++b) out.push_back(model.Child(g)->Child(b));
    return out;
}

}  // namespace bench
