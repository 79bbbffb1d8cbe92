// What a frame keeps on the GPU, and that keeping less changes nothing on screen: a frame of
// interface alone goes straight into the window; the depth and the edge filter's buffers come
// with the first frame that needs them; interface pictures drawn at their size have one level
// (and still draw exactly), white ones one channel; glyph pages hold one channel, live on the GPU
// alone and are bounded.
#include <gtest/gtest.h>

#include <tuple>

#include <SDL_ttf.h>
#include <epoxy/gl.h>

#include "backend/sdl/render/FontLibrary.h"
#include "backend/sdl/render/GlyphAtlas.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shapes.h"
#include "engine/ui/UiDrawList.h"
#include "tests/engine/render/GlTestSupport.h"

namespace tp {
namespace {

// Each channel is 0 or 1, so the backdrop survives 8-bit storage exactly and can be compared with
// no tolerance.
constexpr glm::vec4 kBlue{0.0f, 0.0f, 1.0f, 1.0f};

// A blue camera over the plane z = 0 (10 units high), and an interface list the test fills.
class FrameMemory : public testing::GlFixture {
protected:
    void SetUp() override {
        GlFixture::SetUp();
        if (IsSkipped()) return;
        FlatCamera(kBlue);
        // The renderer gets a pointer to the fixture's own list, so what a test changes in it
        // between frames shows in the next frame.
        renderer->SetUiSource([this] { return &list; });
    }

    // A picture over the screen rect [min, max] (pixels, origin bottom left), the whole texture.
    UiDrawItem& Picture(std::shared_ptr<Texture> texture, glm::vec2 min, glm::vec2 max) {
        // The returned reference points into list.items. Adding another item may move them all, so
        // one item is finished before the next is added.
        UiDrawItem& item = list.items.emplace_back();
        item.texture = std::move(texture);
        // Taken before the vertices go in: items share one array, so the second picture starts at
        // vertex 6.
        item.firstVertex = static_cast<uint32_t>(list.vertices.size());
        item.vertexCount = 6;
        // Bottom left, top left, top right, bottom right, drawn as the triangles a-b-c and a-c-d.
        // The second texture coordinate is 1 at the top, where the first row of Quadrants appears.
        const UiVertex a{min, {0, 0}}, b{{min.x, max.y}, {0, 1}}, c{max, {1, 1}}, d{{max.x, min.y}, {1, 0}};
        list.vertices.insert(list.vertices.end(), {a, b, c, a, c, d});
        return item;
    }
    void Text(const std::string& text, glm::vec2 min, glm::vec2 max, float size, glm::vec4 color) {
        UiDrawItem& item = list.items.emplace_back();
        item.kind = UiDrawKind::Text;
        item.corners = {min, glm::vec2{min.x, max.y}, max, glm::vec2{max.x, min.y}};
        // The characters of all texts lie in one string: after a first "HH" at offset 0, the next
        // text starts at 2.
        item.textOffset = static_cast<uint32_t>(list.strings.size());
        item.textLength = static_cast<uint32_t>(text.size());
        list.strings += text;
        item.fontSize = size;
        item.color = color;
        item.wrap = false;
    }
    // The quad stays at the origin, so the tests look for its colour at the centre of the frame.
    void Mesh(glm::vec4 color) {
        GameObject& o = engine->GetWorld().CreateRoot("Quad");
        o.GetTransform().SetLocalScale({4.0f, 4.0f, 1.0f});
        auto& r = o.AddComponent<MeshRenderer>();
        r.mesh = MakeQuadMesh();
        auto m = std::make_shared<Material>("Unlit");
        m->SetColor(color);
        r.SetMaterial(m);
    }
    std::shared_ptr<Texture> Frame() {
        Frames(1);
        auto frame = renderer->CaptureLastFrame();
        // EXPECT, because an ASSERT cannot leave a function that returns a value.
        EXPECT_TRUE(frame);
        return frame;
    }
    // Scaled to 0..255, so the tolerances in the tests are counted in 8-bit levels.
    static glm::vec4 At(const Texture& frame, int x, int y) { return frame.GetPixel(x, y) * 255.0f; }
    const RenderTarget& Target() const { return renderer->Target(); }

