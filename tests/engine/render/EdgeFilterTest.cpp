// The edge filter that stands in for multisampling: a slanted edge comes out with in-between
// shades where the unfiltered frame has only stair-steps, flat colour stays exact, and the
// interface drawn after it keeps its hard edges.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "backend/sdl/render/EdgeFilter.h"
#include "backend/sdl/render/ShaderLibrary.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shapes.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "tests/engine/render/GlTestSupport.h"

namespace tp {
namespace {

// A white square turned by 30 degrees on black, under an orthographic camera 10 units high, and
// a white interface square with straight sides in the top left, drawn by a renderer of its own.
class EdgeFilterFrame : public ::testing::Test {
protected:
    void SetUp() override {
        window = testing::SharedWindow();
        if (!window) GTEST_SKIP() << "no display or GL context for the renderer";
        window->MakeCurrent();
    }

    std::shared_ptr<Texture> Draw(bool filterEdges) {
        Log::SetEcho(false);
        Engine engine;
        engine.SetScreenSize(window->Box().size);
        engine.Emplace<UiSystem>();
        GlRenderer& renderer = engine.Emplace<GlRenderer>(
            RendererOptions{.dialect = window->Dialect(), .samples = 0, .filterEdges = filterEdges});
        GameObject& cam = engine.GetWorld().CreateRoot("Main Camera");
        cam.SetTag(kMainCameraTag);
        cam.GetTransform().SetPosition({0, 0, -10});
        Camera& camera = cam.AddComponent<Camera>();
        camera.orthographic = true;
        camera.orthographicSize = 5.0f;
        camera.clearColor = glm::vec4(0, 0, 0, 1);

        GameObject& square = engine.GetWorld().CreateRoot("Square");
        square.GetTransform().SetPosition({0.0f, -2.5f, 0.0f});
        square.GetTransform().SetLocalScale({3.0f, 3.0f, 1.0f});
        square.GetTransform().Rotate({0, 0, 1}, 30.0f);
        auto& r = square.AddComponent<MeshRenderer>();
        r.mesh = MakeQuadMesh();
        auto white = std::make_shared<Material>("Unlit");
        white->SetColor(glm::vec4(1.0f));
        r.SetMaterial(white);

        GameObject& canvas = engine.GetWorld().CreateRoot("Canvas");
        canvas.AddComponent<UiCanvas>();
        canvas.AddComponent<UiRect>().Stretch();
        GameObject& panel = canvas.AddChild("Panel");
        UiRect& rect = panel.AddComponent<UiRect>();
        rect.SetAnchors({0.5f, 0.75f}, {0.5f, 0.75f});
        rect.size = {400.0f, 400.0f};
        panel.GetTransform().Rotate({0, 0, 1}, 30.0f);
        panel.AddComponent<UiImage>().color = glm::vec4(1.0f);

        for (int i = 0; i < 2; ++i) engine.Frame(1.0f / 60.0f);
        std::shared_ptr<Texture> frame = renderer.CaptureLastFrame();
        renderer.ReleaseGpu();
        Log::SetEcho(true);
        return frame;
    }

    SdlBackend* window = nullptr;
};

// Pixels of the rows [from, to) (fractions of the height, top first) that are neither near
// black nor near white: the shades that smooth a stair-step.
int InBetweenShades(const Texture& frame, float from, float to) {
    int count = 0;
    for (int row = static_cast<int>(from * frame.Height()); row < static_cast<int>(to * frame.Height()); ++row)
        for (int x = 0; x < frame.Width(); ++x) {
            const float v = frame.GetPixel(x, frame.Height() - 1 - row).g;
            count += v > 0.15f && v < 0.85f ? 1 : 0;
        }
    return count;
}

TEST_F(EdgeFilterFrame, ASlantedEdgeGetsInBetweenShadesAndFlatColourStaysExact) {
    const std::shared_ptr<Texture> plain = Draw(false);
    const std::shared_ptr<Texture> filtered = Draw(true);
    ASSERT_TRUE(plain && filtered);
    ASSERT_EQ(plain->Width(), filtered->Width());
    // The world's square in the lower half: its four edges run some 400 pixels here.
    const int stepped = InBetweenShades(*plain, 0.5f, 1.0f);
    const int smoothed = InBetweenShades(*filtered, 0.5f, 1.0f);
    EXPECT_LT(stepped, 10) << "without the filter the edge is only stair-steps";
    EXPECT_GT(smoothed, 200) << "with the filter most pixels along the edge are in between";
    // The interface's turned square in the upper half goes on after the filter: still stair-steps.
    EXPECT_LT(InBetweenShades(*filtered, 0.0f, 0.5f), 10);

    const glm::ivec2 middle(filtered->Width() / 2, filtered->Height() / 4);  // from the bottom
    EXPECT_EQ(filtered->GetPixel(middle.x, middle.y), glm::vec4(1.0f)) << "inside the square";
    EXPECT_EQ(filtered->GetPixel(2, 2), glm::vec4(0, 0, 0, 1)) << "the background";
    EXPECT_EQ(filtered->GetPixel(middle.x, 3 * filtered->Height() / 4), glm::vec4(1.0f)) << "the interface's square";
}

// The filter's program through the reference compiler, GLES 3.0 and desktop alike.
TEST(EdgeFilterProgram, ValidatesInBothDialects) {
    if (std::system("glslangValidator --version > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "glslangValidator (glslang-tools) is not installed";
    const auto dir = std::filesystem::temp_directory_path() / ("tp_edges_" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    const ProgramSource p = EdgeFilter::Program();
    for (ShaderDialect dialect : {ShaderDialect::Gles, ShaderDialect::Desktop})
        for (ShaderStage stage : {ShaderStage::Vertex, ShaderStage::Fragment}) {
            const auto file = dir / (std::string(stage == ShaderStage::Vertex ? "s.vert" : "s.frag"));
            std::ofstream(file) << ShaderLibrary::Compose(dialect, stage, p);
            const auto out = dir / "out.txt";
            const std::string cmd = "glslangValidator \"" + file.string() + "\" > \"" + out.string() + "\" 2>&1";
            const bool ok = std::system(cmd.c_str()) == 0;
            std::ifstream words(out);
            EXPECT_TRUE(ok) << (dialect == ShaderDialect::Gles ? "GLES " : "desktop ")
                            << std::string((std::istreambuf_iterator<char>(words)), std::istreambuf_iterator<char>());
        }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tp
