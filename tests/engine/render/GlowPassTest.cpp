// The halo of emissive surfaces under a real context: light spills round a glowing surface only
// when its material asks for it, in its own hue, hidden by opaque surfaces in front, leaving the
// frame opaque; frames without a glowing surface cost nothing more. Its programs in both dialects.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "backend/sdl/render/GlowPass.h"
#include "backend/sdl/render/ShaderLibrary.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shapes.h"
#include "tests/engine/render/GlTestSupport.h"

namespace tp {
namespace {

// An orthographic view of the plane z = 0, 10 units high, on a black night.
class Glow : public testing::GlFixture {
protected:
    // GTEST_SKIP in the base returns only from the base's own SetUp. Without the IsSkipped check,
    // FlatCamera would go on to use an engine that was never created.
    void SetUp() override {
        GlFixture::SetUp();
        if (IsSkipped()) return;
        camera = &FlatCamera({0, 0, 0, 1});
    }
    // The mesh is scaled to the wanted size, so {2, 2} at the origin reaches from -1 to 1 on both
    // axes. The camera stands at z = -10 looking towards positive z, so a smaller z is nearer to
    // it.
    void Quad(glm::vec2 centre, glm::vec2 size, std::shared_ptr<Material> m, float z = 0.0f) {
        GameObject& o = engine->GetWorld().CreateRoot("Quad");
        o.GetTransform().SetPosition({centre, z});
        o.GetTransform().SetLocalScale({size, 1.0f});
        auto& r = o.AddComponent<MeshRenderer>();
        r.mesh = quad;
        r.SetMaterial(std::move(m));
    }
    // A dark surface whose emission is a pure colour, with a halo of the given strength.
    static std::shared_ptr<Material> Neon(glm::vec3 glow, float halo, bool lit = true) {
        auto m = std::make_shared<Material>("Standard");
        // A black base without gloss leaves the emission as the source of the colour that the
        // tests measure.
        m->SetColor({0, 0, 0, 1});
        m->SetFloat("_Gloss", 0.0f);
        m->SetFloat("_RimPower", 64.0f);
        m->SetColor("_EmissionColor", {glow, 1.0f});
        // A zero or negative strength leaves _Halo unset on the material, instead of storing the
        // value.
        if (halo > 0.0f) m->SetFloat("_Halo", halo);
        if (lit) m->EnableKeyword("_EMISSION");
        return m;
    }
    // Reads the frame at a point of the plane z = 0, in steps of 0 to 255. In a frame 480 pixels
    // high, 10 units make 48 pixels per unit, so x = 1.25 lands 60 pixels right of the centre.
    glm::vec4 At(const Texture& frame, glm::vec2 world) const {
        const glm::vec3 s = camera->WorldToScreenPoint({world, 0.0f});
        return frame.GetPixel(static_cast<int>(s.x), static_cast<int>(s.y)) * 255.0f;
    }
    // Each call renders one more frame and captures that one, so a test can change a material
    // between calls and compare the results.
    std::shared_ptr<Texture> Draw() {
        Frames(1);
        auto frame = renderer->CaptureLastFrame();
        EXPECT_TRUE(frame);
        return frame;
    }