    UiDrawList list;
};

// A picture of four colours, a quadrant each (top left red, top right green, bottom left
// white, bottom right black), `size` pixels square.
std::shared_ptr<Texture> Quadrants(int size) {
    // Filled with 255, which leaves the alpha opaque, since the loop writes only the three
    // colours.
    std::vector<uint8_t> px(static_cast<size_t>(size * size) * 4u, 255);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            uint8_t* p = &px[static_cast<size_t>(y * size + x) * 4u];
            // Row 0 is the top of the picture: at size 64 the rows 0 to 31 are the top half.
            const bool top = y < size / 2, left = x < size / 2;
            const glm::u8vec3 c = top ? (left ? glm::u8vec3(255, 0, 0) : glm::u8vec3(0, 255, 0))
                                      : (left ? glm::u8vec3(255) : glm::u8vec3(0));
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
        }
    return std::make_shared<Texture>(size, size, std::move(px));
}

void ExpectColor(glm::vec4 got, glm::vec4 want255, float tolerance, const std::string& what) {
    // Alpha is left out, so the fourth number of the expected colour has no effect.
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[k], want255[k], tolerance) << what << " channel " << k;
}

// [buffers] --------------------------------------------------------------------------------------
TEST_F(FrameMemory, AnInterfaceOnlyFrameHasNeitherDepthNorTheFiltersPicture) {
    // A picture without a texture comes out plain white, which is what the pixel at (40, 40) is
    // checked for.
    Picture(nullptr, {20, 20}, {60, 60});
    auto frame = Frame();
    EXPECT_FALSE(Target().HasDepth());
    EXPECT_FALSE(Target().HasWorldPicture());
    EXPECT_FALSE(Target().FiltersEdges());
    ExpectColor(At(*frame, 40, 40), {255, 255, 255, 255}, 0.0f, "the interface");
    ExpectColor(At(*frame, 200, 400), kBlue * 255.0f, 0.0f, "the backdrop colour");
}

TEST_F(FrameMemory, TheFirst3DObjectBringsDepthAndTheEdgeFilterAndTheyStay) {
    Picture(nullptr, {20, 20}, {60, 60});
    Frames(1);
    // If depth were here already, the checks after the mesh would prove nothing about what brought
    // it.
    ASSERT_FALSE(Target().HasDepth());
    Mesh({1, 0, 0, 1});
    auto frame = Frame();
    EXPECT_TRUE(Target().HasDepth());
    EXPECT_TRUE(Target().HasWorldPicture());
    EXPECT_TRUE(Target().FiltersEdges());
    const glm::ivec2 centre = Target().Size() / 2;
    ExpectColor(At(*frame, centre.x, centre.y), {255, 0, 0, 255}, 0.0f, "the quad, through the filter");
    ExpectColor(At(*frame, 40, 40), {255, 255, 255, 255}, 0.0f, "the interface over it");

    // Gone again: the buffers stay for the next 3D screen, the world skips the filter.
    engine->GetWorld().FindRoot("Quad")->SetActive(false);
    frame = Frame();
    EXPECT_TRUE(Target().HasDepth());
    EXPECT_TRUE(Target().HasWorldPicture());
    // HasDepth and HasWorldPicture tell what is kept, FiltersEdges what the frame just drawn did,
    // so only this one goes back to false.
    EXPECT_FALSE(Target().FiltersEdges());
    ExpectColor(At(*frame, centre.x, centre.y), kBlue * 255.0f, 0.0f, "the backdrop colour");
}

