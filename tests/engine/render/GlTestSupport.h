#pragma once
// A hidden SDL window with a GL context for the renderer's tests, opened once for the program.
// Without a display (no X server, no GL) the tests that need it skip.

#include <gtest/gtest.h>

#include <memory>

#include "backend/sdl/SdlBackend.h"
#include "backend/sdl/render/GlRenderer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/UiSystem.h"

namespace tp::testing {

// The shared window, or null when none can be opened.
inline SdlBackend* SharedWindow() {
    static std::unique_ptr<SdlBackend> backend;
    static bool tried = false;
    if (!tried) {
        tried = true;
        auto b = std::make_unique<SdlBackend>();
        Log::SetEcho(false);
        if (b->Init({.width = 270, .height = 480, .title = "Tinsel Pop tests", .hidden = true, .vsync = false}))
            backend = std::move(b);
        Log::SetEcho(true);
    }
    return backend.get();
}

// An engine with the interface pass and the renderer, drawing into the shared window's context.
class GlFixture : public ::testing::Test {
protected:
    void SetUp() override {
        window = SharedWindow();
        if (!window) GTEST_SKIP() << "no display or GL context for the renderer";
        window->MakeCurrent();
        Log::SetEcho(false);
        engine = std::make_unique<Engine>();
        engine->GetRandom().Seed(7);
        ui = &engine->Emplace<UiSystem>();
        renderer = &window->InstallRenderer(*engine);
        ASSERT_TRUE(renderer->HasGpu());
    }
    void TearDown() override {
        engine.reset();
        Log::SetEcho(true);
    }
    glm::vec2 Screen() const { return engine->ScreenSize(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Frame(1.0f / 60.0f);
    }

    SdlBackend* window = nullptr;
    std::unique_ptr<Engine> engine;
    UiSystem* ui = nullptr;
    GlRenderer* renderer = nullptr;
};

}  // namespace tp::testing
