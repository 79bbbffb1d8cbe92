// The GL renderer under a real context (Xvfb and llvmpipe in CI): what lands in the frame for
// materials, blend shapes, stencil, cameras, transparency, particles, lines, 3D text, batching,
// and the capture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "engine/assets/Png.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shapes.h"
#include "engine/render/Text3D.h"
#include "tests/engine/render/GlTestSupport.h"

namespace tp {
namespace {

using testing::GlFixture;

// An orthographic view of the plane z = 0: 10 units high, centred on the origin.
class Render : public GlFixture {
protected:
    // A skip in the base SetUp only leaves that function, so it has to be asked for here before
    // the camera is made.
    void SetUp() override {
        GlFixture::SetUp();
        if (IsSkipped()) return;
        camera = &FlatCamera(kClear);
    }

    // The quads share one mesh and differ in scale, so drawing many of them needs only one mesh
    // upload. A smaller z is nearer to the camera.
    GameObject& Quad(const std::string& name, glm::vec2 centre, glm::vec2 size, std::shared_ptr<Material> m,
                     float z = 0.0f) {
        GameObject& o = engine->GetWorld().CreateRoot(name);
        o.GetTransform().SetPosition({centre, z});
        o.GetTransform().SetLocalScale({size, 1.0f});
        auto& r = o.AddComponent<MeshRenderer>();
        r.mesh = quad;
        r.SetMaterial(std::move(m));
        return o;
    }
    // Unlit makes the expected pixel computable: it is the colour times 255, with no light to
    // account for.
    static std::shared_ptr<Material> Flat(glm::vec4 color, int queue = kOpaqueQueue) {
        auto m = std::make_shared<Material>("Unlit");
        m->SetColor(color);
        m->queue = queue;
        return m;
    }
    // The frame's pixel at a world point of the plane z = 0, in 0..255.
    glm::vec4 At(const Texture& frame, glm::vec2 world) const {
        // The world point goes through the same camera that drew the frame, so tests need not know
        // the window's size. GetPixel answers in 0..1, hence the factor.
        const glm::vec3 s = camera->WorldToScreenPoint({world, 0.0f});
        return frame.GetPixel(static_cast<int>(s.x), static_cast<int>(s.y)) * 255.0f;
    }
    // Draws exactly one frame and reads it back. The check is an EXPECT because an ASSERT cannot
    // be used in a function that returns a value, so a null frame still reaches the caller.
    std::shared_ptr<Texture> Draw() {
        Frames(1);
        auto frame = renderer->CaptureLastFrame();
        EXPECT_TRUE(frame);
        return frame;
    }

