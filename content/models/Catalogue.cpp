// The toys.
//
// [SECTION] Puzzle lists
// [SECTION] Shape helpers: hearts, trees, bows, stockings, heads
// [SECTION] 0 Santa          [SECTION] 1 Characters     [SECTION] 2 Gifts
// [SECTION] 3 Ornaments      [SECTION] 4 Stockings      [SECTION] 5 Others
// [SECTION] 6 Xmas Glow      [SECTION] 7 Simple Dimple  [SECTION] 8 Artistic
// [SECTION] Limits: the puzzle lists and the categories set each toy's bubble range

#include "content/models/Catalogue.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "content/models/Palette.h"

namespace tp::content {


namespace {

using glm::vec2;
using glm::vec3;
constexpr float kPi = std::numbers::pi_v<float>;

// ---------------------------------------------------------------------------------------------
// [SECTION] Shape helpers
// ---------------------------------------------------------------------------------------------

Sdf Poly(std::initializer_list<vec2> points) { return Polygon(std::vector<vec2>(points)); }

Sdf Heart(vec2 c, float s) {
    return SmoothUnion(Union({Circle(c + s * vec2(-0.5f, 0.3f), 0.56f * s), Circle(c + s * vec2(0.5f, 0.3f), 0.56f * s)}),
                       Poly({c + s * vec2(-1.0f, 0.12f), c + s * vec2(1.0f, 0.12f), c + s * vec2(0.0f, -1.05f)}), 0.25f * s);
}

Sdf Tree(vec2 c, float s, int tiers) {
    std::vector<Sdf> parts;
    for (int i = 0; i < tiers; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(std::max(tiers - 1, 1));
        const float w = s * (1.0f - 0.45f * t), y0 = c.y + s * (-0.55f + 0.62f * static_cast<float>(i) / tiers * 1.6f);
        parts.push_back(Round(Poly({{c.x - w, y0}, {c.x + w, y0}, {c.x, y0 + 0.95f * s}}), 0.06f * s));
    }
    parts.push_back(Box(c + s * vec2(0, -0.72f), s * vec2(0.2f, 0.22f), 0.05f * s));
    return Union(parts);
}

Sdf Bow(vec2 c, float s) {
    return Union({Turn(Ellipse(c + s * vec2(-0.45f, 0.05f), s * vec2(0.48f, 0.3f)), 20, c),
                  Turn(Ellipse(c + s * vec2(0.45f, 0.05f), s * vec2(0.48f, 0.3f)), -20, c),
                  Circle(c, 0.2f * s)});
}

Sdf Gift(vec2 c, vec2 half, float bow) {
    return Union({Box(c, half, 0.1f), Bow(c + vec2(0, half.y + 0.17f * bow), bow)});
}

struct StockingStyle {
    float lean = 0.0f;       // degrees the leg leans
    float legWidth = 0.36f;
    float legLength = 0.9f;
    float footLength = 0.62f;
    float cuff = 0.2f;       // height of the cuff
    bool scalloped = false;
    bool elfToe = false;
    bool loop = false;
    bool mirror = false;     // toe to the left
};

Sdf Stocking(const StockingStyle& st) {
    const float w = st.legWidth;
    std::vector<Sdf> parts = {
        Box({0, 0.2f}, {w, st.legLength / 2}, 0.12f),
        Capsule({0, -0.2f}, {st.footLength, -0.28f}, w * 0.95f),
        Circle({0, -0.22f}, w * 1.05f),
    };
    const float top = 0.2f + st.legLength / 2;
    if (st.scalloped) {
        for (int i = -2; i <= 2; ++i) parts.push_back(Circle({static_cast<float>(i) * (w + 0.06f) / 2, top - 0.02f}, 0.11f));
        parts.push_back(Box({0, top + 0.05f}, {w + 0.08f, st.cuff / 2}, 0.06f));
    } else {
        parts.push_back(Box({0, top + 0.02f}, {w + 0.07f, st.cuff / 2 + 0.02f}, 0.08f));
    }
    if (st.elfToe) parts.push_back(Capsule({st.footLength, -0.3f}, {st.footLength + 0.3f, 0.02f}, 0.13f));
    if (st.loop) parts.push_back(Ring({-w - 0.05f, top + 0.12f}, 0.11f, 0.04f));
    Sdf shape = Turn(Union(parts), st.lean, {0, 0.2f});
    if (st.mirror) {
        shape = [shape](vec2 p) { return shape({-p.x, p.y}); };
    }
    return shape;
}

// Head with two ears placed symmetrically.
Sdf Head(float r, Sdf ear) { return Union({Circle({0, 0}, r), ear, [ear](vec2 p) { return ear({-p.x, p.y}); }}); }

// Colours by height: the first band whose floor lies below the point.
std::function<vec3(vec2)> Bands(std::vector<std::pair<float, vec3>> bands) {
    return [bands = std::move(bands)](vec2 p) {
        for (const auto& [floor, c] : bands)
            if (p.y >= floor) return c;
        return bands.back().second;
    };
}

ToyDef Toy(int c, int m, std::string name, Sdf shape, int bubbles = 40) {
    ToyDef d;
    d.category = c;
    d.model = m;
    d.name = std::move(name);
    d.shape = std::move(shape);
    d.bubbles = bubbles;
    return d;
}

ToyDef With(ToyDef d, std::function<void(ToyDef&)> f) {
    f(d);
    return d;
}

// ---------------------------------------------------------------------------------------------
// [SECTION] 0 Santa
// ---------------------------------------------------------------------------------------------

void Santa(std::vector<ToyDef>& out) {
    out.push_back(With(Toy(0, 0, "Santa face",
                           Union({Circle({0, -0.05f}, 0.58f), SmoothUnion(Circle({0, -0.42f}, 0.56f), Circle({0, -0.7f}, 0.36f), 0.2f),
                                  Round(Poly({{-0.58f, 0.38f}, {0.58f, 0.38f}, {0.42f, 0.95f}, {0.12f, 1.0f}}), 0.04f),
                                  Box({0, 0.4f}, {0.7f, 0.14f}, 0.13f), Circle({0.5f, 0.98f}, 0.17f)}),
                           44),
                       [](ToyDef& d) {
                           d.colorAt = Bands({{0.52f, kSantaRed}, {0.28f, kSnow}, {-0.3f, kSkin}, {-9, kSnow}});
                           d.gameMode = 0;
                       }));
    out.push_back(With(Toy(0, 1, "Santa hat",
                           Union({Round(Poly({{-0.85f, -0.35f}, {0.75f, -0.35f}, {0.55f, 0.35f}, {0.1f, 0.85f}, {-0.45f, 0.35f}}), 0.08f),
                                  Box({-0.05f, -0.45f}, {0.95f, 0.2f}, 0.19f), Circle({0.62f, 0.72f}, 0.22f),
                                  Capsule({0.1f, 0.82f}, {0.55f, 0.7f}, 0.12f)}),
                           40),
                       [](ToyDef& d) { d.colorAt = Bands({{-0.3f, kSantaRed}, {-9, kSnow}}); }));
    out.push_back(With(Toy(0, 2, "Santa boot",
                           Union({Box({-0.2f, 0.2f}, {0.38f, 0.6f}, 0.1f), Capsule({-0.25f, -0.42f}, {0.5f, -0.45f}, 0.3f),
                                  Box({-0.2f, 0.78f}, {0.48f, 0.16f}, 0.14f), Box({0.05f, -0.72f}, {0.72f, 0.07f}, 0.06f)}),
                           38),
                       [](ToyDef& d) {
                           d.colorAt = Bands({{0.6f, kSnow}, {-0.62f, kSantaRed}, {-9, kBlack}});
                           d.gameMode = 1;
                       }));
    out.push_back(With(Toy(0, 3, "Santa sack",
                           Union({SmoothUnion(Ellipse({0, -0.2f}, {0.78f, 0.68f}), Box({0, 0.42f}, {0.2f, 0.2f}, 0.08f), 0.3f),
                                  Ellipse({0, 0.72f}, {0.42f, 0.2f}), Circle({-0.2f, 0.9f}, 0.16f), Circle({0.22f, 0.88f}, 0.15f)}),
                           30),
                       [](ToyDef& d) { d.colors = {kBrown, kSantaRed, kGold}; }));
    out.push_back(With(Toy(0, 4, "Santa sleigh",
                           Union({Round(Poly({{-0.95f, 0.5f}, {-0.7f, -0.25f}, {0.6f, -0.25f}, {0.85f, 0.15f}, {0.95f, 0.6f}, {0.55f, 0.35f}, {-0.45f, 0.25f}}), 0.06f),
                                  Capsule({-0.85f, -0.55f}, {0.75f, -0.55f}, 0.08f), Capsule({-0.55f, -0.5f}, {-0.5f, -0.25f}, 0.07f),
                                  Capsule({0.45f, -0.5f}, {0.4f, -0.25f}, 0.07f), Ring({0.82f, -0.38f}, 0.18f, 0.07f)}),
                           36),
                       [](ToyDef& d) { d.colors = {kSantaRed, kGold, kDeepRed, kGold}; }));
    out.push_back(With(Toy(0, 5, "Santa belt",
                           Cut(Union({Box({0, 0}, {1.0f, 0.3f}, 0.12f), Box({0, 0}, {0.4f, 0.42f}, 0.1f)}), Box({0, 0}, {0.14f, 0.13f}, 0.04f)),
                           30),
                       [](ToyDef& d) { d.colors = {kBlack, kGold, kBlack, kGold}; }));
    out.push_back(With(Toy(0, 6, "Santa mitten",
                           Union({Ellipse({0.05f, 0.15f}, {0.5f, 0.65f}), Turn(Ellipse({-0.5f, 0.0f}, {0.18f, 0.34f}), 30, {-0.5f, 0}),
                                  Box({0.05f, -0.62f}, {0.52f, 0.2f}, 0.14f)}),
                           34),
                       [](ToyDef& d) {
                           d.colorAt = Bands({{-0.45f, kSantaRed}, {-9, kSnow}});
                           d.gameMode = 3;
                       }));
    out.push_back(With(Toy(0, 7, "Chimney",
                           Union({Box({0, -0.15f}, {0.62f, 0.75f}, 0.05f), Box({0, 0.62f}, {0.78f, 0.16f}, 0.06f),
                                  SmoothUnion(Ellipse({0, 0.8f}, {0.8f, 0.12f}), Circle({-0.4f, 0.84f}, 0.14f), 0.1f)}),
                           40),
                       [](ToyDef& d) {
                           d.arrangement = Arrangement::Square;
                           d.colorAt = Bands({{0.5f, kSnow}, {-9, kDeepRed}});
                       }));
}

// ---------------------------------------------------------------------------------------------
// [SECTION] 1 Characters
// ---------------------------------------------------------------------------------------------

void Characters(std::vector<ToyDef>& out) {
    out.push_back(With(Toy(1, 0, "Snowman",
                           Union({Circle({0, -0.55f}, 0.52f), Circle({0, 0.1f}, 0.38f), Circle({0, 0.62f}, 0.27f),
                                  Box({0, 0.92f}, {0.18f, 0.16f}, 0.03f), Box({0, 0.78f}, {0.3f, 0.04f}, 0.03f)}),
                           34),
                       [](ToyDef& d) { d.colorAt = Bands({{0.8f, kBlack}, {-9, kSnow}}); d.colors = {kSnow}; }));
    out.push_back(Toy(1, 1, "Reindeer",
                      Union({Circle({0, -0.1f}, 0.52f), Ellipse({0, -0.52f}, {0.3f, 0.24f}),
                             Capsule({-0.3f, 0.3f}, {-0.6f, 0.9f}, 0.07f), Capsule({-0.48f, 0.62f}, {-0.85f, 0.72f}, 0.06f),
                             Capsule({0.3f, 0.3f}, {0.6f, 0.9f}, 0.07f), Capsule({0.48f, 0.62f}, {0.85f, 0.72f}, 0.06f),
                             Turn(Ellipse({-0.55f, 0.15f}, {0.2f, 0.09f}), 25, {-0.55f, 0.15f}),
                             Turn(Ellipse({0.55f, 0.15f}, {0.2f, 0.09f}), -25, {0.55f, 0.15f})}),
                      36));
    out.push_back(With(Toy(1, 2, "Gingerbread man",
                           Union({Circle({0, 0.55f}, 0.3f), Box({0, -0.05f}, {0.34f, 0.38f}, 0.16f),
                                  Capsule({-0.3f, 0.15f}, {-0.72f, 0.0f}, 0.17f), Capsule({0.3f, 0.15f}, {0.72f, 0.0f}, 0.17f),
                                  Capsule({-0.18f, -0.35f}, {-0.42f, -0.85f}, 0.18f), Capsule({0.18f, -0.35f}, {0.42f, -0.85f}, 0.18f)}),
                           30),
                       [](ToyDef& d) { d.colors = {kGinger, kBrown}; }));
    out.push_back(With(Toy(1, 3, "Elf",
                           Union({Circle({0, -0.15f}, 0.46f), Poly({{-0.25f, -0.2f}, {-0.8f, 0.12f}, {-0.35f, 0.1f}}),
                                  Poly({{0.25f, -0.2f}, {0.8f, 0.12f}, {0.35f, 0.1f}}),
                                  Round(Poly({{-0.48f, 0.2f}, {0.48f, 0.2f}, {0.1f, 0.95f}}), 0.05f), Circle({0.12f, 0.98f}, 0.1f)}),
                           28),
                       [](ToyDef& d) { d.colorAt = Bands({{0.2f, kPine}, {-9, kSkin}}); }));
    out.push_back(With(Toy(1, 4, "Penguin",
                           Union({Ellipse({0, -0.15f}, {0.48f, 0.65f}), Circle({0, 0.55f}, 0.34f),
                                  Turn(Ellipse({-0.5f, -0.05f}, {0.13f, 0.4f}), -20, {-0.5f, 0.2f}),
                                  Turn(Ellipse({0.5f, -0.05f}, {0.13f, 0.4f}), 20, {0.5f, 0.2f}),
                                  Ellipse({-0.2f, -0.82f}, {0.2f, 0.08f}), Ellipse({0.2f, -0.82f}, {0.2f, 0.08f})}),
                           40),
                       [](ToyDef& d) { d.colorAt = Bands({{0.35f, kBlack}, {-9, kSnow}}); }));
    out.push_back(Toy(1, 5, "Polar bear",
                      Union({Head(0.55f, Circle({0.42f, 0.45f}, 0.18f)), Ellipse({0, -0.35f}, {0.28f, 0.2f})}), 40));
    out.push_back(With(Toy(1, 6, "Angel",
                           Union({Round(Poly({{0, 0.3f}, {-0.42f, -0.85f}, {0.42f, -0.85f}}), 0.08f), Circle({0, 0.5f}, 0.22f),
                                  Turn(Ellipse({-0.45f, 0.1f}, {0.36f, 0.2f}), 35, {-0.2f, 0.15f}),
                                  Turn(Ellipse({0.45f, 0.1f}, {0.36f, 0.2f}), -35, {0.2f, 0.15f}),
                                  Ring({0, 0.82f}, 0.14f, 0.035f), Capsule({0, 0.68f}, {0, 0.75f}, 0.03f)}),
                           30),
                       [](ToyDef& d) { d.colors = {kGold, kSnow, kIce, kSnow}; }));
    out.push_back(With(Toy(1, 7, "Nutcracker",
                           Union({Box({0, 0.7f}, {0.26f, 0.26f}, 0.04f), Box({0, 0.35f}, {0.22f, 0.14f}, 0.06f),
                                  Box({0, -0.05f}, {0.32f, 0.3f}, 0.08f), Box({-0.14f, -0.6f}, {0.12f, 0.28f}, 0.04f),
                                  Box({0.14f, -0.6f}, {0.12f, 0.28f}, 0.04f), Capsule({-0.33f, 0.15f}, {-0.4f, -0.25f}, 0.08f),
                                  Capsule({0.33f, 0.15f}, {0.4f, -0.25f}, 0.08f)}),
                           24),
                       [](ToyDef& d) {
                           d.colorAt = Bands({{0.48f, kBlack}, {0.22f, kSkin}, {-0.38f, kSantaRed}, {-9, kBlack}});
                           d.arrangement = Arrangement::Square;
                       }));
    out.push_back(With(Toy(1, 8, "Owl",
                           Union({Ellipse({0, -0.1f}, {0.58f, 0.7f}), Poly({{-0.5f, 0.3f}, {-0.55f, 0.8f}, {-0.15f, 0.5f}}),
                                  Poly({{0.5f, 0.3f}, {0.55f, 0.8f}, {0.15f, 0.5f}})}),
                           40),
                       [](ToyDef& d) { d.colors = {kBrown, kOrange, kCream, kBrown}; }));
    out.push_back(With(Toy(1, 9, "Fox",
                           Union({Round(Poly({{-0.7f, 0.25f}, {0.7f, 0.25f}, {0.0f, -0.75f}}), 0.12f), Circle({0, 0.05f}, 0.45f),
                                  Round(Poly({{-0.65f, 0.2f}, {-0.55f, 0.9f}, {-0.15f, 0.35f}}), 0.05f),
                                  Round(Poly({{0.65f, 0.2f}, {0.55f, 0.9f}, {0.15f, 0.35f}}), 0.05f)}),
                           36),
                       [](ToyDef& d) { d.colorAt = Bands({{-0.25f, kOrange}, {-9, kSnow}}); }));
    out.push_back(Toy(1, 10, "Cat",
                      Union({Ellipse({0, -0.05f}, {0.62f, 0.52f}), Round(Poly({{-0.58f, 0.1f}, {-0.52f, 0.75f}, {-0.12f, 0.42f}}), 0.05f),
                             Round(Poly({{0.58f, 0.1f}, {0.52f, 0.75f}, {0.12f, 0.42f}}), 0.05f)}),
                      40));
    out.push_back(With(Toy(1, 11, "Puppy",
                           Union({Circle({0, 0.05f}, 0.52f), Turn(Capsule({-0.5f, 0.35f}, {-0.62f, -0.25f}, 0.17f), 0, {0, 0}),
                                  Capsule({0.5f, 0.35f}, {0.62f, -0.25f}, 0.17f), Ellipse({0, -0.4f}, {0.34f, 0.24f})}),
                           30),
                       [](ToyDef& d) { d.colors = {kGinger, kBrown, kCream}; }));
    out.push_back(Toy(1, 12, "Bunny",
                      Union({Circle({0, -0.35f}, 0.5f), Ellipse({-0.22f, 0.45f}, {0.15f, 0.45f}), Ellipse({0.22f, 0.45f}, {0.15f, 0.45f})}),
                      36));
    out.push_back(Toy(1, 13, "Bear",
                      Union({Head(0.55f, Circle({0.45f, 0.42f}, 0.2f)), Ellipse({0, -0.32f}, {0.26f, 0.2f})}), 40));
    out.push_back(Toy(1, 14, "Unicorn",
                      Union({Ellipse({0, -0.1f}, {0.46f, 0.56f}), Ellipse({0, -0.55f}, {0.32f, 0.22f}),
                             Round(Poly({{-0.08f, 0.4f}, {0.08f, 0.4f}, {0.02f, 0.98f}}), 0.03f),
                             Round(Poly({{-0.42f, 0.25f}, {-0.38f, 0.62f}, {-0.18f, 0.42f}}), 0.04f),
                             Round(Poly({{0.42f, 0.25f}, {0.38f, 0.62f}, {0.18f, 0.42f}}), 0.04f)}),
                      36));
    out.push_back(Toy(1, 15, "Dinosaur",
                      Union({Ellipse({-0.05f, -0.2f}, {0.58f, 0.38f}), Capsule({0.35f, 0.0f}, {0.55f, 0.45f}, 0.17f),
                             Ellipse({0.68f, 0.5f}, {0.26f, 0.17f}), Round(Poly({{-0.5f, -0.05f}, {-1.05f, -0.45f}, {-0.45f, -0.4f}}), 0.04f),
                             Box({-0.3f, -0.62f}, {0.1f, 0.15f}, 0.05f), Box({0.25f, -0.62f}, {0.1f, 0.15f}, 0.05f),
                             Poly({{-0.4f, 0.1f}, {-0.3f, 0.32f}, {-0.2f, 0.15f}}), Poly({{-0.15f, 0.15f}, {-0.03f, 0.37f}, {0.08f, 0.16f}}),
                             Poly({{0.1f, 0.12f}, {0.2f, 0.33f}, {0.3f, 0.12f}})}),
                      36));
    // A Christmas mouse: a pear-shaped face narrowing to its nose, tall oval ears leaning out from
    // under a Santa hat that flops to one side, so it never reads as a round head with two round ears.
    out.push_back(With(Toy(1, 16, "Mouse",
                           Union({SmoothUnion(Circle({0, -0.08f}, 0.42f), Ellipse({0, -0.54f}, {0.15f, 0.16f}), 0.22f),
                                  Turn(Ellipse({-0.54f, 0.14f}, {0.21f, 0.27f}), 24, {-0.54f, 0.14f}),
                                  Turn(Ellipse({0.54f, 0.14f}, {0.21f, 0.27f}), -24, {0.54f, 0.14f}),
                                  Capsule({-0.3f, 0.38f}, {0.3f, 0.38f}, 0.1f),
                                  Round(Poly({{-0.26f, 0.44f}, {0.26f, 0.44f}, {0.5f, 0.95f}}), 0.05f),
                                  Circle({0.56f, 0.99f}, 0.12f)}),
                           36),
                       [](ToyDef& d) { d.colorAt = Bands({{0.5f, kSantaRed}, {0.24f, kSnow}, {-9, kSilver}}); }));
    out.push_back(With(Toy(1, 17, "Panda",
                           Union({Ellipse({0, 0}, {0.6f, 0.52f}), Circle({-0.48f, 0.45f}, 0.2f), Circle({0.48f, 0.45f}, 0.2f)}), 40),
                       [](ToyDef& d) { d.colors = {kSnow, kBlack}; }));
    out.push_back(Toy(1, 18, "Squirrel",
                      Union({Ellipse({0.2f, -0.3f}, {0.35f, 0.42f}), Circle({0.3f, 0.3f}, 0.26f),
                             Round(Poly({{0.18f, 0.45f}, {0.22f, 0.72f}, {0.36f, 0.5f}}), 0.03f),
                             SmoothUnion(Circle({-0.35f, 0.25f}, 0.38f), Ellipse({-0.3f, -0.35f}, {0.25f, 0.4f}), 0.2f)}),
                      34));
}

// ---------------------------------------------------------------------------------------------
// [SECTION] 2 Gifts
// ---------------------------------------------------------------------------------------------

void Gifts(std::vector<ToyDef>& out) {
    const auto ribbon = [](vec3 box, vec3 tie) { return std::vector<vec3>{tie, box, box, tie, box, box}; };
    out.push_back(With(Toy(2, 0, "Gift box", Gift({0, -0.2f}, {0.72f, 0.62f}, 0.55f), 30),
                       [&](ToyDef& d) {
                           d.colors = ribbon(kSantaRed, kGold);
                           d.arrangement = Arrangement::Square;
                       }));
    out.push_back(With(Toy(2, 1, "Tall gift", Gift({0, -0.25f}, {0.42f, 0.7f}, 0.45f), 30),
                       [&](ToyDef& d) { d.colors = ribbon(kPine, kSantaRed); }));
    out.push_back(With(Toy(2, 2, "Wide gift", Gift({0, -0.15f}, {0.85f, 0.42f}, 0.5f), 34),
                       [&](ToyDef& d) { d.colors = ribbon(kPurple, kGold); }));
    out.push_back(With(Toy(2, 3, "Gift stack",
                           Union({Box({0, -0.5f}, {0.75f, 0.38f}, 0.08f), Box({0.05f, 0.12f}, {0.52f, 0.26f}, 0.08f),
                                  Bow({0.05f, 0.48f}, 0.4f)}),
                           40),
                       [](ToyDef& d) {
                           d.colorAt = Bands({{0.35f, kGold}, {-0.12f, kPine}, {-9, kSantaRed}});
                           d.arrangement = Arrangement::Square;
                       }));
    out.push_back(With(Toy(2, 4, "Hat box",
                           Union({Box({0, -0.2f}, {0.72f, 0.52f}, 0.3f), Box({0, 0.35f}, {0.8f, 0.14f}, 0.12f), Bow({0, 0.6f}, 0.38f)}), 34),
                       [](ToyDef& d) { d.colors = {kPink, kSnow, kPink, kSantaRed}; }));
    out.push_back(With(Toy(2, 5, "Heart box", Union({Heart({0, -0.1f}, 0.62f), Bow({0, 0.55f}, 0.4f)}), 36),
                       [](ToyDef& d) { d.colors = {kSantaRed, kPink, kSantaRed}; }));
    out.push_back(With(Toy(2, 6, "Gift bag",
                           Union({Round(Poly({{-0.62f, -0.8f}, {0.62f, -0.8f}, {0.48f, 0.35f}, {-0.48f, 0.35f}}), 0.05f),
                                  Cut(Ellipse({0, 0.42f}, {0.32f, 0.4f}), Ellipse({0, 0.4f}, {0.2f, 0.28f}))}),
                           32),
                       [](ToyDef& d) { d.colors = {kPine, kGold}; }));
    out.push_back(With(Toy(2, 7, "Cracker",
                           Union({Box({0, 0}, {0.45f, 0.26f}, 0.12f), Round(Poly({{-0.45f, 0.1f}, {-0.95f, 0.35f}, {-0.95f, -0.35f}, {-0.45f, -0.1f}}), 0.05f),
                                  Round(Poly({{0.45f, 0.1f}, {0.95f, 0.35f}, {0.95f, -0.35f}, {0.45f, -0.1f}}), 0.05f)}),
                           24),
                       [](ToyDef& d) { d.colors = {kSantaRed, kGold, kSantaRed}; }));
    out.push_back(With(Toy(2, 8, "Bow",
                           Union({Bow({0, 0.15f}, 1.0f), Turn(Box({-0.25f, -0.45f}, {0.12f, 0.4f}, 0.06f), -20, {0, 0.1f}),
                                  Turn(Box({0.25f, -0.45f}, {0.12f, 0.4f}, 0.06f), 20, {0, 0.1f})}),
                           34),
                       [](ToyDef& d) { d.colors = {kSantaRed, kDeepRed}; }));
}

// ---------------------------------------------------------------------------------------------
// [SECTION] 3 Ornaments
// ---------------------------------------------------------------------------------------------

void Ornaments(std::vector<ToyDef>& out) {
    out.push_back(Toy(3, 0, "Bauble",
                      Union({Circle({0, -0.1f}, 0.72f), Box({0, 0.68f}, {0.18f, 0.1f}, 0.03f), Ring({0, 0.85f}, 0.1f, 0.03f)}), 30));
    out.push_back(With(Toy(3, 1, "Star", Round(Star({0, 0}, 5, 0.95f, 0.42f), 0.05f), 30),
                       [](ToyDef& d) { d.colors = {kGold, kOrange}; }));
    out.push_back(With(Toy(3, 2, "Bell",
                           Union({SmoothUnion(Round(Poly({{-0.7f, -0.55f}, {0.7f, -0.55f}, {0.38f, 0.1f}, {0.3f, 0.55f}, {-0.3f, 0.55f}, {-0.38f, 0.1f}}), 0.06f),
                                              Circle({0, 0.55f}, 0.3f), 0.2f),
                                  Box({0, -0.58f}, {0.8f, 0.08f}, 0.07f), Circle({0, -0.72f}, 0.14f), Ring({0, 0.9f}, 0.1f, 0.035f)}),
                           30),
                       [](ToyDef& d) { d.colors = {kGold, kGold, kOrange}; }));
    out.push_back(With(Toy(3, 3, "Snowflake",
                           [] {
                               std::vector<Sdf> arms = {Circle({0, 0}, 0.34f)};
                               for (int i = 0; i < 6; ++i) {
                                   const float a = kPi / 3 * static_cast<float>(i) + kPi / 2;
                                   const vec2 dir(std::cos(a), std::sin(a)), side(-dir.y, dir.x);
                                   arms.push_back(Capsule({0, 0}, dir * 0.9f, 0.16f));
                                   arms.push_back(Capsule(dir * 0.55f, dir * 0.75f + side * 0.2f, 0.06f));
                                   arms.push_back(Capsule(dir * 0.55f, dir * 0.75f - side * 0.2f, 0.06f));
                               }
                               return Union(arms);
                           }(),
                           22),
                       [](ToyDef& d) {
                           d.colors = {kIce, kSnow};
                           d.arrangement = Arrangement::Rings;
                       }));
    out.push_back(With(Toy(3, 4, "Candy cane",
                           Union({Capsule({0.25f, -0.95f}, {0.25f, 0.35f}, 0.2f),
                                  Cut(Intersect(Circle({-0.12f, 0.35f}, 0.57f), Box({-0.12f, 0.7f}, {0.7f, 0.36f}, 0.0f)),
                                      Circle({-0.12f, 0.35f}, 0.17f)),
                                  Circle({-0.49f, 0.35f}, 0.2f)}),
                           28),
                       [](ToyDef& d) { d.colors = {kSantaRed, kSnow}; }));
    out.push_back(With(Toy(3, 5, "Tree ornament", Union({Tree({0, 0}, 0.72f, 3), Round(Star({0, 0.92f}, 5, 0.16f, 0.07f), 0.02f)}), 30),
                       [](ToyDef& d) { d.colorAt = Bands({{0.75f, kGold}, {-0.45f, kPine}, {-9, kBrown}}); }));
    out.push_back(With(Toy(3, 6, "Wreath",
                           Union({Ring({0, 0}, 0.68f, 0.3f), Bow({0, -0.78f}, 0.42f)}), 30),
                       [](ToyDef& d) {
                           d.arrangement = Arrangement::Rings;
                           d.colors = {kPine, kDarkPine, kSantaRed};
                       }));
    out.push_back(With(Toy(3, 7, "Lantern",
                           Union({Box({0, -0.05f}, {0.45f, 0.62f}, 0.14f), Box({0, 0.62f}, {0.34f, 0.1f}, 0.04f),
                                  Round(Poly({{-0.3f, 0.7f}, {0.3f, 0.7f}, {0, 0.92f}}), 0.03f), Ring({0, 0.98f}, 0.09f, 0.03f),
                                  Box({0, -0.72f}, {0.55f, 0.08f}, 0.06f)}),
                           24),
                       [](ToyDef& d) { d.colors = {kGold, kOrange, kSantaRed}; }));
    out.push_back(With(Toy(3, 8, "Heart ornament", Union({Heart({0, 0}, 0.85f), Ring({0, 0.62f}, 0.1f, 0.035f)}), 32),
                       [](ToyDef& d) { d.colors = {kSantaRed, kPink}; }));
    out.push_back(With(Toy(3, 9, "Drop ornament",
                           Union({SmoothUnion(Circle({0, -0.3f}, 0.55f), Poly({{-0.3f, 0.0f}, {0.3f, 0.0f}, {0, 0.85f}}), 0.25f),
                                  Ring({0, 0.95f}, 0.09f, 0.03f)}),
                           28),
                       [](ToyDef& d) { d.colors = {kPurple, kIce, kPurple, kPink}; }));
    out.push_back(With(Toy(3, 10, "Icicle",
                           Union({Round(Poly({{-0.4f, 0.8f}, {0.4f, 0.8f}, {0.0f, -1.0f}}), 0.06f), Box({0, 0.82f}, {0.5f, 0.1f}, 0.08f)}), 20),
                       [](ToyDef& d) { d.colors = {kSnow, kIce}; }));
    out.push_back(With(Toy(3, 11, "Pine cone",
                           Union({Ellipse({0, -0.1f}, {0.5f, 0.78f}), Box({0, 0.75f}, {0.14f, 0.12f}, 0.04f),
                                  Turn(Ellipse({0.22f, 0.86f}, {0.22f, 0.09f}), 20, {0.05f, 0.85f})}),
                           32),
                       [](ToyDef& d) { d.colors = {kBrown, kGinger}; }));
}

// ---------------------------------------------------------------------------------------------
// [SECTION] 4 Stockings
// ---------------------------------------------------------------------------------------------

void Stockings(std::vector<ToyDef>& out) {
    struct Entry {
        const char* name;
        StockingStyle style;
        std::vector<vec3> colors;
        int bubbles;
    };
    const std::vector<Entry> entries = {
        {"Classic stocking", {}, {kSnow, kSantaRed, kSantaRed}, 36},
        {"Candy stripe stocking", {.lean = -6}, {kSnow, kSantaRed, kSnow}, 30},
        {"Elf stocking", {.elfToe = true}, {kSnow, kPine, kSantaRed}, 34},
        {"Chunky stocking", {.legWidth = 0.44f, .legLength = 0.75f, .footLength = 0.55f}, {kSnow, kDarkPine, kSantaRed}, 34},
        {"Tall stocking", {.legWidth = 0.32f, .legLength = 1.25f}, {kSnow, kSantaRed, kPine}, 34},
        {"Scalloped stocking", {.scalloped = true}, {kSnow, kPurple, kIce}, 36},
        {"Lucky stocking", {.lean = 8, .mirror = true}, {kGold, kSantaRed}, 36},
        {"Hanging stocking", {.loop = true}, {kSnow, kSantaRed, kGold}, 36},
        {"Rainbow stocking", {.lean = -4, .legLength = 1.05f}, {}, 40},
        {"Blue stocking", {.mirror = true}, {kSnow, Rgb(40, 110, 220), kIce}, 34},
        {"Gold stocking", {.legWidth = 0.38f, .scalloped = true, .mirror = true}, {kSnow, kGold, kOrange}, 36},
        {"Pointed stocking", {.footLength = 0.75f, .elfToe = true, .mirror = true}, {kSnow, kSantaRed, kPine}, 36},
        {"Sweet stocking", {.lean = 5, .cuff = 0.26f}, {kSnow, kPink, kSnow}, 36},
        {"Cosy stocking", {.legWidth = 0.4f, .legLength = 1.0f, .loop = true}, {kCream, kBrown, kSantaRed}, 38},
    };
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        out.push_back(With(Toy(4, static_cast<int>(i), e.name, Stocking(e.style), e.bubbles), [&](ToyDef& d) {
            if (!e.colors.empty()) {
                d.colors = {e.colors.begin() + 1, e.colors.end()};
                const float cuffFloor = 0.2f + e.style.legLength / 2 - e.style.cuff / 2 - 0.05f;
                const auto body = e.colors;
                d.colorAt = [body, cuffFloor](vec2 p) {
                    if (p.y >= cuffFloor) return body[0];
                    const size_t n = body.size() - 1;
                    return body[1 + static_cast<size_t>(std::floor((cuffFloor - p.y) / 0.22f)) % n];
                };
            }
            d.gameMode = static_cast<int>(i % 4 == 3 ? 3 : (i % 5 == 4 ? 1 : 0));
        }));
    }
}

// ---------------------------------------------------------------------------------------------
// [SECTION] 5 Others
// ---------------------------------------------------------------------------------------------

void Others(std::vector<ToyDef>& out) {
    out.push_back(With(Toy(5, 0, "Christmas tree", Union({Tree({0, -0.05f}, 0.85f, 3), Round(Star({0, 0.98f}, 5, 0.2f, 0.09f), 0.02f)}), 40),
                       [](ToyDef& d) { d.colorAt = Bands({{0.82f, kGold}, {-0.55f, kPine}, {-9, kBrown}}); }));
    out.push_back(With(Toy(5, 1, "Candle",
                           Union({Box({0, -0.3f}, {0.36f, 0.62f}, 0.08f), Ellipse({0, 0.62f}, {0.14f, 0.26f}), Box({0, -0.92f}, {0.6f, 0.08f}, 0.07f)}), 24),
                       [](ToyDef& d) { d.colors = {kSantaRed, kSnow}; d.gameMode = 2; }));
    out.push_back(With(Toy(5, 2, "Cocoa mug",
                           Union({Box({-0.1f, -0.15f}, {0.55f, 0.6f}, 0.16f), Ring({0.52f, -0.1f}, 0.28f, 0.09f),
                                  Circle({-0.35f, 0.55f}, 0.18f), Circle({-0.05f, 0.6f}, 0.2f), Circle({0.25f, 0.55f}, 0.17f)}),
                           30),
                       [](ToyDef& d) { d.colorAt = Bands({{0.45f, kSnow}, {-9, kSantaRed}}); }));
    out.push_back(With(Toy(5, 3, "Cookie", [] {
                           std::vector<Sdf> bumps = {Circle({0, 0}, 0.82f)};
                           for (int i = 0; i < 12; ++i) {
                               const float a = 2 * kPi * static_cast<float>(i) / 12;
                               bumps.push_back(Circle(0.82f * vec2(std::cos(a), std::sin(a)), 0.14f));
                           }
                           return Union(bumps);
                       }(), 34),
                       [](ToyDef& d) {
                           d.arrangement = Arrangement::Rings;
                           d.colors = {kGinger, kBrown, kGinger, kCream};
                       }));
    out.push_back(With(Toy(5, 4, "Holly",
                           [] {
                               auto leaf = [](float turn) {
                                   const Sdf blade = Ellipse({0.62f, 0}, {0.58f, 0.32f});
                                   const Sdf notches = Union({Circle({0.35f, 0.38f}, 0.13f), Circle({0.75f, 0.38f}, 0.13f),
                                                              Circle({0.35f, -0.38f}, 0.13f), Circle({0.75f, -0.38f}, 0.13f),
                                                              Circle({1.22f, 0.0f}, 0.1f)});
                                   return Turn(Cut(blade, notches), turn, {0, 0});
                               };
                               return Union({leaf(155), leaf(25), leaf(-90), Circle({-0.14f, 0.12f}, 0.18f),
                                             Circle({0.14f, 0.12f}, 0.18f), Circle({0, -0.12f}, 0.18f)});
                           }(),
                           26),
                       [](ToyDef& d) { d.colors = {kPine, kDarkPine, kSantaRed, kPine}; }));
    out.push_back(With(Toy(5, 5, "Mistletoe",
                           Union({Turn(Ellipse({-0.35f, -0.1f}, {0.42f, 0.2f}), 35, {-0.35f, -0.1f}),
                                  Turn(Ellipse({0.35f, -0.1f}, {0.42f, 0.2f}), -35, {0.35f, -0.1f}),
                                  Turn(Ellipse({-0.3f, 0.45f}, {0.36f, 0.17f}), -20, {-0.3f, 0.45f}),
                                  Turn(Ellipse({0.3f, 0.45f}, {0.36f, 0.17f}), 20, {0.3f, 0.45f}),
                                  Circle({-0.1f, 0.2f}, 0.13f), Circle({0.1f, 0.2f}, 0.13f), Circle({0, 0.05f}, 0.13f),
                                  Capsule({0, 0.2f}, {0, 0.9f}, 0.04f), Bow({0, 0.9f}, 0.22f)}),
                           24),
                       [](ToyDef& d) { d.colors = {kSantaRed, kPine, kSnow, kPine}; }));
    out.push_back(With(Toy(5, 6, "Gingerbread house",
                           Union({Box({0, -0.35f}, {0.65f, 0.5f}, 0.06f), Round(Poly({{-0.85f, 0.1f}, {0.85f, 0.1f}, {0, 0.85f}}), 0.06f),
                                  Box({0.42f, 0.6f}, {0.1f, 0.2f}, 0.03f)}),
                           36),
                       [](ToyDef& d) { d.colorAt = Bands({{0.1f, kSnow}, {-9, kGinger}}); d.arrangement = Arrangement::Square; }));
    out.push_back(With(Toy(5, 7, "Sleigh",
                           Union({Round(Poly({{-0.9f, 0.3f}, {-0.75f, -0.3f}, {0.65f, -0.3f}, {0.95f, 0.45f}, {0.6f, 0.25f}, {-0.3f, 0.15f}}), 0.07f),
                                  Capsule({-1.0f, -0.55f}, {0.8f, -0.55f}, 0.07f), Ring({0.85f, -0.4f}, 0.17f, 0.06f),
                                  Capsule({-0.5f, -0.5f}, {-0.5f, -0.3f}, 0.06f), Capsule({0.4f, -0.5f}, {0.4f, -0.3f}, 0.06f)}),
                           30),
                       [](ToyDef& d) { d.colors = {kSantaRed, kGold, kDeepRed}; }));
    out.push_back(With(Toy(5, 8, "Moon", Cut(Circle({0, 0}, 0.9f), Circle({0.45f, 0.3f}, 0.7f)), 28),
                       [](ToyDef& d) { d.colors = {kGold, kCream}; }));
    out.push_back(With(Toy(5, 9, "Ice skate",
                           Union({Box({-0.25f, 0.25f}, {0.32f, 0.5f}, 0.12f), Capsule({-0.25f, -0.2f}, {0.5f, -0.25f}, 0.28f),
                                  Capsule({-0.7f, -0.72f}, {0.75f, -0.72f}, 0.05f), Capsule({-0.45f, -0.72f}, {-0.45f, -0.45f}, 0.05f),
                                  Capsule({0.5f, -0.72f}, {0.5f, -0.45f}, 0.05f), Capsule({0.75f, -0.72f}, {0.85f, -0.6f}, 0.05f)}),
                           30),
                       [](ToyDef& d) { d.colors = {kSnow, kIce, kSnow}; }));
    out.push_back(With(Toy(5, 10, "Toy train",
                           Union({Box({0.25f, -0.1f}, {0.6f, 0.28f}, 0.08f), Box({-0.45f, 0.12f}, {0.3f, 0.5f}, 0.08f),
                                  Box({-0.45f, 0.66f}, {0.38f, 0.08f}, 0.06f), Box({0.55f, 0.35f}, {0.1f, 0.22f}, 0.04f),
                                  Circle({-0.5f, -0.45f}, 0.2f), Circle({0.05f, -0.45f}, 0.2f), Circle({0.55f, -0.45f}, 0.2f),
                                  Round(Poly({{0.85f, -0.38f}, {1.05f, -0.55f}, {0.85f, -0.55f}}), 0.03f)}),
                           28),
                       [](ToyDef& d) { d.colors = {kSantaRed, kPine, kGold}; }));
    out.push_back(With(Toy(5, 11, "Rocking horse",
                           Union({Ellipse({-0.05f, 0.12f}, {0.62f, 0.3f}), Capsule({0.4f, 0.2f}, {0.62f, 0.62f}, 0.2f),
                                  Turn(Ellipse({0.8f, 0.62f}, {0.3f, 0.17f}), -20, {0.8f, 0.62f}),
                                  Round(Poly({{0.5f, 0.72f}, {0.56f, 0.98f}, {0.68f, 0.76f}}), 0.03f),
                                  Capsule({-0.4f, 0.0f}, {-0.5f, -0.3f}, 0.11f), Capsule({0.3f, 0.0f}, {0.42f, -0.3f}, 0.11f),
                                  Intersect(Ring({0, 1.15f}, 1.5f, 0.09f), Box({0, -0.3f}, {1.1f, 0.35f})),
                                  Capsule({-0.62f, 0.22f}, {-0.92f, -0.05f}, 0.09f)}),
                           26),
                       [](ToyDef& d) { d.colors = {kBrown, kGinger, kSantaRed}; }));
}

// ---------------------------------------------------------------------------------------------
// [SECTION] 6 Xmas Glow
// ---------------------------------------------------------------------------------------------

void Glow(std::vector<ToyDef>& out) {
    const std::vector<std::pair<const char*, Sdf>> shapes = {
        {"Glow tree", Union({Tree({0, -0.05f}, 0.85f, 3), Round(Star({0, 0.98f}, 5, 0.2f, 0.09f), 0.02f)})},
        {"Glow star", Round(Star({0, -0.05f}, 5, 0.95f, 0.45f), 0.06f)},
        {"Glow heart", Heart({0, 0}, 0.85f)},
        {"Glow bell", Union({SmoothUnion(Round(Poly({{-0.7f, -0.55f}, {0.7f, -0.55f}, {0.38f, 0.1f}, {0.3f, 0.55f}, {-0.3f, 0.55f}, {-0.38f, 0.1f}}), 0.06f),
                                         Circle({0, 0.55f}, 0.3f), 0.2f),
                             Box({0, -0.58f}, {0.8f, 0.08f}, 0.07f), Circle({0, -0.72f}, 0.14f)})},
        {"Glow bauble", Union({Circle({0, -0.1f}, 0.75f), Box({0, 0.7f}, {0.18f, 0.1f}, 0.03f)})},
        {"Glow snowman", Union({Circle({0, -0.5f}, 0.52f), Circle({0, 0.18f}, 0.38f), Box({0, 0.66f}, {0.2f, 0.16f}, 0.03f),
                                Box({0, 0.52f}, {0.34f, 0.04f}, 0.03f)})},
        {"Glow gift", Gift({0, -0.2f}, {0.72f, 0.6f}, 0.5f)},
        {"Glow stocking", Stocking({})},
        {"Glow moon", Cut(Circle({0, 0}, 0.9f), Circle({0.45f, 0.3f}, 0.7f))},
        {"Glow snowflake", [] {
             std::vector<Sdf> arms = {Circle({0, 0}, 0.36f)};
             for (int i = 0; i < 6; ++i) {
                 const float a = kPi / 3 * static_cast<float>(i) + kPi / 2;
                 arms.push_back(Capsule({0, 0}, vec2(std::cos(a), std::sin(a)) * 0.88f, 0.18f));
             }
             return Union(arms);
         }()},
    };
    const std::vector<int> rainbow = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 13, 14, 15, 12};
    const std::vector<int> festive = {1, 5, 13, 12, 0, 4, 3, 6, 2, 14, 11, 7, 15, 9, 10, 8};
    const std::vector<int> cool = {7, 8, 9, 6, 14, 12, 10, 11, 0, 1, 2, 3, 4, 5, 13, 15};
    for (size_t i = 0; i < shapes.size(); ++i)
        out.push_back(With(Toy(6, static_cast<int>(i), shapes[i].first, shapes[i].second, 36), [&](ToyDef& d) {
            d.neon = i % 3 == 0 ? rainbow : (i % 3 == 1 ? festive : cool);
            d.gameMode = 5;
            if (i == 9) d.arrangement = Arrangement::Rings;
        }));
}

