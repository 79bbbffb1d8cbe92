// The showcase scene as the renderer's visual regression: the frame it draws, looked at where
// its parts stand.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <set>

#include "backend/sdl/ShowcaseScene.h"
#include "engine/assets/Png.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ProjectionLooks.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiRect.h"
#include "tests/engine/render/AllocationCounter.h"
#include "tests/engine/render/GlTestSupport.h"

namespace tp {
namespace {

// Loads the showcase scene, draws three frames and captures the last one; most tests then turn
// world positions or interface rects into screen pixels and judge the colours there on a 0 to 255
// scale. The captured frame is a snapshot, so a test that changes the scene has to draw and
// capture again before it reads pixels. Two tests leave the colours alone and look at the size of
// the saved picture and at allocations while drawing.
class Showcase : public testing::GlFixture {
protected:
    void SetUp() override {
        GlFixture::SetUp();
        // A skip in the base SetUp returns only from that function, so without this check the code
        // below would run with no GL set up.
        if (IsSkipped()) return;
        RegisterShowcaseScene(engine->GetScenes());
        ASSERT_TRUE(engine->GetScenes().Load("showcase"));
        Frames(3);
        frame = renderer->CaptureLastFrame();
        ASSERT_TRUE(frame);
    }
    GameObject* Find(const std::string& path) const { return engine->GetWorld().Find(path); }
    glm::vec2 ScreenOf(glm::vec3 world) const { return glm::vec2(Camera::Main()->WorldToScreenPoint(world)); }
    // The coordinates are cut to whole pixels, not rounded, and the channels are scaled from 0..1
    // to 0..255 so that thresholds read as byte values.
    glm::vec4 At(glm::vec2 screen) const {
        return frame->GetPixel(static_cast<int>(screen.x), static_cast<int>(screen.y)) * 255.0f;
    }
    static float Luma(glm::vec4 c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }
    // Mean luma of a 5 x 5 patch.
    float PatchLuma(glm::vec2 centre) const {
        float sum = 0.0f;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) sum += Luma(At(centre + glm::vec2(dx, dy)));
        return sum / 25.0f;
    }
    // Pixels inside an interface rect whose colour passes a test.
    template <class F> int CountIn(const std::string& path, F&& test) const {
        // The loops rely on the corner order: corner 0 has the low x and y, corner 1 the high y
        // and corner 3 the high x. The upper edges are left out, so rects that touch share no
        // pixel.
        const auto corners = Find(path)->GetComponent<UiRect>()->ScreenCorners();
        int count = 0;
        for (int y = static_cast<int>(corners[0].y); y < static_cast<int>(corners[1].y); ++y)
            for (int x = static_cast<int>(corners[0].x); x < static_cast<int>(corners[3].x); ++x)
                count += test(At({x, y})) ? 1 : 0;
        return count;
    }

    std::shared_ptr<Texture> frame;
};

TEST_F(Showcase, FrameIsFullOfColourNotBlank) {
    std::set<uint32_t> colours;
    int notClear = 0;
    const auto& px = frame->Pixels();
    const glm::vec4 clear = Camera::Main()->clearColor * 255.0f;
    for (size_t i = 0; i < px.size(); i += 4) {
        // Red, green and blue are packed into one 24-bit key; alpha is left out, so pixels that
        // differ only in alpha count as one colour.
        colours.insert(static_cast<uint32_t>(px[i]) << 16 | static_cast<uint32_t>(px[i + 1]) << 8 | px[i + 2]);
        // The three channel differences are summed, so a pixel may be off by 2 in each channel and
        // still count as the clear colour.
        notClear += std::abs(px[i] - clear.r) + std::abs(px[i + 1] - clear.g) + std::abs(px[i + 2] - clear.b) > 6;
    }
    EXPECT_GT(colours.size(), 2000u);
    // At least two fifths of the pixels must show something: a 270 x 480 frame has 129600 pixels,
    // so more than 51840.
    EXPECT_GT(notClear, static_cast<int>(px.size() / 4) * 2 / 5);
    EXPECT_GT(renderer->LastFrameStats().drawCalls, 10);
    EXPECT_GT(renderer->LastFrameStats().uiDrawCalls, 0);
    EXPECT_GT(renderer->LastFrameStats().particles, 0);
}

TEST_F(Showcase, WritesTheRegressionPictureAtTheWindowsSize) {
    // A destructor sets the size back because a failing ASSERT returns from the test early.
    struct Restore {
        SdlBackend* w;
        ~Restore() { w->SetWindowSize(270, 480); }
    } restore{window};
    window->SetWindowSize(540, 960);
    // The frames drawn in SetUp have the old size, so new ones are needed before saving.
    Frames(2);
    const std::string path = std::string(TP_BINARY_DIR) + "/showcase.png";
    ASSERT_TRUE(renderer->SavePng(path));
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto picture = DecodePng(bytes);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width(), 540);
    EXPECT_EQ(picture->Height(), 960);
}

