// Interface masks: a picture that writes the stencil, and the inverted mask that draws only
// where no mask drew.
#include <gtest/gtest.h>

#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "game/popping/CutoffMask.h"
#include "tests/engine/render/GlTestSupport.h"

namespace tp {
namespace {

// Puts coloured images on a full-screen canvas over a blue clear colour and reads single pixels to
// see which image won. One image writes a reference value into the stencil and a later one is
// tested against it, so the mask has to be added, and drawn, before the image it cuts. Colours are
// chosen so that one channel tells the possible results apart.
class UiStencil : public testing::GlFixture {
protected:
    void SetUp() override {
        GlFixture::SetUp();
        if (IsSkipped()) return;
        GameObject& cam = engine->GetWorld().CreateRoot("Camera");
        cam.AddComponent<Camera>().clearColor = {0, 0, 1, 1};
        canvas = &engine->GetWorld().CreateRoot("Canvas");
        canvas->AddComponent<UiCanvas>();
        canvas->AddComponent<UiRect>().Stretch();
    }
    UiImage& Image(const char* name, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec4 color) {
        GameObject& o = canvas->AddChild(name);
        UiRect& r = o.AddComponent<UiRect>();
        r.SetAnchors(anchorMin, anchorMax);
        // With zero size the rect covers just the span between its anchors: {0, 0} to {0.5, 1} is
        // the left half of the canvas.
        r.size = {0, 0};
        UiImage& image = o.AddComponent<UiImage>();
        image.color = color;
        return image;
    }
    glm::vec4 Pixel(const Texture& frame, float fx, float fy) const {
        // The point is given in fractions of the frame, so the tests don't depend on the window's
        // size. A larger fy is higher up, as with the anchors.
        return frame.GetPixel(static_cast<int>(fx * static_cast<float>(frame.Width())),
                              static_cast<int>(fy * static_cast<float>(frame.Height()))) * 255.0f;
    }
    GameObject* canvas = nullptr;
};

TEST_F(UiStencil, CutoffMaskDrawsOnlyWhereNoMaskDrew) {
    UiImage& mask = Image("Mask", {0, 0}, {0.5f, 1}, {1, 1, 1, 1});  // the left half, white
    mask.stencil = StencilState{.compare = StencilCompare::Always, .reference = CutoffMask::kMaskReference, .write = true};
    UiImage& cover = Image("Cover", {0, 0}, {1, 1}, {1, 0, 0, 1});  // the whole screen, red
    cover.Owner().AddComponent<CutoffMask>();
    Frames(2);
    auto frame = renderer->CaptureLastFrame();
    ASSERT_TRUE(frame);
    const glm::vec4 left = Pixel(*frame, 0.25f, 0.5f);
    const glm::vec4 right = Pixel(*frame, 0.75f, 0.5f);
    // Green is the channel to check: white and red both have full red, but only white has green.
    EXPECT_NEAR(left.g, 255.0f, 2.0f) << "the mask shows, the cover is cut away there";
    EXPECT_NEAR(right.r, 255.0f, 2.0f);
    EXPECT_NEAR(right.g, 0.0f, 2.0f) << "the cover draws where no mask is";

    // Without its cutoff the cover hides the mask again.
    cover.Owner().GetComponent<CutoffMask>()->SetEnabled(false);
    Frames(1);
    frame = renderer->CaptureLastFrame();
    EXPECT_NEAR(Pixel(*frame, 0.25f, 0.5f).g, 0.0f, 2.0f);
}

TEST_F(UiStencil, EqualCompareDrawsOnlyInsideTheMaskAndTheStencilStartsClearEachFrame) {
    UiImage& mask = Image("Mask", {0, 0.5f}, {1, 1}, {0, 1, 0, 1});  // the top half, green
    mask.stencil = StencilState{.compare = StencilCompare::Always, .reference = 1, .write = true};
    UiImage& inside = Image("Inside", {0, 0}, {1, 1}, {1, 1, 0, 1});  // yellow, only inside
    // Compares without writing, so drawing this image leaves the mask's values as they were.
    inside.stencil = StencilState{.compare = StencilCompare::Equal, .reference = 1, .write = false};
    Frames(1);
    // The first frame wrote 1 over the top half. Were it still there, the yellow image would pass
    // its test and the blue read below would be 0.
    mask.Owner().SetActive(false);  // no mask this frame: nothing of the last frame's stencil is left
    Frames(1);
    auto frame = renderer->CaptureLastFrame();
    ASSERT_TRUE(frame);
    EXPECT_NEAR(Pixel(*frame, 0.5f, 0.75f).b, 255.0f, 2.0f) << "the camera's clear colour, nothing drawn";
    mask.Owner().SetActive(true);
    Frames(1);
    frame = renderer->CaptureLastFrame();
    const glm::vec4 top = Pixel(*frame, 0.5f, 0.75f);
    const glm::vec4 bottom = Pixel(*frame, 0.5f, 0.25f);
    // Full red shows that yellow was drawn over the mask, as the green mask alone has none.
    EXPECT_NEAR(top.r, 255.0f, 2.0f);
    EXPECT_NEAR(top.g, 255.0f, 2.0f);
    EXPECT_NEAR(bottom.b, 255.0f, 2.0f) << "outside the mask the yellow picture draws nothing";
}

}  // namespace
}  // namespace tp
