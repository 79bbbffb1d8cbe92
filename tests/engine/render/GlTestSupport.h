#pragma once
// A hidden SDL window with a GL context for the renderer's tests, opened once for the program.
// Without a display (no X server, no GL) the tests that need it skip.

#include <gtest/gtest.h>

#include <memory>

#include "backend/sdl/SdlBackend.h"
#include "backend/sdl/render/GlRenderer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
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
    // The main camera looking at the plane z = 0 from the front, 10 units high, centred on the origin.
    Camera& FlatCamera(glm::vec4 clear) {
        GameObject& cam = engine->GetWorld().CreateRoot("Main Camera");
        cam.SetTag(kMainCameraTag);
        cam.GetTransform().SetPosition({0, 0, -10});
        Camera& c = cam.AddComponent<Camera>();
        c.orthographic = true;
        c.orthographicSize = 5.0f;
        c.clearColor = clear;
        return c;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Frame(1.0f / 60.0f);
    }

    SdlBackend* window = nullptr;
    std::unique_ptr<Engine> engine;
    UiSystem* ui = nullptr;
    GlRenderer* renderer = nullptr;
};

}  // namespace tp::testing