TEST_F(Showcase, BubblePushedToHundredIsLitAsADimpleNotADome) {
    // Light comes from the top left: a raised dome is bright at its top left and dark at its
    // bottom right; pushed through it is a bowl, lit the other way round.
    const float r = 0.36f * 0.55f;
    // The samples lie 0.198 from the centre along each axis. Top left minus bottom right is
    // positive for a dome and negative for a bowl, and taking a difference cancels much of the
    // bubble's own colour.
    auto shading = [&](int i) {
        const glm::vec3 c = Find("Showcase/Slab/Bubble" + std::to_string(i))->GetTransform().Position();
        return PatchLuma(ScreenOf(c + glm::vec3(-r, r, 0))) - PatchLuma(ScreenOf(c + glm::vec3(r, -r, 0)));
    };
    EXPECT_GT(shading(0), 25.0f);
    EXPECT_GT(shading(1), 10.0f);
    EXPECT_LT(shading(4), -10.0f);
    // The colours stay the bubbles' own: red first, blue last.
    const glm::vec4 red = At(ScreenOf(Find("Showcase/Slab/Bubble0")->GetTransform().Position()));
    const glm::vec4 blue = At(ScreenOf(Find("Showcase/Slab/Bubble4")->GetTransform().Position()));
    EXPECT_GT(red.r, red.b + 60.0f);
    EXPECT_GT(blue.b, blue.r + 60.0f);
}

TEST_F(Showcase, EveryProjectionLookDrawsItsOwnPattern) {
    // Sixteen samples across each swatch; no two swatches look alike.
    std::vector<std::vector<float>> signatures;
    // Signatures are stored in the order of kProjectionLooks, so an index into one names the look
    // in the other when a pair fails.
    for (const ProjectionLook& look : kProjectionLooks) {
        const glm::vec3 c = Find("Showcase/Swatches/" + std::string(look.name))->GetTransform().Position();
        std::vector<float> s;
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 4; ++i) {
                // The offsets run -0.24, -0.08, 0.08, 0.24 both ways. Sixteen points of three
                // channels give 48 numbers for each look.
                const glm::vec4 p = At(ScreenOf(c + glm::vec3(-0.24f + 0.16f * i, -0.24f + 0.16f * j, -0.09f)));
                s.insert(s.end(), {p.r, p.g, p.b});
            }
        signatures.push_back(std::move(s));
    }
    for (size_t a = 0; a < signatures.size(); ++a)
        for (size_t b = a + 1; b < signatures.size(); ++b) {
            // The mean difference per channel must be over 8, so the 48 differences of a pair have
            // to add up to more than 384.
            float d = 0.0f;
            for (size_t k = 0; k < signatures[a].size(); ++k) d += std::abs(signatures[a][k] - signatures[b][k]);
            EXPECT_GT(d / static_cast<float>(signatures[a].size()), 8.0f)
                << kProjectionLooks[a].name << " and " << kProjectionLooks[b].name << " look alike";
        }
}