    // Owned by the engine's world and set in SetUp; it stays null when the test is skipped.
    Camera* camera = nullptr;
    // Built with the fixture, before SetUp makes a context current, and shared by every quad of
    // the test.
    std::shared_ptr<Mesh> quad = MakeQuadMesh();
};

// The quad's edge is at x = 1, so the samples at 1.25 and 1.8 lie 0.25 and 0.8 units outside it,
// where the black clear colour would show without a halo. The emission has no red, which is why
// green must be at least twice the red there.
TEST_F(Glow, LightSpillsRoundAGlowingSurfaceInItsHueAndFadesWithDistance) {
    Quad({0, 0}, {2, 2}, Neon({0.0f, 0.9f, 0.3f}, 1.0f));
    auto frame = Draw();
    const glm::vec4 centre = At(*frame, {0, 0});
    const glm::vec4 near = At(*frame, {1.25f, 0});   // a quarter unit off the edge
    const glm::vec4 farther = At(*frame, {1.8f, 0});
    const glm::vec4 far = At(*frame, {4.5f, 4.5f});
    EXPECT_GT(centre.g, 200.0f);
    EXPECT_GT(near.g, 25.0f) << "no halo beside the surface";
    EXPECT_GT(near.g, 2.0f * near.r) << "the halo keeps the surface's hue";
    EXPECT_GT(near.g, farther.g) << "the halo fades outwards";
    EXPECT_LT(far.g, 2.0f) << "the halo stays round its surface";
    EXPECT_EQ(near.a, 255.0f) << "the frame stays opaque under the halo";
    EXPECT_GT(renderer->LastFrameStats().glowDrawCalls, 0);
}

// One way of having no halo: either the strength is not positive or the emission keyword is off.
struct NoHaloCase {
    const char* name;
    float halo;
    bool lit;
};

class NoHalo : public Glow, public ::testing::WithParamInterface<NoHaloCase> {};

// The comparison is exact because the sampled point lies outside the quad and must keep the clear
// colour, black with alpha 255. The draw count shows that the glow work was left out, not merely
// invisible.
TEST_P(NoHalo, EmissionWithoutItsHaloOrSwitchedOffDrawsCrispAndCostsNothing) {
    Quad({0, 0}, {2, 2}, Neon({0.0f, 0.9f, 0.3f}, GetParam().halo, GetParam().lit));
    auto frame = Draw();
    EXPECT_EQ(At(*frame, {1.25f, 0}), glm::vec4(0, 0, 0, 255));
    EXPECT_EQ(renderer->LastFrameStats().glowDrawCalls, 0);
}

// The lambda turns each case's name into the test's suffix, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Materials, NoHalo,
                         ::testing::Values(NoHaloCase{"NoHaloAsked", 0.0f, true}, NoHaloCase{"EmissionOff", 1.0f, false},
                                           NoHaloCase{"NegativeHalo", -1.0f, true}),
                         [](const auto& param) { return std::string(param.param.name); });

// The neon at z = 1 is 11 units from the camera and the cover at z = -1 is 9, so the cover wins.
// Its colour must come out unchanged, 0.1 * 255 = 25.5 and 0.4 * 255 = 102; glow leaking through
// would show first in red, the neon's strongest channel.
TEST_F(Glow, AnOpaqueSurfaceInFrontHidesTheGlowBehindIt) {
    Quad({0, 0}, {2, 2}, Neon({1.0f, 0.2f, 0.6f}, 1.0f), 1.0f);
    auto cover = std::make_shared<Material>("Unlit");
    cover->SetColor({0.1f, 0.1f, 0.4f, 1.0f});
    Quad({0, 0}, {8, 8}, cover, -1.0f);
    auto frame = Draw();
    const glm::vec4 c = At(*frame, {0, 0});
    EXPECT_NEAR(c.r, 25.5f, 1.0f);
    EXPECT_NEAR(c.g, 25.5f, 1.0f);
    EXPECT_NEAR(c.b, 102.0f, 1.0f);
}

// The quad and the test share one material, and _Halo stays at 1 throughout; only the keyword
// changes. The renderer therefore has to look at the keyword anew for each frame. Exact equality
// at the end shows that nothing of the dark frame lingers in the next.
TEST_F(Glow, TheHaloFollowsTheLightAsItSwitches) {
    auto neon = Neon({0.9f, 0.8f, 0.1f}, 1.0f);
    Quad({0, 0}, {2, 2}, neon);
    const float lit = At(*Draw(), {1.25f, 0}).r;
    neon->DisableKeyword("_EMISSION");
    const float dark = At(*Draw(), {1.25f, 0}).r;
    neon->EnableKeyword("_EMISSION");
    const float again = At(*Draw(), {1.25f, 0}).r;
    EXPECT_GT(lit, 25.0f);
    EXPECT_EQ(dark, 0.0f);
    EXPECT_EQ(again, lit);
}

// On a real GLES 3.0 context, where the system offers one (Mesa does): the same halo.
TEST(GlowGles, TheHaloDrawsOnAGlesContext) {
    if (!testing::SharedWindow()) GTEST_SKIP() << "no display";
    Log::SetEcho(false);
    SdlBackend gles;
    const bool opened = gles.Init({.width = 120, .height = 200, .title = "GLES", .hidden = true, .vsync = false,
                                   .samples = 4, .preferGles = true});
    Log::SetEcho(true);
    // A context of another dialect would only repeat the desktop tests, so it skips as well.
    if (!opened || gles.Dialect() != ShaderDialect::Gles) {
        if (testing::SharedWindow()) testing::SharedWindow()->MakeCurrent();
        GTEST_SKIP() << "no GLES 3.0 context here";
    }
    {
        // Declared before the engine so that it is already there when the renderer is installed
        // and outlives the engine; its text is searched at the end for shader and GL complaints.
        LogCapture log;
        Engine engine;
        GlRenderer& renderer = gles.InstallRenderer(engine);
        GameObject& cam = engine.GetWorld().CreateRoot("Main Camera");
        cam.GetTransform().SetPosition({0, 0, -10});
        Camera& camera = cam.AddComponent<Camera>();
        camera.orthographic = true;
        camera.orthographicSize = 5.0f;
        camera.clearColor = {0, 0, 0, 1};
        auto& r = engine.GetWorld().CreateRoot("Quad").AddComponent<MeshRenderer>();
        r.mesh = MakeQuadMesh();
        r.GetTransform().SetLocalScale(2.0f);
        auto m = std::make_shared<Material>("Standard");
        m->SetColor({0, 0, 0, 1});
        m->SetColor("_EmissionColor", {0.9f, 0.2f, 0.7f, 1.0f});
        m->SetFloat("_Halo", 1.0f);
        m->EnableKeyword("_EMISSION");
        r.SetMaterial(m);
        engine.Frame(1.0f / 60.0f);
        const auto frame = renderer.CaptureLastFrame();
        ASSERT_TRUE(frame);
        // At 200 pixels for 10 units, x = 1.25 is 25 pixels right of the centre, a quarter unit
        // beyond the quad's edge at 1.
        const glm::vec3 beside = camera.WorldToScreenPoint({1.25f, 0.0f, 0.0f});
        const glm::vec4 halo = frame->GetPixel(static_cast<int>(beside.x), static_cast<int>(beside.y)) * 255.0f;
        EXPECT_GT(halo.r, 20.0f);
        // The emission is 0.9 red against 0.2 green, so a halo that keeps its hue has more red.
        EXPECT_GT(halo.r, halo.g);
        EXPECT_GT(renderer.LastFrameStats().glowDrawCalls, 0);
        // A program that fails to build or a GL error might still leave a plausible picture, so
        // the log is checked as well as the pixels.
        EXPECT_EQ(log.Text().find("does not build"), std::string::npos) << log.Text();
        EXPECT_EQ(log.Text().find("GL error"), std::string::npos) << log.Text();
        EXPECT_EQ(log.Text().find("refused"), std::string::npos) << log.Text();
    }
    gles.Shutdown();
    testing::SharedWindow()->MakeCurrent();
}

// The halo's programs through the reference compiler, GLES 3.0 and desktop alike.
TEST(GlowPrograms, ValidateInBothDialects) {
    if (std::system("glslangValidator --version > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "glslangValidator (glslang-tools) is not installed";
    // The random suffix keeps runs that happen at the same time out of each other's files.
    const auto dir = std::filesystem::temp_directory_path() / ("tp_glow_" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    const std::vector<ProgramSource> programs = GlowPass::Programs();
    ASSERT_EQ(programs.size(), 3u);
    // Three programs, two stages and two dialects give twelve runs of the validator, which reuse
    // the same file names in turn.
    for (ShaderDialect dialect : {ShaderDialect::Gles, ShaderDialect::Desktop})
        for (const ProgramSource& p : programs)
            for (ShaderStage stage : {ShaderStage::Vertex, ShaderStage::Fragment}) {
                ASSERT_FALSE((stage == ShaderStage::Vertex ? p.vertex : p.fragment).empty()) << p.name;
                // The validator takes the shader stage from the extension, .vert or .frag.
                const auto file = dir / (std::string(stage == ShaderStage::Vertex ? "s.vert" : "s.frag"));
                // The temporary stream is destroyed at the end of this statement, so the source is
                // flushed and closed before the validator reads it.
                std::ofstream(file) << ShaderLibrary::Compose(dialect, stage, p);
                const auto out = dir / "out.txt";
                const std::string cmd = "glslangValidator \"" + file.string() + "\" > \"" + out.string() + "\" 2>&1";
                std::ifstream words;
                const bool ok = std::system(cmd.c_str()) == 0;
                // Opened only after the command has run, since the command creates out.txt; its
                // text becomes the failure message.
                words.open(out);
                EXPECT_TRUE(ok) << p.name << (dialect == ShaderDialect::Gles ? " GLES " : " desktop ")
                                << std::string((std::istreambuf_iterator<char>(words)), std::istreambuf_iterator<char>());
            }
    // With an error_code, a failed removal does not throw, so leftover files cannot fail the test.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace
}  // namespace tp
