// Picture geometry: filled (horizontal, vertical, radial) cut as triangles, nine slices that keep
// their borders, and the sprite's part of its texture.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiImage.h"

namespace tp {
namespace {

// A 200 x 100 rect whose local corner (0, 0) sits at screen (1000, 2000).
const glm::mat3 kToScreen{glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(1000, 2000, 1)};
// The far corner lands at screen (1200, 2100). The unequal sides make a mix-up of x and y show in
// the results.
constexpr glm::vec2 kLo{0, 0}, kHi{200, 100};

// Each call starts from an empty list, so the vertex counts and indices checked below belong to
// this one picture, tinted opaque white.
UiDrawList Cut(const UiImage& image) {
    UiDrawList list;
    image.AppendGeometry(list, kToScreen, kLo, kHi, glm::vec4(1));
    return list;
}

// Area covered, as a fraction of the rect, and whether a point of the unit square is covered.
float Coverage(const UiDrawList& list) {
    // Half the cross product of two edges is a triangle's area, and the absolute value makes the
    // winding irrelevant. Overlapping triangles count twice and gaps count nothing, so either one
    // shifts the result away from the expected fraction. An empty list gives 0.
    float area = 0.0f;
    for (size_t i = 0; i + 2 < list.vertices.size(); i += 3) {
        const glm::vec2 a = list.vertices[i].position, b = list.vertices[i + 1].position, c = list.vertices[i + 2].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
    }
    return area / (200.0f * 100.0f);
}

// A point is covered when it lies on the same side of all three edges of some triangle, whichever
// way that triangle winds. Zero passes for both signs, so a point exactly on an edge counts as
// covered; the test points therefore keep clear of the cut lines.
bool Covers(const UiDrawList& list, glm::vec2 unit) {
    const glm::vec2 p = glm::vec2(1000, 2000) + unit * glm::vec2(200, 100);
    for (size_t i = 0; i + 2 < list.vertices.size(); i += 3) {
        const glm::vec2 a = list.vertices[i].position, b = list.vertices[i + 1].position, c = list.vertices[i + 2].position;
        const auto side = [](glm::vec2 u, glm::vec2 v, glm::vec2 q) { return (v.x - u.x) * (q.y - u.y) - (v.y - u.y) * (q.x - u.x); };
        const float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
        if ((d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0)) return true;
    }
    return false;
}

TEST(UiImageFill, EachMethodCoversWhatItsAmountSays) {
    struct Case {
        const char* name;
        UiFillMethod method;
        UiFillOrigin origin;
        bool clockwise;
        float amount;
        float coverage;
        glm::vec2 inside, outside;  // points of the unit square
    };
    // The swept triangle has its tip at the centre, height 0.5 and base 0.5 * tan(22.5 degrees),
    // so its area is 0.125 * 0.4142, about 0.0518 and not the amount 0.0625. This holds for angles
    // measured in the unit square, not in the 200 x 100 rect, which is also why an amount of 0.125
    // (45 degrees) ends exactly in the corner.
    const float eighth = std::tan(glm::radians(22.5f)) * 0.25f / 2.0f;  // a 22.5 degree sweep from an edge's middle
    // The two points of a row lie on either side of its cut: 0.3 from the left ends at x = 0.3,
    // between 0.25 and 0.35. Radial sweeps start at the middle of the origin's edge, so three
    // quarters clockwise from the right pass bottom and left, end at the top and leave the upper
    // right quarter empty.
    const std::vector<Case> cases = {
        {"horizontal from the left", UiFillMethod::Horizontal, UiFillOrigin::Left, true, 0.3f, 0.3f, {0.25f, 0.5f}, {0.35f, 0.5f}},
        {"horizontal from the right", UiFillMethod::Horizontal, UiFillOrigin::Right, true, 0.3f, 0.3f, {0.75f, 0.5f}, {0.65f, 0.5f}},
        {"vertical from the bottom", UiFillMethod::Vertical, UiFillOrigin::Bottom, true, 0.6f, 0.6f, {0.5f, 0.55f}, {0.5f, 0.65f}},
        {"vertical from the top", UiFillMethod::Vertical, UiFillOrigin::Top, true, 0.25f, 0.25f, {0.5f, 0.8f}, {0.5f, 0.7f}},
        {"radial quarter from the top, clockwise", UiFillMethod::Radial360, UiFillOrigin::Top, true, 0.25f, 0.25f,
         {0.75f, 0.75f}, {0.25f, 0.75f}},
        {"radial quarter from the top, anticlockwise", UiFillMethod::Radial360, UiFillOrigin::Top, false, 0.25f, 0.25f,
         {0.25f, 0.75f}, {0.75f, 0.75f}},
        {"radial half from the bottom", UiFillMethod::Radial360, UiFillOrigin::Bottom, true, 0.5f, 0.5f,
         {0.2f, 0.5f}, {0.8f, 0.5f}},
        {"radial eighth reaches the corner", UiFillMethod::Radial360, UiFillOrigin::Top, true, 0.125f, 0.125f,
         {0.9f, 0.95f}, {0.9f, 0.7f}},
        {"radial sixteenth stops short of the corner", UiFillMethod::Radial360, UiFillOrigin::Top, true, 0.0625f,
         eighth, {0.55f, 0.95f}, {0.9f, 0.95f}},
        {"radial three quarters from the right", UiFillMethod::Radial360, UiFillOrigin::Right, true, 0.75f, 0.75f,
         {0.25f, 0.75f}, {0.75f, 0.75f}},
        {"radial full", UiFillMethod::Radial360, UiFillOrigin::Left, true, 1.0f, 1.0f, {0.01f, 0.01f}, {2.0f, 2.0f}},
        {"more than full is full", UiFillMethod::Horizontal, UiFillOrigin::Left, true, 7.0f, 1.0f, {0.99f, 0.5f}, {1.5f, 0.5f}},
        {"nothing", UiFillMethod::Radial360, UiFillOrigin::Top, true, 0.0f, 0.0f, {-1.0f, -1.0f}, {0.5f, 0.9f}},
        {"not a number is nothing", UiFillMethod::Vertical, UiFillOrigin::Bottom, true, std::nanf(""), 0.0f,
         {-1.0f, -1.0f}, {0.5f, 0.1f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiImage image;
        image.type = UiImageType::Filled;
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.fillClockwise = c.clockwise;
        image.fillAmount = c.amount;
        const UiDrawList list = Cut(image);
        // Coverage and Covers skip a trailing incomplete triangle, so leftover vertices have to be
        // caught here.
        EXPECT_EQ(list.vertices.size() % 3, 0u);
        EXPECT_NEAR(Coverage(list), c.coverage, 1e-4f);
        // Rows that cover nothing have no inside point; their (-1, -1) is a filler. The outside
        // point is still checked for them.
        if (c.coverage > 0.0f) {
            EXPECT_TRUE(Covers(list, c.inside));
        }
        EXPECT_FALSE(Covers(list, c.outside));
    }
}

TEST(UiImageFill, FilledUvsFollowThePositions) {
    UiImage image;
    image.type = UiImageType::Filled;
    image.fillMethod = UiFillMethod::Radial360;
    // A sweep of 144 degrees passes a corner, so the vertices include slanted cuts as well as
    // points on the rect's edges. With no texture set, the uvs are expected to span the whole 0..1
    // square.
    image.fillAmount = 0.4f;
    for (const UiVertex& v : Cut(image).vertices) {
        const glm::vec2 unit = (v.position - glm::vec2(1000, 2000)) / glm::vec2(200, 100);
        EXPECT_NEAR(v.uv.x, unit.x, 1e-5f);
        EXPECT_NEAR(v.uv.y, unit.y, 1e-5f);
    }
}

TEST(UiImageSlices, BordersKeepTheirSizeAndTheMiddleStretches) {
    UiImage image;
    image.type = UiImageType::Sliced;
    // Four bytes per pixel. The border of 16 x 8 pixels is a quarter of 64 x 32 in both
    // directions, hence the uv limit of 0.25 below.
    image.sprite.texture = std::make_shared<Texture>(64, 32, std::vector<uint8_t>(64 * 32 * 4, 255));
    image.sprite.border = {16, 8, 16, 8};  // left, bottom, right, top
    UiDrawList list = Cut(image);
    ASSERT_EQ(list.vertices.size(), 9u * 6u);
    EXPECT_NEAR(Coverage(list), 1.0f, 1e-5f);
    // The bottom-left slice: 16 x 8 canvas units over uv 0..0.25 x 0..0.25.
    float maxX = 0.0f, maxY = 0.0f, maxU = 0.0f, maxV = 0.0f;
    // The first quad in the list must be the bottom-left slice. Taking the maximum over its six
    // vertices finds the far corner without relying on their order.
    for (size_t i = 0; i < 6; ++i) {
        maxX = std::max(maxX, list.vertices[i].position.x - 1000);
        maxY = std::max(maxY, list.vertices[i].position.y - 2000);
        maxU = std::max(maxU, list.vertices[i].uv.x);
        maxV = std::max(maxV, list.vertices[i].uv.y);
    }
    EXPECT_FLOAT_EQ(maxX, 16.0f);
    EXPECT_FLOAT_EQ(maxY, 8.0f);
    EXPECT_FLOAT_EQ(maxU, 0.25f);
    EXPECT_FLOAT_EQ(maxV, 0.25f);

    // Leaving out the centre drops one of the nine quads and keeps the eight around it.
    image.fillCenter = false;
    EXPECT_EQ(Cut(image).vertices.size(), 8u * 6u);

    // Borders wider than the rect shrink together; a lower pixel density makes them larger.
    image.fillCenter = true;
    // Left and right together ask for 300 units of a 200 unit rect, so both shrink by 200 / 300
    // and 150 becomes 100. Vertex 2 is the first quad's upper right corner, which is where the
    // left slice ends.
    image.sprite.border = {150, 0, 150, 0};
    list = Cut(image);
    EXPECT_NEAR(Coverage(list), 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(list.vertices[2].position.x - 1000, 100.0f) << "left slice halved to fit";

    // No borders: one quad.
    image.sprite.border = glm::vec4(0);
    EXPECT_EQ(Cut(image).vertices.size(), 6u);
}

TEST(UiImageSprites, TheSpriteRectPicksItsPartOfTheTexture) {
    UiImage image;
    image.sprite.texture = std::make_shared<Texture>(100, 50, std::vector<uint8_t>(100 * 50 * 4, 255));
    // The rect is x, y, width, height in texture pixels: u runs from 25 / 100 to 75 / 100 and v
    // from 10 / 50 to 30 / 50. Vertices 0 and 2 are opposite corners of the quad, and the picture
    // still fills the whole 200 x 100 rect.
    image.sprite.rect = {25, 10, 50, 20};
    const UiDrawList list = Cut(image);
    ASSERT_EQ(list.vertices.size(), 6u);
    EXPECT_EQ(list.vertices[0].uv, glm::vec2(0.25f, 0.2f));
    EXPECT_EQ(list.vertices[2].uv, glm::vec2(0.75f, 0.6f));
    EXPECT_EQ(list.vertices[2].position, glm::vec2(1200, 2100));
}

}  // namespace
}  // namespace tp