TEST_F(FrameMemory, AnInterfaceMaskBringsTheStencilButNoFilterPicture) {
    UiDrawItem& mask = Picture(nullptr, {0, 0}, {100, 480});
    // Writes 1 into the stencil over the columns 0 to 99. The cover below spans the whole 270 by
    // 480 screen but is drawn only where it finds that 1.
    mask.stencil = StencilState{.compare = StencilCompare::Always, .reference = 1, .write = true};
    UiDrawItem& cover = Picture(nullptr, {0, 0}, {270, 480});
    cover.stencil = StencilState{.compare = StencilCompare::Equal, .reference = 1};
    // The mask owns the vertices 0 to 5, so 6 to 11 are the cover's, turned red to tell it from
    // the white mask beneath.
    list.vertices[6].color = list.vertices[7].color = list.vertices[8].color = list.vertices[9].color =
        list.vertices[10].color = list.vertices[11].color = {1, 0, 0, 1};
    auto frame = Frame();
    // Nothing here is 3D: the depth buffer comes for the stencil that belongs to it.
    EXPECT_TRUE(Target().HasDepth());
    EXPECT_FALSE(Target().HasWorldPicture());
    ExpectColor(At(*frame, 50, 240), {255, 0, 0, 255}, 0.0f, "inside the mask");
    ExpectColor(At(*frame, 200, 240), kBlue * 255.0f, 0.0f, "outside the mask");
}

// [window] ---------------------------------------------------------------------------------------
// What the window's own back buffer holds, RGB of rows bottom-up.
std::vector<uint8_t> WindowPixels(glm::ivec2 size) {
    std::vector<uint8_t> rgb(static_cast<size_t>(size.x * size.y) * 3u);
    // Framebuffer 0 is the window itself. Its back buffer has to be read before anything else is
    // drawn there.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    // By default rows are padded to multiples of four bytes. A row of 270 pixels takes 810 bytes
    // and would grow to 812, shifting each later row and running past the end of the vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}

struct WindowCase {
    const char* what;
    bool mesh;   // a red quad in the middle, through the edge filter
};

// GoogleTest finds this by the argument's type and prints the case by its words instead of its raw
// bytes.
void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.what; }

// FrameMemory is already a test class, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class StraightToWindow : public FrameMemory, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(StraightToWindow, AFrameWithoutMasksGoesIntoAWindowItFitsAndACaptureDrawsItAgain) {
    const WindowCase& c = GetParam();
    Picture(Quadrants(64), {20, 20}, {84, 84});
    if (c.mesh) Mesh({1, 0, 0, 1});
    Frames(1);
    ASSERT_TRUE(renderer->DrewToWindow()) << c.what;
    // Depth and the filter's picture may exist for the mesh case, but no finished frame of the
    // renderer's own.
    EXPECT_FALSE(Target().Valid()) << c.what << ": a resolved frame was made";
    EXPECT_EQ(Target().HasDepth(), c.mesh) << c.what;
    EXPECT_EQ(Target().FiltersEdges(), c.mesh) << c.what;
    const glm::ivec2 size(Screen());
    // Read before the capture below, which draws the frame again.
    const std::vector<uint8_t> shown = WindowPixels(size);
    const auto shownAt = [&](int x, int y) {
        const uint8_t* p = &shown[static_cast<size_t>(y * size.x + x) * 3u];
        return glm::vec4(p[0], p[1], p[2], 255);
    };
    // The picture covers 20 to 84, so 20 + 16 = 36 and 20 + 48 = 68 is the middle of its top left
    // quadrant.
    ExpectColor(shownAt(36, 68), {255, 0, 0, 255}, 1.0f, std::string(c.what) + ": the window, the picture's top left");
    ExpectColor(shownAt(68, 36), {0, 0, 0, 255}, 1.0f, std::string(c.what) + ": the window, the picture's bottom right");
    ExpectColor(shownAt(200, 420), kBlue * 255.0f, 0.0f, std::string(c.what) + ": the window, the backdrop colour");
    if (c.mesh) ExpectColor(shownAt(size.x / 2, size.y / 2), {255, 0, 0, 255}, 0.0f, "the window, the quad");

    // Drawn again for the capture, pixel for pixel what the window shows (to a level: the window's
    // buffer keeps its channels in another order, and the driver may round a filtered edge apart).
    const auto frame = renderer->CaptureLastFrame();
    ASSERT_TRUE(frame);
    ASSERT_EQ(frame->Width(), size.x);
    ASSERT_EQ(frame->Height(), size.y);
    int differing = 0;
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x)
            if (glm::any(glm::greaterThan(glm::abs(At(*frame, x, y) - shownAt(x, y)), glm::vec4(1.5f)))) ++differing;
    EXPECT_EQ(differing, 0) << c.what << ": pixels where the capture differs from the window";
    EXPECT_TRUE(renderer->DrewToWindow()) << "the window still shows its own frame";
}