TEST_F(Showcase, InterfaceTextIsDrawnInsideItsRect) {
    // Each class of pixel has its own bounds: near white for the letters, dark with little green
    // and blue for the outline, and within 3 of one fixed red for the banner.
    const int white = CountIn("Canvas/Banner/Title", [](glm::vec4 c) { return c.r > 235 && c.g > 235 && c.b > 235; });
    const int outline = CountIn("Canvas/Banner/Title", [](glm::vec4 c) { return c.r < 110 && c.g < 40 && c.b < 40; });
    const int banner = CountIn("Canvas/Banner/Title", [](glm::vec4 c) {
        return std::abs(c.r - 229.0f) < 3 && std::abs(c.g - 57.0f) < 3 && std::abs(c.b - 53.0f) < 3;
    });
    EXPECT_GT(white, 150);
    EXPECT_GT(outline, 40);
    EXPECT_GT(banner, white);  // letters on the banner, not a filled block
    // The button's label sits in the faded panel: white over red, both at the panel's opacity.
    const int label = CountIn("Canvas/Panel/PlayBtn/Label", [](glm::vec4 c) { return c.g > 140 && c.b > 140; });
    EXPECT_GT(label, 30);
}

TEST_F(Showcase, FilledBarShowsItsAmountOfGold) {
    const auto corners = Find("Canvas/Panel/Bar")->GetComponent<UiRect>()->ScreenCorners();
    const float y = (corners[0].y + corners[1].y) * 0.5f;
    // Gold has red and green well above blue. Probes at 0.6 and 0.7 of the width put the end of
    // the fill between them.
    auto goldAt = [&](float fraction) {
        const glm::vec4 c = At({corners[0].x + (corners[3].x - corners[0].x) * fraction, y});
        return c.r > c.b + 40.0f && c.g > c.b + 20.0f;
    };
    EXPECT_TRUE(goldAt(0.3f));
    EXPECT_TRUE(goldAt(0.6f));
    EXPECT_FALSE(goldAt(0.7f));
    EXPECT_FALSE(goldAt(0.9f));
}

TEST_F(Showcase, SteadyFrameDrawsWithoutAllocating) {
    // Extra frames let buffers that grow on first use reach their size before counting starts.
    Frames(3);
    const size_t before = testing::Allocations().load();
    // The renderer is called directly, so allocations made by the rest of a frame step stay out of
    // the count.
    renderer->RenderFrame();
    renderer->RenderFrame();
    EXPECT_EQ(testing::Allocations().load() - before, 0u);
    // Zero allocations would prove nothing if the frames had drawn nothing.
    EXPECT_GT(renderer->LastFrameStats().drawCalls, 10);
}

TEST_F(Showcase, PanelOpacityBlendsItOverTheView) {
    GameObject* panel = Find("Canvas/Panel");
    const UiRect* rect = panel->GetComponent<UiRect>();
    // The expected value below mixes only the panel and clear colours, so this point must lie
    // where no child of the panel and no scene object is drawn.
    const glm::vec2 point = rect->LocalToScreen({rect->LocalMin().x + 50.0f, 0.5f * (rect->LocalMin().y + rect->LocalMax().y)});
    const glm::vec4 clear = Camera::Main()->clearColor * 255.0f;
    const glm::vec4 cream = kShowcasePanelColor * 255.0f;
    for (float alpha : {kShowcasePanelAlpha, 1.0f, 0.25f, 0.0f}) {
        panel->GetComponent<UiGroup>()->alpha = alpha;
        Frames(1);
        frame = renderer->CaptureLastFrame();
        // Plain linear blending is expected: with a clear channel of 100 and a panel channel of
        // 200, an alpha of 0.25 gives 125. Alpha 0 must leave the clear colour and alpha 1 the
        // panel's own.
        const glm::vec4 got = At(point);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(got[k], clear[k] + (cream[k] - clear[k]) * alpha, 3.0f) << "alpha " << alpha << " channel " << k;
    }
}

}  // namespace
}  // namespace tp