// ---------------------------------------------------------------------------------------------
// [SECTION] 7 Simple Dimple
// ---------------------------------------------------------------------------------------------

void SimpleDimple(std::vector<ToyDef>& out) {
    struct Entry {
        const char* name;
        Sdf shape;
        int bubbles;
        Arrangement arrangement;
    };
    const std::vector<Entry> entries = {
        {"Twin dimple", Box({0, 0}, {0.95f, 0.45f}, 0.44f), 2, Arrangement::Hex},
        {"Trio dimple", Round(Poly({{-0.85f, -0.6f}, {0.85f, -0.6f}, {0, 0.85f}}), 0.2f), 3, Arrangement::Hex},
        {"Square dimple", Box({0, 0}, {0.8f, 0.8f}, 0.3f), 4, Arrangement::Square},
        {"Heart dimple", Heart({0, 0}, 0.9f), 5, Arrangement::Hex},
        {"Star dimple", Round(Star({0, 0}, 5, 1.0f, 0.55f), 0.1f), 6, Arrangement::Rings},
        {"Tree dimple", Union({Tree({0, 0}, 0.9f, 3)}), 6, Arrangement::Hex},
        {"Bauble dimple", Union({Circle({0, -0.1f}, 0.8f), Box({0, 0.75f}, {0.2f, 0.12f}, 0.04f)}), 7, Arrangement::Rings},
        {"Snowman dimple", Union({Circle({0, -0.5f}, 0.5f), Circle({0, 0.25f}, 0.4f), Box({0, 0.78f}, {0.22f, 0.16f}, 0.04f)}), 2, Arrangement::Hex},
        {"Bell dimple", Union({SmoothUnion(Round(Poly({{-0.75f, -0.55f}, {0.75f, -0.55f}, {0.38f, 0.2f}, {-0.38f, 0.2f}}), 0.08f), Circle({0, 0.45f}, 0.4f), 0.2f),
                               Circle({0, -0.72f}, 0.16f)}), 4, Arrangement::Hex},
        {"Gift dimple", Gift({0, -0.2f}, {0.75f, 0.62f}, 0.5f), 4, Arrangement::Square},
        {"Mitten dimple", Union({Ellipse({0.05f, 0.15f}, {0.55f, 0.68f}), Turn(Ellipse({-0.55f, 0.0f}, {0.2f, 0.36f}), 30, {-0.55f, 0}),
                                 Box({0.05f, -0.66f}, {0.56f, 0.2f}, 0.14f)}), 4, Arrangement::Hex},
        {"Candy dimple", Union({Circle({0, 0}, 0.62f), Round(Poly({{-0.6f, 0}, {-1.05f, 0.32f}, {-1.05f, -0.32f}}), 0.06f),
                                Round(Poly({{0.6f, 0}, {1.05f, 0.32f}, {1.05f, -0.32f}}), 0.06f)}), 3, Arrangement::Hex},
        {"Moon dimple", Cut(Circle({0, 0}, 0.95f), Circle({0.5f, 0.3f}, 0.68f)), 4, Arrangement::Hex},
        {"Stocking dimple", Stocking({.legWidth = 0.42f}), 4, Arrangement::Hex},
        {"Gingerbread dimple",
         Union({Circle({0, 0.5f}, 0.36f), Box({0, -0.1f}, {0.42f, 0.42f}, 0.2f), Capsule({-0.35f, 0.05f}, {-0.8f, -0.05f}, 0.2f),
                Capsule({0.35f, 0.05f}, {0.8f, -0.05f}, 0.2f), Capsule({-0.2f, -0.45f}, {-0.45f, -0.9f}, 0.2f),
                Capsule({0.2f, -0.45f}, {0.45f, -0.9f}, 0.2f)}),
         3, Arrangement::Hex},
        {"Snowflake dimple", Union({Circle({0, 0}, 0.7f), [] {
             std::vector<Sdf> arms;
             for (int i = 0; i < 6; ++i) {
                 const float a = kPi / 3 * static_cast<float>(i) + kPi / 2;
                 arms.push_back(Capsule({0, 0}, vec2(std::cos(a), std::sin(a)) * 1.0f, 0.16f));
             }
             return Union(arms);
         }()}), 7, Arrangement::Rings},
    };
    for (size_t i = 0; i < entries.size(); ++i)
        out.push_back(With(Toy(7, static_cast<int>(i), entries[i].name, entries[i].shape, entries[i].bubbles), [&](ToyDef& d) {
            d.arrangement = entries[i].arrangement;
            d.gameMode = 4;
            d.softPop = true;
            if (i == 11) d.angle = "y";
        }));
}