INSTANTIATE_TEST_SUITE_P(Cases, StraightToWindow,
                         ::testing::Values(WindowCase{"interface alone", false},
                                           WindowCase{"the world through the edge filter", true}));

struct OwnFrameCase {
    const char* what;
    // Either reason is enough alone: one case has a mask in a window that fits, the other no mask
    // in a window that does not.
    bool mask, windowFits;
};

void PrintTo(const OwnFrameCase& c, std::ostream* os) { *os << c.what; }

class OwnFrame : public FrameMemory, public ::testing::WithParamInterface<OwnFrameCase> {};

TEST_P(OwnFrame, AFrameTheWindowCannotTakeAsItIsDrawsIntoItsOwn) {
    const OwnFrameCase& c = GetParam();
    // Only the renderer's notion of the window changes here; the window keeps its size.
    renderer->SetWindowFits(c.windowFits);
    UiDrawItem& item = Picture(nullptr, {20, 20}, {60, 60});
    if (c.mask) item.stencil = StencilState{.compare = StencilCompare::Always, .reference = 1, .write = true};
    Mesh({1, 0, 0, 1});
    Frames(1);
    EXPECT_FALSE(renderer->DrewToWindow()) << c.what;
    // The opposite of the straight path: here the finished frame is kept, and the capture can be
    // taken from it.
    EXPECT_TRUE(Target().Valid()) << c.what;
    const auto frame = renderer->CaptureLastFrame();
    ASSERT_TRUE(frame);
    ExpectColor(At(*frame, 40, 40), {255, 255, 255, 255}, 0.0f, std::string(c.what) + ": the interface");
    const glm::ivec2 centre = Target().Size() / 2;
    ExpectColor(At(*frame, centre.x, centre.y), {255, 0, 0, 255}, 0.0f, std::string(c.what) + ": the quad");
}

INSTANTIATE_TEST_SUITE_P(Cases, OwnFrame,
                         ::testing::Values(OwnFrameCase{"an interface mask", true, true},
                                           OwnFrameCase{"a letterboxed window", false, false}));

// [one channel] ----------------------------------------------------------------------------------
// A white picture whose alpha ramps from 0 at the left to 255 at the right, `size` pixels square;
// transparent pixels black, as an editor leaves them. `marked` tints the top right pixel pink.
std::shared_ptr<Texture> WhiteRamp(int size, bool marked) {
    std::vector<uint8_t> px(static_cast<size_t>(size * size) * 4u, 0);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            uint8_t* p = &px[static_cast<size_t>(y * size + x) * 4u];
            // Whole-number steps: at size 64, x = 0 gives 0, x = 1 gives 4, x = 32 gives 129 and x
            // = 63 gives 255.
            p[3] = static_cast<uint8_t>(x * 255 / (size - 1));
            if (p[3] != 0) p[0] = p[1] = p[2] = 255;
        }
    // The last pixel of the first row, its green byte. Alpha is 255 there, so this single pixel
    // shows and is no longer white.
    if (marked) px[static_cast<size_t>(size - 1) * 4u + 1u] = 128;
    return std::make_shared<Texture>(size, size, std::move(px));
}