    // Opaque blue without red or green, which lets many tests tell an object from the background
    // by its red channel.
    static constexpr glm::vec4 kClear{0.0f, 0.0f, 1.0f, 1.0f};
    // Refers to a camera that the fixture's helper made; it is null until SetUp has run, and stays
    // null if the test is skipped.
    Camera* camera = nullptr;
    std::shared_ptr<Mesh> quad = MakeQuadMesh();
};

// The tolerance is in steps of 0..255, and 0 asks for the exact value.
void ExpectColor(glm::vec4 got, glm::vec4 want255, float tolerance, const std::string& what) {
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(got[k], want255[k], tolerance) << what << " channel " << k;
}

TEST_F(Render, EveryProgramBuildsForThisGl) {
    std::string failures;
    EXPECT_TRUE(renderer->BuildAllPrograms(failures)) << failures;
}

TEST_F(Render, CaptureIsTheViewportTopRowFirst) {
    // The view reaches from -5 to 5, so a band 2 high centred at 4 touches its top edge, and its
    // width of 20 covers the corner read below.
    Quad("Top", {0.0f, 4.0f}, {20.0f, 2.0f}, Flat({1, 0, 0, 1}));
    auto frame = Draw();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->Width(), static_cast<int>(Screen().x));
    EXPECT_EQ(frame->Height(), static_cast<int>(Screen().y));
    // Row 0 of the stored pixels is the top of the screen, where the red band is.
    const auto& px = frame->Pixels();
    // Bytes 0 and 2 are red and blue of the very first pixel.
    EXPECT_EQ(px[0], 255);
    EXPECT_EQ(px[2], 0);
    // Skips all rows but the last, at four bytes a pixel, to reach the last row's first pixel.
    const size_t lastRow = static_cast<size_t>(frame->Height() - 1) * static_cast<size_t>(frame->Width()) * 4u;
    EXPECT_EQ(px[lastRow], 0);
    EXPECT_EQ(px[lastRow + 2], 255);
}

TEST_F(Render, UnlitColourAndMainPictureLandExactly) {
    Quad("Plain", {-1.5f, 0.0f}, {2.5f, 2.5f}, Flat({0.2f, 0.4f, 0.6f, 1.0f}));
    // A picture: top half white, bottom half black, tinted by the colour.
    std::vector<uint8_t> px(4 * 4 * 4, 255);
    // A row of four pixels is 16 bytes, so byte 32 starts the third row. Alpha is left at 255.
    for (size_t i = 32; i < px.size(); i += 4) px[i] = px[i + 1] = px[i + 2] = 0;
    auto pictured = Flat({1.0f, 0.5f, 1.0f, 1.0f});
    pictured->SetMainTexture(std::make_shared<Texture>(4, 4, std::move(px)));
    Quad("Pictured", {1.5f, 0.0f}, {2.5f, 2.5f}, pictured);
    auto frame = Draw();
    // 0.2, 0.4 and 0.6 times 255 are 51, 102 and 153.
    ExpectColor(At(*frame, {-1.5f, 0.0f}), {51, 102, 153, 255}, 1.0f, "unlit");
    // The samples lie well away from the edge between white and black, where filtering could mix
    // the two. Half of 255 is 127.5, hence the slightly wider tolerance.
    ExpectColor(At(*frame, {1.5f, 0.8f}), {255, 128, 255, 255}, 1.5f, "picture top");
    ExpectColor(At(*frame, {1.5f, -0.8f}), {0, 0, 0, 255}, 1.0f, "picture bottom");
    ExpectColor(At(*frame, {0.0f, 4.0f}), kClear * 255.0f, 0.0f, "clear");
}

TEST_F(Render, EmissionShinesOnlyWithItsKeyword) {
    auto glowing = std::make_shared<Material>("Standard");
    glowing->SetColor({0, 0, 0, 1});
    // Black without gloss leaves as little reflected light as possible, so what is seen comes from
    // the emission.
    glowing->SetFloat("_Gloss", 0.0f);
    glowing->SetColor("_EmissionColor", {0.0f, 0.8f, 0.0f, 1.0f});
    // Copied before the keyword is set: both materials carry the same emission colour, and only
    // the keyword differs.
    auto dark = glowing->Copy();
    glowing->EnableKeyword("_EMISSION");
    Quad("Glow", {-1.5f, 0.0f}, {2.0f, 2.0f}, glowing);
    Quad("Dark", {1.5f, 0.0f}, {2.0f, 2.0f}, dark);
    auto frame = Draw();
    const glm::vec4 g = At(*frame, {-1.5f, 0.0f}), d = At(*frame, {1.5f, 0.0f});
    // 0.8 times 255 is 204.
    EXPECT_NEAR(g.g, 204.0f, 3.0f);
    EXPECT_LT(g.r, 20.0f);
    EXPECT_LT(d.g, 20.0f);
}

// A sticker on a bubble: where the picture is clear the bubble looks as it does without one, lit
// and in its own colour; where the picture is solid the picture shows, lit the same way.
TEST_F(Render, AStickerLiesOnTheSurfaceAndItsClearPartsShowTheSurface) {
    const glm::vec4 red{0.85f, 0.1f, 0.1f, 1.0f};
    auto plain = std::make_shared<Material>("Standard");
    plain->SetColor(red);
    std::vector<uint8_t> px(4 * 4 * 4, 0);  // left half clear, right half solid green
    for (size_t y = 0; y < 4; ++y)
        for (size_t x = 2; x < 4; ++x) {
            // Pixel offset is row times width plus column, times four bytes; bytes 1 and 3 are
            // green and alpha.
            uint8_t* t = &px[(y * 4 + x) * 4];
            t[1] = 255;
            t[3] = 255;
        }
    auto stickered = std::make_shared<Material>("Sticker");
    stickered->SetColor(red);
    stickered->SetMainTexture(std::make_shared<Texture>(4, 4, std::move(px)));
    // The lit green is not calculated but drawn beside the sticker, as the measure for its solid
    // half.
    auto green = std::make_shared<Material>("Standard");
    green->SetColor({0, 1, 0, 1});
    Quad("Plain", {-3.0f, 0.0f}, {2.5f, 2.5f}, plain);
    Quad("Stickered", {0.0f, 0.0f}, {2.5f, 2.5f}, stickered);
    Quad("Green", {3.0f, 0.0f}, {2.5f, 2.5f}, green);
    auto frame = Draw();
    // Both references are read at the same offset from their quad's centre as the sticker: half a
    // unit left for the clear part, half a unit right for the solid one.
    const glm::vec4 bare = At(*frame, {-3.5f, 0.0f});
    // If the light failed, everything would be near black and the comparisons below would agree
    // for the wrong reason.
    ASSERT_GT(bare.r, 100.0f) << "the lit red itself";
    ExpectColor(At(*frame, {-0.5f, 0.0f}), bare, 3.0f, "the clear part shows the lit surface");
    ExpectColor(At(*frame, {0.5f, 0.0f}), At(*frame, {3.5f, 0.0f}), 3.0f, "the solid part is the lit picture");
}

TEST_F(Render, TransparentWorkIsSortedBackToFront) {
    // Added near first; drawn correctly the far blue goes down before the near red.
    Quad("Near", {0, 0}, {3, 3}, Flat({1, 0, 0, 0.5f}, kTransparentQueue), -1.0f);
    Quad("Far", {0.5f, 0}, {3, 3}, Flat({0, 1, 0, 0.5f}, kTransparentQueue), 1.0f);
    auto frame = Draw();
    // Background blue, then green at half, then red at half.
    const glm::vec4 expected{127.5f, 63.75f, 63.75f, 255.0f};
    // x = 0.2 is inside both quads, which reach from -1.5 to 1.5 and from -1 to 2.
    ExpectColor(At(*frame, {0.2f, 0.0f}), expected, 2.0f, "overlap");
}

struct StencilCase {
    StencilCompare compare;
    glm::vec4 insideMask;   // where the mask wrote
    glm::vec4 outsideMask;
};

// The fixture is already a Test through Render, so only the parameter interface is added.
class StencilRender : public Render, public ::testing::WithParamInterface<StencilCase> {};

TEST_P(StencilRender, InvertedMaskDrawsOnlyWhereNoMaskWrote) {
    auto mask = Flat({1, 0, 0, 1});
    // The mask passes everywhere and writes 1. The second quad tests against the same 1 but does
    // not write.
    mask->stencil = {StencilCompare::Always, 1, true};
    Quad("Mask", {-1.5f, 0.0f}, {2.0f, 8.0f}, mask);
    // The mask must be drawn first, since the second quad's test reads what is already in the
    // stencil buffer.
    auto cut = Flat({0, 1, 0, 1}, 2001);
    cut->stencil = {GetParam().compare, 1, false};
    // It stands nearer than the mask, so depth cannot hide it there and the stencil alone decides.
    Quad("Cutoff", {0.0f, 0.0f}, {10.0f, 6.0f}, cut, -1.0f);
    auto frame = Draw();
    ExpectColor(At(*frame, {-1.5f, 0.0f}), GetParam().insideMask, 0.0f, "inside the mask");
    ExpectColor(At(*frame, {1.5f, 0.0f}), GetParam().outsideMask, 0.0f, "outside the mask");
}

// NotEqual keeps the red mask inside and draws green outside. Equal is the reverse, with the blue
// background left outside. Disabled draws green in both places.
INSTANTIATE_TEST_SUITE_P(Compares, StencilRender,
                         ::testing::Values(StencilCase{StencilCompare::NotEqual, {255, 0, 0, 255}, {0, 255, 0, 255}},
                                           StencilCase{StencilCompare::Equal, {0, 255, 0, 255}, {0, 0, 255, 255}},
                                           StencilCase{StencilCompare::Disabled, {0, 255, 0, 255}, {0, 255, 0, 255}}));

struct CullingCase {
    uint32_t overlayMask;
    glm::vec4 right;   // where the layer-5 quad stands
};

class CameraLayers : public Render, public ::testing::WithParamInterface<CullingCase> {};

TEST_P(CameraLayers, DepthOnlyCameraDrawsItsLayersOverTheFirst) {
    // All layers but 5, so the green quad can come only from the second camera.
    camera->cullingMask = ~(1u << 5);
    GameObject& overlayObject = engine->GetWorld().CreateRoot("Overlay Camera");
    overlayObject.GetTransform().SetPosition({0, 0, -10});
    auto& overlay = overlayObject.AddComponent<Camera>();
    overlay.orthographic = true;
    overlay.orthographicSize = 5.0f;
    overlay.depth = 1;
    // Clearing colour as well would wipe out the red quad that the first camera drew.
    overlay.clearDepthOnly = true;
    overlay.cullingMask = GetParam().overlayMask;
    Quad("Red", {-1.5f, 0.0f}, {2, 2}, Flat({1, 0, 0, 1}));
    Quad("Green", {1.5f, 0.0f}, {2, 2}, Flat({0, 1, 0, 1})).SetLayer(5);
    auto frame = Draw();
    ExpectColor(At(*frame, {-1.5f, 0.0f}), {255, 0, 0, 255}, 0.0f, "first camera's layer");
    ExpectColor(At(*frame, {1.5f, 0.0f}), GetParam().right, 0.0f, "overlay's layer");
    // The second camera counts even when its mask of 0 gives it nothing to draw.
    EXPECT_EQ(renderer->LastFrameStats().cameras, 2);
}

// With a mask of 0 neither camera draws layer 5, and the background stays visible on the right.
INSTANTIATE_TEST_SUITE_P(Masks, CameraLayers,
                         ::testing::Values(CullingCase{1u << 5, {0, 255, 0, 255}}, CullingCase{0u, {0, 0, 255, 255}}));

TEST_F(Render, BlendShapeWeightMovesTheSurfaceOnTheGpu) {
    // Seen from the side, a dome pushed to 100 lies behind its base instead of in front.
    camera->GetTransform().SetPosition({-10, 0, 0});
    camera->GetTransform().LookAt({0, 0, 0});
    auto dome = MakeDomeMesh(2.0f, 2.0f, 12, 32);
    GameObject& o = engine->GetWorld().CreateRoot("Dome");
    auto& r = o.AddComponent<MeshRenderer>();
    r.mesh = dome;
    r.SetMaterial(Flat({1, 1, 1, 1}));
    // From the side, parts of the dome turn their back to the camera, and they must be drawn for
    // the samples to hit.
    r.materials[0]->doubleSided = true;
    // The camera's right is world -z here: the raised dome (z < 0) is on the screen's right.
    auto frame = Draw();
    // Both points lie on the dome's axis, 1.2 deep in a height of 2, one on each side of the base.
    // The camera stays put, so they serve both frames.
    const glm::vec3 front = camera->WorldToScreenPoint({0, 0, -1.2f}), back = camera->WorldToScreenPoint({0, 0, 1.2f});
    // White has full red and the blue background none, so this channel alone tells surface from
    // background.
    EXPECT_EQ(frame->GetPixel(static_cast<int>(front.x), static_cast<int>(front.y)).r, 1.0f);
    EXPECT_EQ(frame->GetPixel(static_cast<int>(back.x), static_cast<int>(back.y)).r, 0.0f);
    // 100 is the full push, which mirrors the dome to positive z and makes the two samples trade
    // places.
    r.SetBlendShapeWeight(0, 100.0f);
    frame = Draw();
    EXPECT_EQ(frame->GetPixel(static_cast<int>(front.x), static_cast<int>(front.y)).r, 0.0f);
    EXPECT_EQ(frame->GetPixel(static_cast<int>(back.x), static_cast<int>(back.y)).r, 1.0f);
}

TEST_F(Render, ManyCopiesOfOneMeshAndMaterialAreOneInstancedDraw) {
    auto dome = MakeDomeMesh(0.1f, 0.06f, 6, 16);
    auto shared = std::make_shared<Material>("Standard");
    auto other = std::make_shared<Material>("Standard");
    other->SetColor({1, 0, 0, 1});
    for (int i = 0; i < 1000; ++i) {
        GameObject& o = engine->GetWorld().CreateRoot("Bubble");
        // Rows of 25 at a spacing of 0.2, 40 rows in all.
        o.GetTransform().SetPosition({static_cast<float>(i % 25) * 0.2f - 2.5f, static_cast<float>(i / 25) * 0.2f - 4.0f, 0});
        auto& r = o.AddComponent<MeshRenderer>();
        r.mesh = dome;
        // 600 objects use one material and 400 the other. Both have the same shader, so it is the
        // material that parts them into two draws.
        r.SetMaterial(i < 600 ? shared : other);
        // Weights run from 0 to 100, so instances of one draw have different shapes; a weight must
        // not split the batch.
        r.SetBlendShapeWeight(0, static_cast<float>(i % 101));
    }
    Frames(1);
    const RenderStats& s = renderer->LastFrameStats();
    EXPECT_EQ(s.meshInstances, 1000);
    EXPECT_EQ(s.drawCalls, 2);
    EXPECT_EQ(s.triangles, 1000 * static_cast<int>(dome->submeshes[0].size() / 3));
}

TEST_F(Render, NothingUploadsAgainUnlessItChanged) {
    auto picture = std::make_shared<Texture>(2, 2, std::vector<uint8_t>(16, 200));
    auto m = Flat({1, 1, 1, 1});
    m->SetMainTexture(picture);
    GameObject& o = Quad("Q", {0, 0}, {2, 2}, m);
    Frames(1);
    // A copy to compare later frames with. The upload counts are running totals: three idle frames
    // leave them equal instead of bringing them back to zero.
    const RenderStats first = renderer->LastFrameStats();
    Frames(3);
    EXPECT_EQ(renderer->LastFrameStats().meshUploads, first.meshUploads);
    EXPECT_EQ(renderer->LastFrameStats().textureUploads, first.textureUploads);

    // The mesh is changed by an explicit mark, while for the texture taking the writable pixels is
    // enough. Each must cost exactly one upload.
    o.GetComponent<MeshRenderer>()->mesh->MarkChanged();
    picture->MutablePixels()[0] = 10;
    Frames(1);
    EXPECT_EQ(renderer->LastFrameStats().meshUploads, first.meshUploads + 1);
    EXPECT_EQ(renderer->LastFrameStats().textureUploads, first.textureUploads + 1);
}

TEST_F(Render, UnknownShaderIsDrawnAsStandardWithOneLogLine) {
    // Has to exist before the first frame, which is when the unknown name is met.
    LogCapture log;
    auto m = std::make_shared<Material>("Toon/Outline");
    m->SetColor({1, 1, 1, 1});
    Quad("Odd", {0, 0}, {3, 3}, m);
    auto frame = Draw();
    Frames(2);
    // Three frames have been drawn by now, so the warning is given once and not once a frame.
    EXPECT_EQ(log.Count("Toon/Outline"), 1);
    EXPECT_GT(At(*frame, {0, 0}).r, 100.0f);  // lit white, not the background
}

TEST_F(Render, MirroredObjectsStillShowTheirFront) {
    GameObject& o = Quad("Mirrored", {0, 0}, {2, 2}, Flat({1, 1, 0, 1}));
    // A negative scale on one axis reverses the triangles' winding on screen. The material is
    // single-sided, so the quad would be culled if the renderer took no account of the mirroring.
    o.GetTransform().SetLocalScale({-2.0f, 2.0f, 1.0f});
    auto frame = Draw();
    ExpectColor(At(*frame, {0, 0}), {255, 255, 0, 255}, 0.0f, "mirrored quad");
}

TEST_F(Render, ParticlesAndLinesAreDrawn) {
    GameObject& burst = engine->GetWorld().CreateRoot("Burst");
    burst.GetTransform().SetPosition({-1.5f, 2.0f, 0});
    auto& ps = burst.AddComponent<ParticleSystem>();
    // Without speed, gravity or radius the twelve particles stay on the object's position, so the
    // sampled pixel is their centre.
    ps.startSpeed = 0.0f;
    ps.startSpeedSpread = 0.0f;
    ps.gravity = glm::vec3(0.0f);
    ps.shapeRadius = 0.0f;
    ps.startSize = 1.5f;
    ps.startSizeSpread = 0.0f;
    // With fading off and both start colours equal, neither age nor chance changes the colour
    // expected below.
    ps.fadeOut = false;
    ps.startColor = ps.startColor2 = {1, 1, 0, 1};
    ps.count = 12;
    ps.Play();
    auto& line = engine->GetWorld().CreateRoot("Line").AddComponent<LineRenderer>();
    // At a width of 0.5 the line covers y from -2.25 to -1.75, so the sample at -2.6 lies just
    // outside it.
    line.SetPositions({{-2.5f, -2.0f, 0.0f}, {2.5f, -2.0f, 0.0f}});
    line.width = 0.5f;
    line.color = line.endColor = {1, 0, 1, 1};
    auto frame = Draw();
    ExpectColor(At(*frame, {-1.5f, 2.0f}), {255, 255, 0, 255}, 2.0f, "particle centre");
    ExpectColor(At(*frame, {0.0f, -2.0f}), {255, 0, 255, 255}, 0.0f, "line");
    ExpectColor(At(*frame, {0.0f, -2.6f}), kClear * 255.0f, 0.0f, "beside the line");
    EXPECT_EQ(renderer->LastFrameStats().particles, 12);
}

TEST_F(Render, TextStandsInTheWorldAndFollowsItsText) {
    GameObject& o = engine->GetWorld().CreateRoot("Letter");
    auto& text = o.AddComponent<Text3D>();
    text.text = "H";
    text.size = 4.0f;
    text.color = {1, 1, 1, 1};
    // Without an outline, the letter's face is the only thing drawn over the background.
    text.outlineWidth = 0.0f;
    auto frame = Draw();
    // The left stem of an H at the left of centre, its middle bar at the centre.
    int white = 0;
    for (float x = -1.5f; x <= 1.5f; x += 0.05f)
        for (float y = -1.5f; y <= 1.5f; y += 0.05f) white += At(*frame, {x, y}).b > 250.0f && At(*frame, {x, y}).r > 250.0f;
    // About 3,700 points are sampled. The limit is low because the exact count depends on the
    // letter's shape.
    EXPECT_GT(white, 200);
    const uint64_t uploads = renderer->LastFrameStats().textureUploads;
    Frames(2);
    // Two frames with the same text must not upload again.
    EXPECT_EQ(renderer->LastFrameStats().textureUploads, uploads);
    // The text is a plain field that no setter guards, so the change has to be noticed while
    // drawing the next frame.
    text.text = "I";
    Frames(1);
    EXPECT_GT(renderer->LastFrameStats().textureUploads, uploads);
}

// The window shows colour only; an opaque surface that writes a low alpha (a picture's clear
// parts) must not turn into a hole in the screenshot.
TEST_F(Render, TheCaptureIsOpaqueAsTheWindowShowsIt) {
    // In the opaque queue an alpha of 0.1 must not blend: the colour lands in full, 0.8 times 255
    // being 204.
    Quad("FaintOpaque", {-1.5f, 0.0f}, {2.5f, 2.5f}, Flat({0.8f, 0.4f, 0.2f, 0.1f}));
    std::vector<uint8_t> clear(4 * 4 * 4, 0);  // every texel transparent black
    auto holed = Flat({1, 1, 1, 1});
    holed->SetMainTexture(std::make_shared<Texture>(4, 4, std::move(clear)));
    Quad("ClearPicture", {1.5f, 0.0f}, {2.5f, 2.5f}, holed);
    Quad("HalfSeen", {0.0f, 3.0f}, {2.0f, 2.0f}, Flat({1, 0, 0, 0.5f}, kTransparentQueue));
    auto frame = Draw();
    ASSERT_TRUE(frame);
    int seeThrough = 0;
    const auto& px = frame->Pixels();
    // Starts at the first alpha byte and steps a whole pixel, so every pixel of the frame is
    // checked, the background included.
    for (size_t i = 3; i < px.size(); i += 4) seeThrough += px[i] != 255;
    EXPECT_EQ(seeThrough, 0) << "pixels whose alpha is not opaque";
    ExpectColor(At(*frame, {-1.5f, 0.0f}), {204, 102, 51, 255}, 1.0f, "faint opaque keeps its colour");
    // Half of red 255 over half of blue 255 gives 127.5 in both channels, while the captured alpha
    // is still 255.
    ExpectColor(At(*frame, {0.0f, 3.0f}), {127.5f, 0, 127.5f, 255}, 2.0f, "blended over the clear colour");
}

TEST_F(Render, SavePngWritesTheCaptureAndReportsABadPath) {
    Quad("Q", {0, 0}, {3, 3}, Flat({0.5f, 0.25f, 0.75f, 1}));
    Frames(1);
    // The renderer is converted to its ScreenCapture base first, so that two pointers of the same
    // type are compared.
    ASSERT_EQ(ScreenCapture::Current(), static_cast<ScreenCapture*>(renderer));
    const auto dir = std::filesystem::temp_directory_path() / ("tp_render_" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    const auto path = dir / "shot.png";
    ASSERT_TRUE(renderer->SavePng(path.string()));
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses keep this from being read as the declaration of a function.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto decoded = DecodePng(bytes);
    ASSERT_TRUE(decoded);
    auto frame = renderer->CaptureLastFrame();
    EXPECT_EQ(decoded->Width(), frame->Width());
    EXPECT_EQ(decoded->Height(), frame->Height());
    // PNG is lossless, so the file must give back the capture byte for byte.
    EXPECT_EQ(decoded->Pixels(), frame->Pixels());
    // 0.5, 0.25 and 0.75 times 255 are 127.5, 63.75 and 191.25, rounded to 128, 64 and 191.
    ExpectColor(decoded->GetPixel(decoded->Width() / 2, decoded->Height() / 2) * 255.0f, {128, 64, 191, 255}, 1.0f,
                "file's centre");
    std::filesystem::remove_all(dir);

    LogCapture log;
    // The folders of this path do not exist, and SavePng is expected to return false and log a
    // line instead of creating them.
    EXPECT_FALSE(renderer->SavePng((dir / "missing" / "folder" / "shot.png").string()));
    EXPECT_TRUE(log.Contains("cannot be written"));
}

TEST_F(Render, WindowResizeLetterboxesTheViewport) {
    // Its destructor puts the window size back on every way out of the test, including a failed
    // ASSERT, so later tests do not meet a square window.
    struct Restore {
        SdlBackend* w;
        ~Restore() { w->SetWindowSize(270, 480); }
    } restore{window};
    window->SetWindowSize(600, 600);
    // The box keeps the proportion of 270 to 480: at a height of 600 the width is 337.5, rounded
    // to 338.
    EXPECT_EQ(window->Box().size, glm::ivec2(338, 600));
    EXPECT_EQ(Screen(), glm::vec2(338.0f, 600.0f));
    Frames(1);
    // The render target is checked after a frame has been drawn at the new size.
    EXPECT_EQ(renderer->Target().Size(), glm::ivec2(338, 600));
}

}  // namespace
}  // namespace tp