// ---------------------------------------------------------------------------------------------
// [SECTION] 8 Artistic
// ---------------------------------------------------------------------------------------------

void Artistic(std::vector<ToyDef>& out) {
    auto petals = [](int n, float inner, float petal, float turn) {
        std::vector<Sdf> parts = {Circle({0, 0}, inner)};
        for (int i = 0; i < n; ++i) {
            const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n) + glm::radians(turn);
            parts.push_back(Circle(inner * vec2(std::cos(a), std::sin(a)), petal));
        }
        return Union(parts);
    };
    out.push_back(With(Toy(8, 0, "Mandala", petals(12, 0.82f, 0.2f, 15), 60),
                       [](ToyDef& d) { d.arrangement = Arrangement::Rings; }));
    out.push_back(Toy(8, 1, "Butterfly",
                      Union({Turn(Ellipse({-0.48f, 0.3f}, {0.5f, 0.38f}), -25, {-0.48f, 0.3f}),
                             Turn(Ellipse({0.48f, 0.3f}, {0.5f, 0.38f}), 25, {0.48f, 0.3f}),
                             Turn(Ellipse({-0.35f, -0.38f}, {0.35f, 0.3f}), 20, {-0.35f, -0.38f}),
                             Turn(Ellipse({0.35f, -0.38f}, {0.35f, 0.3f}), -20, {0.35f, -0.38f}),
                             Capsule({0, -0.6f}, {0, 0.55f}, 0.1f), Capsule({0, 0.55f}, {-0.22f, 0.85f}, 0.03f),
                             Capsule({0, 0.55f}, {0.22f, 0.85f}, 0.03f)}),
                      56));
    out.push_back(With(Toy(8, 2, "Rainbow", Intersect(Ring({0, -0.5f}, 0.72f, 0.42f), Box({0, 0.5f}, {1.5f, 1.0f})), 48),
                       [](ToyDef& d) {
                           d.arrangement = Arrangement::Rings;
                           d.ringCentre = {0, -0.5f};
                           d.colors = {kRainbow[5], kRainbow[3], kRainbow[2], kRainbow[1], kRainbow[0]};
                       }));
    out.push_back(With(Toy(8, 3, "Flower", petals(6, 0.55f, 0.4f, 90), 40),
                       [](ToyDef& d) {
                           d.arrangement = Arrangement::Rings;
                           d.angle = "y";
                           d.colors = {kGold, kPink, kSantaRed, kPurple};
                       }));
    out.push_back(With(Toy(8, 4, "Peacock",
                           Union({Intersect(Circle({0, -0.6f}, 1.25f), Box({0, 0.3f}, {1.5f, 0.9f})),
                                  Ellipse({0, -0.55f}, {0.2f, 0.32f}), Circle({0, -0.15f}, 0.14f)}),
                           60),
                       [](ToyDef& d) {
                           d.arrangement = Arrangement::Rings;
                           d.ringCentre = {0, -0.6f};
                           d.colors = {Rgb(30, 90, 200), Rgb(20, 160, 170), Rgb(40, 180, 90), kGold, Rgb(30, 90, 200), kPurple};
                       }));
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Limits
// ---------------------------------------------------------------------------------------------