TEST_F(FrameMemory, APictureWhiteWhereverItShowsIsKeptAsItsAlphaAndDrawsAsBefore) {
    auto white = WhiteRamp(64, false);
    auto marked = WhiteRamp(64, true);
    Picture(white, {10, 10}, {74, 74});
    // The same height and exactly 100 pixels to the right, so each pixel of one has its twin at x
    // + 100.
    Picture(marked, {110, 10}, {174, 74});
    auto frame = Frame();
    EXPECT_TRUE(renderer->Pictures().OneChannel(*white));
    EXPECT_FALSE(renderer->Pictures().OneChannel(*marked));
    // Drawn alike, but for the marked corner: the same blend of white over the backdrop.
    int differing = 0;
    // Stops at 69, which leaves out the top rows 70 to 73 and with them the marked corner.
    for (int y = 10; y < 70; ++y)
        for (int x = 0; x < 64; ++x)
            if (At(*frame, 10 + x, y) != At(*frame, 110 + x, y)) ++differing;
    EXPECT_EQ(differing, 0);
    // Alpha 129 of white over blue gives about 129 in red and green, while blue stays at 255. One
    // column in from the left, alpha 4 lifts them by no more than the 4 allowed below.
    ExpectColor(At(*frame, 10 + 32, 40), {128, 128, 255, 255}, 2.0f, "half way along the ramp");
    ExpectColor(At(*frame, 10 + 1, 40), kBlue * 255.0f, 4.0f, "the clear end");
}

