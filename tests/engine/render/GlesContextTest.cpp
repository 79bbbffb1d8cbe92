// The GLES 3.0 dialect on a real GLES context, where the system offers one (Mesa does).
#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shapes.h"
#include "tests/engine/render/GlTestSupport.h"

namespace tp {
namespace {

// Opens a second, GLES window beside the shared one, builds every program the renderer has there,
// then draws one quad and reads back its colour. The shared context is made current again
// afterwards, as other tests draw into it.
TEST(GlesContext, EveryProgramBuildsAndDraws) {
    if (!testing::SharedWindow()) GTEST_SKIP() << "no display";
    Log::SetEcho(false);
    SdlBackend gles;
    const bool opened = gles.Init({.width = 120, .height = 200, .title = "GLES", .hidden = true, .vsync = false,
                                   .samples = 4, .preferGles = true});
    Log::SetEcho(true);
    // preferGles is a preference, so Init may succeed with another dialect; that case skips too.
    if (!opened || gles.Dialect() != ShaderDialect::Gles) {
        if (testing::SharedWindow()) testing::SharedWindow()->MakeCurrent();
        GTEST_SKIP() << "no GLES 3.0 context here";
    }
    {
        // This scope destroys the engine, mesh and captured frame before Shutdown closes the
        // context they were used with.
        Log::SetEcho(false);
        Engine engine;
        GlRenderer& renderer = gles.InstallRenderer(engine);
        std::string failures;
        EXPECT_TRUE(renderer.BuildAllPrograms(failures)) << failures;

        GameObject& cam = engine.GetWorld().CreateRoot("Main Camera");
        cam.GetTransform().SetPosition({0, 0, -10});
        cam.AddComponent<Camera>().clearColor = {0, 0, 0, 1};
        auto& r = engine.GetWorld().CreateRoot("Quad").AddComponent<MeshRenderer>();
        r.mesh = MakeQuadMesh();
        r.GetTransform().SetLocalScale(4.0f);
        auto m = std::make_shared<Material>("Unlit");
        m->SetColor({0.0f, 0.6f, 0.2f, 1.0f});
        r.SetMaterial(m);
        engine.Frame(1.0f / 60.0f);
        const auto frame = renderer.CaptureLastFrame();
        ASSERT_TRUE(frame);
        // The quad lies straight ahead of the camera, so the centre pixel shows its plain colour:
        // 0.6 * 255 = 153 green and 0.2 * 255 = 51 blue, within one step of rounding.
        const glm::vec4 centre = frame->GetPixel(frame->Width() / 2, frame->Height() / 2) * 255.0f;
        EXPECT_NEAR(centre.g, 153.0f, 1.0f);
        EXPECT_NEAR(centre.b, 51.0f, 1.0f);
        Log::SetEcho(true);
    }
    gles.Shutdown();
    testing::SharedWindow()->MakeCurrent();
}

}  // namespace
}  // namespace tp