template <size_t N>
bool Listed(const std::array<std::string_view, N>& list, const ToyDef& d) {
    const std::string id = std::to_string(d.category) + "/" + std::to_string(d.model);
    return std::find(list.begin(), list.end(), id) != list.end();
}

void ApplyLimits(ToyDef& d) {
    if (d.category == 7) {
        d.minBubbles = 2;
        d.maxBubbles = 12;
    }
    if (d.category == 7 || d.category == 8) d.softPop = true;
    if (Listed(kWordPuzzleModels, d)) d.minBubbles = std::max(d.minBubbles, kLongestWord);
    if (Listed(kCountPuzzleModels, d)) {
        d.minBubbles = std::max(d.minBubbles, kCountMin);
        d.maxBubbles = std::min(d.maxBubbles, kCountMax);
    }
    if (Listed(kMatchPuzzleModels, d)) {
        d.evenBubbles = true;
        d.maxBubbles = std::min(d.maxBubbles, kMatchMax);
    }
    d.bubbles = std::clamp(d.bubbles, d.minBubbles, d.maxBubbles);
}

}  // namespace

const std::vector<ToyDef>& Catalogue() {
    static const std::vector<ToyDef> all = [] {
        std::vector<ToyDef> out;
        Santa(out);
        Characters(out);
        Gifts(out);
        Ornaments(out);
        Stockings(out);
        Others(out);
        Glow(out);
        SimpleDimple(out);
        Artistic(out);
        for (auto& d : out) ApplyLimits(d);
        return out;
    }();
    return all;
}

}  // namespace tp::content