TEST(WhiteWhereverShown, LooksOnlyAtPixelsThatShow) {
    struct Case {
        const char* what;
        std::vector<uint8_t> rgba;
        bool white;
    };
    // Four bytes a pixel. Alpha 1 is enough for a pixel to count, alpha 0 frees its colour, 254 is
    // already not white, and a picture without pixels is not white either.
    const Case cases[] = {
        {"white, opaque and faint", {255, 255, 255, 255, 255, 255, 255, 3}, true},
        {"transparent pixels of any colour", {0, 0, 0, 0, 255, 255, 255, 90, 12, 200, 7, 0}, true},
        {"one faint grey pixel", {255, 255, 255, 255, 254, 254, 254, 1}, false},
        {"a coloured opaque pixel", {255, 0, 0, 255}, false},
        {"no pixels", {}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(WhiteWhereverShown(c.rgba), c.white) << c.what;
}

// [mips] -----------------------------------------------------------------------------------------
struct MipCase {
    const char* what;
    float drawnPixels;  // the 64-pixel picture drawn this wide and high
    bool mips;
};

void PrintTo(const MipCase& c, std::ostream* os) { *os << c.what; }

class PictureLevels : public FrameMemory, public ::testing::WithParamInterface<MipCase> {};

TEST_P(PictureLevels, AnInterfacePictureHasSmallerLevelsOnlyWhenDrawnSmall) {
    const MipCase& c = GetParam();
    auto picture = Quadrants(64);
    Picture(picture, {10, 10}, glm::vec2(10.0f + c.drawnPixels));
    auto frame = Frame();
    // Asked after the frame, since the renderer picks the levels from the size it is drawn at.
    EXPECT_EQ(renderer->Pictures().HasMips(*picture), c.mips) << c.what;
    // Either way the picture lands as drawn: a picture of one level is complete for the sampler.
    const float quarter = c.drawnPixels / 4.0f;
    const auto at = [&](float x, float y) { return At(*frame, static_cast<int>(10 + x), static_cast<int>(10 + y)); };
    ExpectColor(at(quarter, 3 * quarter), {255, 0, 0, 255}, 1.0f, std::string(c.what) + ": top left");
    ExpectColor(at(3 * quarter, 3 * quarter), {0, 255, 0, 255}, 1.0f, std::string(c.what) + ": top right");
    ExpectColor(at(quarter, quarter), {255, 255, 255, 255}, 1.0f, std::string(c.what) + ": bottom left");
    ExpectColor(at(3 * quarter, quarter), {0, 0, 0, 255}, 1.0f, std::string(c.what) + ": bottom right");
}

// The switch lies between 56 and 42 pixels: 64 / 56 is about 1.14 texels to a pixel and needs no
// smaller level, 64 / 42 is about 1.52 and does.
INSTANTIATE_TEST_SUITE_P(Sizes, PictureLevels,
                         ::testing::Values(MipCase{"at its size", 64.0f, false},
                                           MipCase{"larger", 200.0f, false},
                                           MipCase{"a little smaller", 56.0f, false},
                                           MipCase{"at two thirds", 42.0f, true},
                                           MipCase{"at a quarter", 16.0f, true}));

TEST_F(FrameMemory, APictureDrawnSmallLaterGetsItsLevelsOnceAndKeepsThem) {
    auto picture = Quadrants(64);
    Picture(picture, {10, 10}, {74, 74});
    Frames(1);
    ASSERT_FALSE(renderer->Pictures().HasMips(*picture));
    // The count so far, so that what is checked below is only what the change of size causes.
    const uint64_t uploads = renderer->Pictures().Uploads();

    // A scale tween shrinks it: uploaded again with its levels.
    list.vertices.clear();
    list.items.clear();
    Picture(picture, {10, 10}, {26, 26});
    // Two frames, so that an upload repeated every frame would show as more than one.
    Frames(2);
    EXPECT_TRUE(renderer->Pictures().HasMips(*picture));
    EXPECT_EQ(renderer->Pictures().Uploads(), uploads + 1);

    // Back at its size it keeps them, and nothing goes up again.
    list.vertices.clear();
    list.items.clear();
    Picture(picture, {10, 10}, {74, 74});
    Frames(2);
    EXPECT_TRUE(renderer->Pictures().HasMips(*picture));
    // Still one more than at the start: once made, the levels are not given up when the picture
    // grows back.
    EXPECT_EQ(renderer->Pictures().Uploads(), uploads + 1);
}

TEST_F(FrameMemory, APictureOfTheWorldAlwaysHasItsLevels) {
    auto picture = Quadrants(64);
    GameObject& o = engine->GetWorld().CreateRoot("Pictured");
    // An interface picture this large would get no smaller levels, so having them shows that the
    // drawn size is not asked for in the world.
    o.GetTransform().SetLocalScale({8.0f, 8.0f, 1.0f});  // far larger on screen than its texels
    auto& r = o.AddComponent<MeshRenderer>();
    r.mesh = MakeQuadMesh();
    auto m = std::make_shared<Material>("Unlit");
    m->SetMainTexture(picture);
    r.SetMaterial(m);
    Frames(1);
    EXPECT_TRUE(renderer->Pictures().HasMips(*picture));
}

// [glyphs] ---------------------------------------------------------------------------------------
TEST_F(FrameMemory, TextIsDrawnInItsColourFromOneChannelPages) {
    Text("HH", {20, 200}, {250, 280}, 60.0f, {1, 0, 0, 1});
    Text("HH", {20, 100}, {250, 180}, 60.0f, {0, 1, 0, 1});
    auto frame = Frame();
    // Somewhere in each line a pixel is fully its colour; nothing of the text leaks below it.
    const auto strongest = [&](int top, int bottom, int channel) {
        float best = 0.0f;
        for (int y = bottom; y < top; ++y)
            for (int x = 20; x < 250; ++x) {
                const glm::vec4 p = At(*frame, x, y);
                // Blue under 30 means that the text covers nearly all of the backdrop. Glyph edges
                // are blends, so the search is for the strongest such pixel, not for a given
                // place.
                if (p.b < 30.0f) best = std::max(best, p[channel]);
            }
        return best;
    };
    EXPECT_GE(strongest(280, 200, 0), 250.0f) << "red text";
    EXPECT_GE(strongest(180, 100, 1), 250.0f) << "green text";
    // The lower text's box starts at y = 100, so this point must be untouched backdrop.
    ExpectColor(At(*frame, 135, 40), kBlue * 255.0f, 0.0f, "below the texts");
}

TEST_F(FrameMemory, GlyphPagesAreOneBytePerPixelAndStartAgainPastTheirBound) {
    FontLibrary fonts;
    GlyphAtlas atlas;
    // `h` and `i` refer to glyphs of the atlas, so they are used only before Trim empties it.
    const Glyph& h = atlas.Get(fonts, "Comfortaa-Bold", 48, 0, 'H');
    ASSERT_EQ(h.page, 0);
    const Glyph& i = atlas.Get(fonts, "Comfortaa-Bold", 48, 0, 'I');
    ASSERT_EQ(i.page, 0);
    // The page as the GL holds it: one 8-bit channel, the glyphs where placed, clear between them.
    glBindTexture(GL_TEXTURE_2D, atlas.PageTexture(0));
    GLint red = 0, green = 0, alpha = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_RED_SIZE, &red);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_GREEN_SIZE, &green);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_ALPHA_SIZE, &alpha);
    EXPECT_EQ(std::tuple(red, green, alpha), std::tuple(8, 0, 0));
    // Filled with 77, so a read-back that wrote nothing would fail the check for clear pixels
    // below.
    std::vector<uint8_t> page(static_cast<size_t>(GlyphAtlas::kPageSize) * GlyphAtlas::kPageSize, 77);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RED, GL_UNSIGNED_BYTE, page.data());
    const auto at = [&](int x, int y) { return page[static_cast<size_t>(y) * GlyphAtlas::kPageSize + static_cast<size_t>(x)]; };
    for (const Glyph* g : {&h, &i}) {
        int covered = 0;
        for (int y = 0; y < g->size.y; ++y)
            for (int x = 0; x < g->size.x; ++x) covered += at(g->origin.x + x, g->origin.y + y) > 200;
        EXPECT_GT(covered, g->size.x * g->size.y / 5) << "the strokes of the glyph at " << g->origin.x;
    }
    int beside = 0;
    // The column right after the H, over the full height of the page. Left clear, it keeps a
    // smoothed sample at the edge of the H from picking up its neighbour.
    for (int y = 0; y < GlyphAtlas::kPageSize; ++y) beside += at(h.origin.x + h.size.x, y) != 0;
    EXPECT_EQ(beside, 0) << "the column between the H and the I";

    // A text growing in a tween asks for a new size every frame.
    for (int size = 40; atlas.PageCount() <= GlyphAtlas::kMaxPages && size < 512; size += 2)
        for (char c = 'A'; c <= 'Z'; ++c) atlas.Get(fonts, "Comfortaa-Bold", size, 0, static_cast<uint32_t>(c));
    ASSERT_GT(atlas.PageCount(), GlyphAtlas::kMaxPages);
    // Get may go past the bound; Trim is what enforces it, and it drops all the pages rather than
    // only the surplus.
    atlas.Trim();
    EXPECT_EQ(atlas.PageCount(), 0u);
    EXPECT_EQ(atlas.Get(fonts, "Comfortaa-Bold", 48, 0, 'H').page, 0) << "glyphs come back on the next ask";
    atlas.Clear();
    fonts.Release();
}

