#pragma once
// A hidden desktop window with its GL context for the benchmarks that draw, made once for the
// whole program; null where there is no display or no context.

#include <memory>

#include <benchmark/benchmark.h>

#include "backend/sdl/SdlBackend.h"

namespace bench {

inline tp::SdlBackend* HiddenWindow(int width, int height) {
    static std::unique_ptr<tp::SdlBackend> backend;
    static bool tried = false;
    if (!tried) {
        tried = true;
        auto b = std::make_unique<tp::SdlBackend>();
        if (b->Init({.width = width, .height = height, .title = "Tinsel Pop bench", .hidden = true, .vsync = false}))
            backend = std::move(b);
    }
    return backend.get();
}

// The window, its context current, for a benchmark that draws; null with the benchmark marked
// skipped where there is none.
inline tp::SdlBackend* WindowOrSkip(benchmark::State& state, int width, int height) {
    tp::SdlBackend* window = HiddenWindow(width, height);
    if (!window) {
        state.SkipWithError("no display or GL context");
        return nullptr;
    }
    window->MakeCurrent();
    return window;
}

}  // namespace bench