TEST_F(FrameMemory, OneFaceServesEverySizeOfAFontAsAFaceOpenedAtThatSize) {
    FontLibrary shared;
    TTF_Font* at48 = shared.Get("Comfortaa-Bold", 48);
    ASSERT_TRUE(at48);
    // Read before the next Get: both calls return the same face, and asking for 30 changes its
    // size.
    const int height48 = TTF_FontHeight(at48);
    TTF_Font* at30 = shared.Get("Comfortaa-Bold", 30);
    EXPECT_EQ(at30, at48);
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance30 = 0;
    ASSERT_EQ(TTF_GlyphMetrics32(at30, 'W', &minX, &maxX, &minY, &maxY, &advance30), 0);
    const int height30 = TTF_FontHeight(at30);
    // The face was at 30 until this call, so each Get has to set the size again.
    EXPECT_EQ(TTF_FontHeight(shared.Get("Comfortaa-Bold", 48)), height48) << "back at 48";
    EXPECT_NE(shared.Get("Comfortaa-Bold", 48, 3), at48) << "an outline is a face of its own";
    // Asking for 48, 30 and 48 again opened one face, and the outline of 3 the second.
    EXPECT_EQ(shared.Opened(), 2);

    // This library never had the face at 48, so equal height and advance show that the shared face
    // keeps nothing of its earlier size.
    FontLibrary fresh;
    TTF_Font* only30 = fresh.Get("Comfortaa-Bold", 30);
    int freshAdvance = 0;
    ASSERT_EQ(TTF_GlyphMetrics32(only30, 'W', &minX, &maxX, &minY, &maxY, &freshAdvance), 0);
    EXPECT_EQ(TTF_FontHeight(only30), height30);
    EXPECT_EQ(freshAdvance, advance30);
    shared.Release();
    fresh.Release();
}

}  // namespace
}  // namespace tp
