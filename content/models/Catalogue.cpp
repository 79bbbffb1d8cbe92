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
// Radians for the cos and sin loops further down, such as the snowflake's arms and the cookie's
// bumps. Turn takes degrees instead, so the two must not be mixed: a sixth of a turn is kPi / 3 in
// those loops but 60 in a call to Turn.
constexpr float kPi = std::numbers::pi_v<float>;

// ---------------------------------------------------------------------------------------------
// [SECTION] Shape helpers
// ---------------------------------------------------------------------------------------------

Sdf Poly(std::initializer_list<vec2> points) { return Polygon(std::vector<vec2>(points)); }

// Two lobes of radius 0.56s stand s apart, so they overlap by 0.12s and leave the dip between
// them, and a triangle below draws them down to a point at c.y - 1.05s. The blend width is scaled
// by s like every other length here, so that a small printed heart keeps the proportions of a
// large outline.
Sdf Heart(vec2 c, float s) {
    return SmoothUnion(Union({Circle(c + s * vec2(-0.5f, 0.3f), 0.56f * s), Circle(c + s * vec2(0.5f, 0.3f), 0.56f * s)}),
                       Poly({c + s * vec2(-1.0f, 0.12f), c + s * vec2(1.0f, 0.12f), c + s * vec2(0.0f, -1.05f)}), 0.25f * s);
}

Sdf Tree(vec2 c, float s, int tiers) {
    std::vector<Sdf> parts;
    for (int i = 0; i < tiers; ++i) {
        // The max keeps a tree of one tier from dividing by zero: t is then 0 and the single
        // triangle has the full width.
        const float t = static_cast<float>(i) / static_cast<float>(std::max(tiers - 1, 1));
        // The climb divides by the number of tiers, not by one less as t does, so the last base
        // stays short of the full 0.992s. Each tier is 0.95s high and the steps are at most half
        // of 0.992s for two tiers or more, so neighbouring tiers always overlap.
        const float w = s * (1.0f - 0.45f * t), y0 = c.y + s * (-0.55f + 0.62f * static_cast<float>(i) / tiers * 1.6f);
        parts.push_back(Round(Poly({{c.x - w, y0}, {c.x + w, y0}, {c.x, y0 + 0.95f * s}}), 0.06f * s));
    }
    // The trunk runs from -0.94s up to -0.5s, which is 0.05s above the lowest tier's base, so the
    // two join. Toys that paint a brown trunk by height rely on where this ends: the tree ornament
    // has c.y = -0.1 and s = 0.8, which puts the lowest base at -0.54, and its brown starts at
    // -0.55.
    parts.push_back(Box(c + s * vec2(0, -0.72f), s * vec2(0.2f, 0.22f), 0.05f * s));
    return Union(parts);
}

// The two loops mirror each other about c, in place and in tilt. Each is 0.48s in half length but
// only 0.45s from the middle, so before the tilt they pass each other by a little, and the knot
// covers the join.
Sdf Bow(vec2 c, float s) {
    return Union({Turn(Ellipse(c + s * vec2(-0.45f, 0.05f), s * vec2(0.48f, 0.3f)), 20, c),
                  Turn(Ellipse(c + s * vec2(0.45f, 0.05f), s * vec2(0.48f, 0.3f)), -20, c),
                  Circle(c, 0.2f * s)});
}

// The bow's middle sits 0.17 of its size above the lid while its knot has a radius of 0.2 of that
// size, so the knot dips 0.03 of it into the box and the outline stays in one piece. For the tall
// gift the lid is at 0.45, the bow's middle at 0.5265 and the knot's lowest point at 0.4365.
Sdf Gift(vec2 c, vec2 half, float bow) {
    return Union({Box(c, half, 0.1f), Bow(c + vec2(0, half.y + 0.17f * bow), bow)});
}

// Measures of a stocking before it leans: the leg stands upright about x = 0 with its middle at y
// = 0.2, and the toe points to positive x. The tables below fill it with designated initialisers,
// which C++ accepts only in the order the fields are declared, so moving a field here breaks the
// entries that name it out of turn.
struct StockingStyle {
    float lean = 0.0f;       // degrees the leg leans
    // Half the leg's width: Stocking hands it to Box as a half extent, so 0.36 makes a leg 0.72
    // wide. The foot, the ankle and the heel take their radii from it too, so a wider leg also
    // gets a thicker foot.
    float legWidth = 0.36f;
    // The whole length, halved where it is used. The leg grows both ways from y = 0.2 while the
    // foot stays where it is: 1.4 reaches from -0.5 to 0.9, and the default from -0.25 to 0.65.
    float legLength = 0.9f;
    // Where the foot's centre line ends, not where the toe does: the long foot's rounding adds
    // 0.95 of legWidth, so the default 0.62 ends near x = 0.96.
    float footLength = 0.62f;
    float cuff = 0.2f;       // height of the cuff
    // Takes the place of the flared and of the plain cuff: Stocking asks for this one first, so
    // flare has no cuff shape of its own when both are set, though it still widens the points and
    // the row of pompoms.
    bool scalloped = false;
    // A thin curl rising from the end of the foot, with a small ball at its tip.
    bool elfToe = false;
    // A hanging ring at the back of the cuff, on the side away from the toe; mirror carries it
    // across with the rest.
    bool loop = false;
    bool mirror = false;     // toe to the left
    int pompoms = 0;         // balls along the cuff's top
    bool heel = false;       // a round heel standing out at the back
    bool flare = false;      // the cuff wider than the leg, like a bell
    bool zigzag = false;     // the cuff's lower edge in points
    bool roundToe = false;   // a big round toe in place of the long foot
};

// A stocking's own frame to the toy's: its lean, then the mirror.
Sdf Placed(const StockingStyle& st, Sdf shape) {
    // Leaning turns about the middle of the leg, (0, 0.2), in degrees. It comes before the mirror,
    // so a mirrored stocking leans to the other side than the same number does without mirror.
    // Outline and prints both pass through here; a shape that skipped it would sit askew on a
    // leaning stocking.
    shape = Turn(std::move(shape), st.lean, {0, 0.2f});
    // The mirror asks the old shape about the point on the other side of x = 0. The lambda must
    // hold a copy: a reference would name the very variable that is being overwritten, so the
    // shape would call itself, and it would dangle once this function returned.
    if (st.mirror) shape = [shape](vec2 p) { return shape({-p.x, p.y}); };
    return shape;
}

// The leg's upper edge before the lean, 0.65 for the default length. The cuff, the striped print
// and the height at which the cuff's colour ends are all reckoned from it, so a change of
// legLength moves them together.
float StockingTop(const StockingStyle& st) { return 0.2f + st.legLength / 2; }

// Collects overlapping parts in the upright frame and places their union only once, at the end, so
// that none of the parts has to know about the lean or the mirror. The choices for cuff, points,
// pompoms, heel, toe and loop add parts independently of one another, apart from the three cuffs,
// of which one is taken.
Sdf Stocking(const StockingStyle& st) {
    const float w = st.legWidth;
    // Leg, foot and ankle. The ankle's circle is a little wider than the leg, 1.05w against w, and
    // rounds off the corner where the leg's box and the foot meet. The round toe is a circle of
    // 1.2w at three quarters of the foot's length; it replaces the long capsule.
    std::vector<Sdf> parts = {
        Box({0, 0.2f}, {w, st.legLength / 2}, 0.12f),
        st.roundToe ? Circle({st.footLength * 0.75f, -0.22f}, w * 1.2f) : Capsule({0, -0.2f}, {st.footLength, -0.28f}, w * 0.95f),
        Circle({0, -0.22f}, w * 1.05f),
    };
    const float top = StockingTop(st);
    // Half the width at the cuff's widest. The points and the pompoms spread over it as well, so
    // they follow the flare. With the default leg it is 0.43, or 0.54 when flared.
    const float cuffHalf = w + (st.flare ? 0.18f : 0.07f);
    if (st.scalloped) {
        // Five scallops spread from one side of the leg to the other. With the default leg of 0.36
        // they stand 0.21 apart and are 0.22 across, so they just touch. The spacing grows with
        // the leg but the radius does not, so gaps open between them once legWidth passes 0.38.
        for (int i = -2; i <= 2; ++i) parts.push_back(Circle({static_cast<float>(i) * (w + 0.06f) / 2, top - 0.02f}, 0.11f));
        // A band over the upper halves of the scallops, so that only their lower edges show as a
        // wavy hem.
        parts.push_back(Box({0, top + 0.05f}, {w + 0.08f, st.cuff / 2}, 0.06f));
    } else if (st.flare) {
        // As wide as the leg at its lower edge and as cuffHalf at the top, which gives the bell
        // shape without a step where the cuff meets the leg.
        parts.push_back(Round(Poly({{-w, top - st.cuff / 2}, {w, top - st.cuff / 2}, {cuffHalf, top + st.cuff / 2 + 0.04f},
                                    {-cuffHalf, top + st.cuff / 2 + 0.04f}}), 0.05f));
    } else {
        // The added 0.02 in height and in position cancel at the bottom, so the lower edge is
        // exactly top - cuff / 2, the line from which the points below hang. By default the cuff
        // runs from 0.55 to 0.79.
        parts.push_back(Box({0, top + 0.02f}, {cuffHalf, st.cuff / 2 + 0.02f}, 0.08f));
    }
    // Cuts the cuff's width into four equal cells and hangs one triangle from the middle of each.
    if (st.zigzag)
        for (int i = 0; i < 4; ++i) {
            // For a cuffHalf of 0.43 the points come at -0.3225, -0.1075, 0.1075 and 0.3225. They
            // are 0.2 wide and 0.215 apart, so they stand almost side by side.
            const float x = -cuffHalf + (static_cast<float>(i) + 0.5f) * cuffHalf / 2;
            parts.push_back(Round(Poly({{x - 0.1f, top - st.cuff / 2}, {x + 0.1f, top - st.cuff / 2}, {x, top - st.cuff / 2 - 0.14f}}), 0.02f));
        }
    for (int i = 0; i < st.pompoms; ++i) {
        // A single pompom is set in the middle by itself, since the spread divides by one less
        // than their number. Otherwise the first and the last stand at 0.7 of cuffHalf on either
        // side: three of them on the gold stocking, where cuffHalf is 0.45, come at -0.315, 0 and
        // 0.315.
        const float x = st.pompoms == 1 ? 0.0f : -cuffHalf * 0.7f + 1.4f * cuffHalf * static_cast<float>(i) / static_cast<float>(st.pompoms - 1);
        // The centre is 0.1 above the cuff's nominal top and the radius is 0.12, so each ball
        // bites into the cuff instead of floating over it.
        parts.push_back(Circle({x, top + st.cuff / 2 + 0.1f}, 0.12f));
    }
    // Reaches back to -1.3w, past the ankle's -1.05w, which is what makes the heel stand out
    // behind the leg.
    if (st.heel) parts.push_back(Circle({-w * 0.55f, -0.38f}, w * 0.75f));
    if (st.elfToe) {
        // Starts at the foot's end and climbs to the right by 0.3 and upwards by 0.32; the ball
        // that follows overlaps its tip. Both depend on footLength, so the curl stays on the toe
        // of a longer foot.
        parts.push_back(Capsule({st.footLength, -0.3f}, {st.footLength + 0.3f, 0.02f}, 0.13f));
        parts.push_back(Circle({st.footLength + 0.32f, 0.1f}, 0.1f));
    }
    if (st.loop) parts.push_back(Ring({-w - 0.05f, top + 0.12f}, 0.11f, 0.04f));
    return Placed(st, Union(parts));
}

// Head with two ears placed symmetrically.
Sdf Head(float r, Sdf ear) { return Union({Circle({0, 0}, r), ear, [ear](vec2 p) { return ear({-p.x, p.y}); }}); }

// Printed faces. Tints multiply the slab's colour: ink stays near black on any colour, blush
// warms whatever it lies on.
constexpr vec3 kInk = Rgb(38, 28, 40);
// Each tint below is a factor and not a paint: on a dark slab even this light red can only darken
// further. That is why white details on ink are left out of the print instead of being printed
// over it.
constexpr vec3 kBlush = Rgb(255, 150, 150);
constexpr vec3 kCarrot = Rgb(255, 130, 40);
constexpr vec3 kShade = Rgb(150, 150, 165);

// Takes the shape by value and moves it on, so that a shape built in the call is handed over
// without another copy.
Print Ink(Sdf s) { return {std::move(s), kInk}; }

// A pair of round eyes about x = 0, each with a glint left unprinted.
void Eyes(ToyDef& d, vec2 right, float r) {
    // Only the right eye is given; its x is negated for the left one. A face turned to the side,
    // or one whose middle is not at x = 0, has to print its eye by itself, as the robin does.
    for (float side : {-1.0f, 1.0f}) {
        const vec2 c(side * right.x, right.y);
        // The glint is a hole in the ink, as a lighter spot cannot be printed over it. Its offset
        // is the same for both eyes rather than mirrored, so the light seems to come from the
        // upper left on both. It lies wholly inside: its far edge is about 0.74r from the eye's
        // centre.
        d.prints.push_back(Ink(Cut(Circle(c, r), Circle(c + r * vec2(-0.3f, 0.32f), r * 0.3f))));
    }
}

// Mirrors one given cheek about x = 0, as Eyes does, and flattens it to 0.7 of its width.
void Cheeks(ToyDef& d, vec2 right, float r) {
    for (float side : {-1.0f, 1.0f}) d.prints.push_back({Ellipse({side * right.x, right.y}, {r, r * 0.7f}), kBlush});
}

// The lower arc of a circle: a smile of the given half width.
Sdf Smile(vec2 c, float halfWidth, float line) {
    // The circle is placed so that it passes through both corners of the mouth, at c plus and
    // minus halfWidth: its centre lies 0.7 halfWidth higher and its radius is the distance from
    // there to a corner, about 1.22 halfWidth. The lowest point is then about 0.52 halfWidth under
    // c. A half width of 0.12 gives a radius of 0.146 and a mouth 0.063 deep.
    const vec2 centre = c + vec2(0, halfWidth * 0.7f);
    const float radius = glm::length(vec2(halfWidth, halfWidth * 0.7f));
    // The box keeps the part of the ring between the two corners and drops the upper arc: it ends
    // about 0.24 halfWidth above c, well below the circle's centre. The two dots, slightly thicker
    // than the line, round off the cut ends.
    return Union({Intersect(Ring(centre, radius, line), Box(c + vec2(0, -radius * 0.3f), {halfWidth, radius * 0.5f})),
                  Circle(c + vec2(-halfWidth, halfWidth * 0.02f), line * 1.1f), Circle(c + vec2(halfWidth, halfWidth * 0.02f), line * 1.1f)});
}

// A row of round buttons down a body.
void Buttons(ToyDef& d, vec2 top, float gap, int n, float r, vec3 tint = kInk) {
    // Counts downwards from top: the snowman's three, with a gap of 0.14 from 0.24, come at 0.24,
    // 0.10 and -0.04. The gap is from centre to centre, so it has to be more than 2r for the
    // buttons to stay apart.
    for (int i = 0; i < n; ++i) d.prints.push_back({Circle(top - vec2(0, gap * static_cast<float>(i)), r), tint});
}

// Colours by height: the first band whose floor lies below the point.
std::function<vec3(vec2)> Bands(std::vector<std::pair<float, vec3>> bands) {
    // The first match wins, so the bands have to be listed from the highest floor to the lowest.
    // On the Santa face a point at y = 0.4 fails the floor of 0.52 and takes the snow of 0.28.
    // Height is all that is compared: parts beside each other at one height share a colour, and it
    // takes a print to tell them apart.
    return [bands = std::move(bands)](vec2 p) {
        for (const auto& [floor, c] : bands)
            if (p.y >= floor) return c;
        // Reached only below the last floor, which the lists here set to -9, far under the toys.
        // An empty list must not be given, as back() needs an element.
        return bands.back().second;
    };
}

// Fills in what each toy must have. Everything else, such as the colours, the arrangement and the
// limits, keeps ToyDef's defaults until With or ApplyLimits changes it. The category and the model
// together form the toy's identity: Listed joins them to look the toy up in the puzzle lists, so
// renumbering a toy changes which puzzles it belongs to.
ToyDef Toy(int c, int m, std::string name, Sdf shape, int bubbles = 40) {
    ToyDef d;
    d.category = c;
    d.model = m;
    d.name = std::move(name);
    d.shape = std::move(shape);
    d.bubbles = bubbles;
    return d;
}

// Lets a toy be finished inside one expression. The function runs before this returns, so it may
// capture the caller's locals by reference; but whatever it stores in the toy, a colorAt above
// all, outlives the call and must own its data.
ToyDef With(ToyDef d, std::function<void(ToyDef&)> f) {
    f(d);
    return d;
}

// ---------------------------------------------------------------------------------------------
// [SECTION] 0 Santa
// ---------------------------------------------------------------------------------------------

void Santa(std::vector<ToyDef>& out) {
    // The outline is a union of overlapping simple shapes, as for the other toys, centred near the
    // origin and about one unit in reach. The blended circles at the bottom make the beard, the
    // four-cornered shape the cap and the flat box its brim.
    out.push_back(With(Toy(0, 0, "Santa face",
                           Union({Circle({0, -0.05f}, 0.58f), SmoothUnion(Circle({0, -0.42f}, 0.56f), Circle({0, -0.7f}, 0.36f), 0.2f),
                                  Round(Poly({{-0.58f, 0.38f}, {0.58f, 0.38f}, {0.42f, 0.95f}, {0.12f, 1.0f}}), 0.04f),
                                  Box({0, 0.4f}, {0.7f, 0.14f}, 0.13f), Circle({0.5f, 0.98f}, 0.17f)}),
                           44),
                       [](ToyDef& d) {
                           // The floors follow the outline: the brim's box spans 0.26 to 0.54, so
                           // snow between 0.28 and 0.52 covers it, with the red cap above, the
                           // skin below and then the beard from -0.3 down. Moving a part of the
                           // outline means moving its floor too.
                           d.colorAt = Bands({{0.52f, kSantaRed}, {0.28f, kSnow}, {-0.3f, kSkin}, {-9, kSnow}});
                           d.gameMode = 0;
                           Eyes(d, {0.17f, 0.13f}, 0.055f);
                           Cheeks(d, {0.33f, -0.02f}, 0.085f);
                           d.prints.push_back({Circle({0, -0.02f}, 0.085f), kBlush});
                           d.prints.push_back(Ink(Smile({0, -0.36f}, 0.12f, 0.024f)));
                       }));
    // The brim reaches up to -0.25, and the snow ends just under that, at -0.3. The capsule
    // bridges the cap's peak and the bobble, which would otherwise hang from a thin corner.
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
                           // The three floors pick out the cuff, which starts at 0.62, the boot
                           // itself and the sole, whose top is at -0.65.
                           d.colorAt = Bands({{0.6f, kSnow}, {-0.62f, kSantaRed}, {-9, kBlack}});
                           d.gameMode = 1;
                       }));
    // The toys that peep out are part of the outline and are then printed again in their own
    // colours, since by height alone they would all take the cream of the sack's neck. A shape
    // changed here has to be changed among the prints as well.
    out.push_back(With(Toy(0, 3, "Santa's sack of toys",
                           Union({SmoothUnion(Ellipse({0, -0.32f}, {0.78f, 0.6f}), Box({0, 0.3f}, {0.24f, 0.12f}, 0.08f), 0.3f),
                                  Ellipse({0, 0.45f}, {0.48f, 0.13f}), Circle({0.02f, 0.7f}, 0.19f), Circle({-0.14f, 0.86f}, 0.08f),
                                  Circle({0.18f, 0.86f}, 0.08f), Capsule({-0.32f, 0.45f}, {-0.4f, 0.88f}, 0.07f),
                                  Intersect(Ring({-0.55f, 0.88f}, 0.15f, 0.07f), Box({-0.55f, 1.0f}, {0.25f, 0.12f})),
                                  Box({0.42f, 0.66f}, {0.17f, 0.17f}, 0.03f), Bow({0.42f, 0.87f}, 0.16f)}),
                           30),
                       [](ToyDef& d) {
                           d.colorAt = Bands({{0.22f, kCream}, {-9, kBrown}});
                           // From here the prints repeat the stick, the box with its bow, the hook
                           // of the cane and the bear. The stick starts a little higher than in
                           // the outline, at 0.5 instead of 0.45, and so stays clear of the sack's
                           // collar, whose middle is at 0.45.
                           d.prints.push_back({Capsule({-0.32f, 0.5f}, {-0.4f, 0.88f}, 0.07f), kSantaRed});
                           d.prints.push_back({Box({0.42f, 0.66f}, {0.17f, 0.17f}, 0.03f), Rgb(80, 190, 90)});
                           d.prints.push_back({Bow({0.42f, 0.87f}, 0.16f), kSantaRed});
                           // The box begins at the ring's centre height, 0.88, so only the upper
                           // half of the ring is left. Its right end comes down at -0.55 + 0.15 =
                           // -0.4, just where the stick ends, which makes one cane of the two.
                           d.prints.push_back({Intersect(Ring({-0.55f, 0.88f}, 0.15f, 0.07f), Box({-0.55f, 1.0f}, {0.25f, 0.12f})), kSantaRed});
                           d.prints.push_back({Union({Circle({0.02f, 0.7f}, 0.19f), Circle({-0.14f, 0.86f}, 0.08f), Circle({0.18f, 0.86f}, 0.08f)}),
                                               Rgb(205, 140, 90)});
                           Eyes(d, {0.07f, 0.73f}, 0.03f);
                           d.prints.push_back(Ink(Circle({0.02f, 0.64f}, 0.03f)));
                           d.prints.push_back({Round(Star({0.3f, -0.4f}, 5, 0.2f, 0.09f), 0.02f), kGold});
                       }));
    out.push_back(With(Toy(0, 4, "Santa sleigh",
                           Union({Round(Poly({{-0.95f, 0.5f}, {-0.7f, -0.25f}, {0.6f, -0.25f}, {0.85f, 0.15f}, {0.95f, 0.6f}, {0.55f, 0.35f}, {-0.45f, 0.25f}}), 0.06f),
                                  Capsule({-0.85f, -0.55f}, {0.75f, -0.55f}, 0.08f), Capsule({-0.55f, -0.5f}, {-0.5f, -0.25f}, 0.07f),
                                  Capsule({0.45f, -0.5f}, {0.4f, -0.25f}, 0.07f), Ring({0.82f, -0.38f}, 0.18f, 0.07f)}),
                           36),
                       [](ToyDef& d) { d.colors = {kSantaRed, kGold, kDeepRed, kGold}; }));
    // The last box is cut out of belt and buckle alike, so the buckle's middle is a real opening
    // in the outline and not a print.
    out.push_back(With(Toy(0, 5, "Santa belt",
                           Cut(Union({Box({0, 0}, {1.0f, 0.3f}, 0.12f), Box({0, 0}, {0.4f, 0.42f}, 0.1f)}), Box({0, 0}, {0.14f, 0.13f}, 0.04f)),
                           30),
                       [](ToyDef& d) { d.colors = {kBlack, kGold, kBlack, kGold}; }));
    // The thumb is turned about its own centre, so its tilt can be changed without moving it away
    // from the hand.
    out.push_back(With(Toy(0, 6, "Santa mitten",
                           Union({Ellipse({0.05f, 0.15f}, {0.5f, 0.65f}), Turn(Ellipse({-0.5f, 0.0f}, {0.18f, 0.34f}), 30, {-0.5f, 0}),
                                  Box({0.05f, -0.62f}, {0.52f, 0.2f}, 0.14f)}),
                           34),
                       [](ToyDef& d) {
                           d.colorAt = Bands({{-0.45f, kSantaRed}, {-9, kSnow}});
                           d.gameMode = 3;
                       }));
    // Everything above the chimney's rim is legs and boots, upside down: two upright boxes and a
    // capsule pointing outwards from each.
    out.push_back(With(Toy(0, 7, "Santa in the chimney",
                           Union({Box({0, -0.1f}, {0.62f, 0.7f}, 0.05f), Box({0, 0.62f}, {0.78f, 0.16f}, 0.06f),
                                  SmoothUnion(Ellipse({0, 0.8f}, {0.8f, 0.12f}), Circle({-0.4f, 0.82f}, 0.1f), 0.1f),
                                  Box({-0.2f, 1.0f}, {0.11f, 0.16f}, 0.03f), Box({0.2f, 1.0f}, {0.11f, 0.16f}, 0.03f),
                                  Capsule({-0.22f, 1.2f}, {-0.45f, 1.22f}, 0.09f), Capsule({0.22f, 1.2f}, {0.45f, 1.22f}, 0.09f)}),
                           40),
                       [](ToyDef& d) {
                           d.arrangement = Arrangement::Square;
                           d.colorAt = Bands({{0.45f, kSnow}, {-9, kDeepRed}});
                           // By height the legs would take the snow's colour, so the trousers and
                           // the boots are printed over them. The prints are 0.12 in half width
                           // against 0.11 in the outline, so that no light edge is left along the
                           // legs.
                           for (float side : {-1.0f, 1.0f}) {
                               d.prints.push_back({Box({side * 0.2f, 0.98f}, {0.12f, 0.1f}, 0.03f), kSantaRed});
                               d.prints.push_back(Ink(Union({Box({side * 0.2f, 1.14f}, {0.12f, 0.07f}, 0.03f),
                                                             Capsule({side * 0.22f, 1.2f}, {side * 0.45f, 1.22f}, 0.09f)})));
                           }
                       }));
}

// ---------------------------------------------------------------------------------------------
// [SECTION] 1 Characters
// ---------------------------------------------------------------------------------------------

void Characters(std::vector<ToyDef>& out) {
    // The arms are capsules that start inside the middle ball, each with a short twig branching
    // from its outer part. The hat's brim overlaps both the head and the crown, which keeps the
    // outline in one piece.
    out.push_back(With(Toy(1, 0, "Snowman",
                           Union({Circle({0, -0.55f}, 0.52f), Circle({0, 0.1f}, 0.38f), Circle({0, 0.62f}, 0.27f),
                                  Box({0, 0.92f}, {0.18f, 0.16f}, 0.03f), Box({0, 0.78f}, {0.3f, 0.04f}, 0.03f),
                                  Capsule({-0.3f, 0.15f}, {-0.78f, 0.48f}, 0.045f), Capsule({-0.62f, 0.37f}, {-0.7f, 0.58f}, 0.04f),
                                  Capsule({0.3f, 0.15f}, {0.78f, 0.48f}, 0.045f), Capsule({0.62f, 0.37f}, {0.7f, 0.58f}, 0.04f)}),
                           34),
                       [](ToyDef& d) {
                           d.colorAt = Bands({{0.8f, kBlack}, {-9, kSnow}});
                           Eyes(d, {0.1f, 0.68f}, 0.045f);
                           d.prints.push_back({Round(Poly({{-0.01f, 0.63f}, {0.2f, 0.58f}, {-0.01f, 0.55f}}), 0.01f), kCarrot});
                           // Coals along a shallow curve: the square of x lifts the outer ones,
                           // though by no more than 0.0036 at x = -0.12, so the mouth is nearly
                           // straight.
                           for (float x : {-0.12f, -0.05f, 0.03f, 0.1f})
                               d.prints.push_back(Ink(Circle({x, 0.49f + 0.25f * x * x}, 0.022f)));
                           Buttons(d, {0, 0.24f}, 0.14f, 3, 0.045f);
                       }));
    // Each antler is one long capsule with a second branching off it at 0.62. The ears turn by
    // opposite angles about their own centres, so they mirror each other as the antlers do.
    out.push_back(With(Toy(1, 1, "Reindeer",
                           Union({Circle({0, -0.1f}, 0.52f), Ellipse({0, -0.52f}, {0.3f, 0.24f}),
                                  Capsule({-0.3f, 0.3f}, {-0.6f, 0.9f}, 0.07f), Capsule({-0.48f, 0.62f}, {-0.85f, 0.72f}, 0.06f),
                                  Capsule({0.3f, 0.3f}, {0.6f, 0.9f}, 0.07f), Capsule({0.48f, 0.62f}, {0.85f, 0.72f}, 0.06f),
                                  Turn(Ellipse({-0.55f, 0.15f}, {0.2f, 0.09f}), 25, {-0.55f, 0.15f}),
                                  Turn(Ellipse({0.55f, 0.15f}, {0.2f, 0.09f}), -25, {0.55f, 0.15f})}),
                           36),
                       [](ToyDef& d) {
                           // Cream begins at 0.42, just above the head's top, and so colours the
                           // antlers alone; the lighter muzzle starts at -0.4, inside the muzzle's
                           // ellipse.
                           d.colorAt = Bands({{0.42f, kCream}, {-0.4f, kBrown}, {-9, kGinger}});
                           Eyes(d, {0.19f, 0.02f}, 0.07f);
                           d.prints.push_back({Circle({0, -0.42f}, 0.13f), kSantaRed});
                           d.prints.push_back(Ink(Smile({0, -0.6f}, 0.1f, 0.022f)));
                       }));
    out.push_back(With(Toy(1, 2, "Gingerbread man",
                           Union({Circle({0, 0.55f}, 0.3f), Box({0, -0.05f}, {0.34f, 0.38f}, 0.16f),
                                  Capsule({-0.3f, 0.15f}, {-0.72f, 0.0f}, 0.17f), Capsule({0.3f, 0.15f}, {0.72f, 0.0f}, 0.17f),
                                  Capsule({-0.18f, -0.35f}, {-0.42f, -0.85f}, 0.18f), Capsule({0.18f, -0.35f}, {0.42f, -0.85f}, 0.18f)}),
                           30),
                       [](ToyDef& d) {
                           d.colors = {kGinger, kBrown};
                           Eyes(d, {0.1f, 0.6f}, 0.05f);
                           d.prints.push_back(Ink(Smile({0, 0.46f}, 0.12f, 0.024f)));
                           Buttons(d, {0, 0.18f}, 0.2f, 2, 0.06f, kSantaRed);
                       }));
    // The right ear repeats the left one's points with x negated and in the same order, so it runs
    // round the other way. Polygons here are listed in both directions, and Poly has to take
    // either.
    out.push_back(With(Toy(1, 3, "Elf",
                           Union({Circle({0, -0.15f}, 0.46f), Poly({{-0.25f, -0.2f}, {-0.8f, 0.12f}, {-0.35f, 0.1f}}),
                                  Poly({{0.25f, -0.2f}, {0.8f, 0.12f}, {0.35f, 0.1f}}),
                                  Round(Poly({{-0.48f, 0.2f}, {0.48f, 0.2f}, {0.1f, 0.95f}}), 0.05f), Circle({0.12f, 0.98f}, 0.1f)}),
                           28),
                       [](ToyDef& d) {
                           // The ears end at 0.12, under the cap's floor of 0.2, and so keep the
                           // colour of the skin.
                           d.colorAt = Bands({{0.2f, kPine}, {-9, kSkin}});
                           Eyes(d, {0.15f, -0.06f}, 0.055f);
                           Cheeks(d, {0.28f, -0.24f}, 0.075f);
                           d.prints.push_back(Ink(Smile({0, -0.33f}, 0.13f, 0.026f)));
                       }));
    out.push_back(With(Toy(1, 4, "Penguin",
                           Union({Ellipse({0, -0.15f}, {0.48f, 0.65f}), Circle({0, 0.55f}, 0.34f),
                                  Turn(Ellipse({-0.5f, -0.05f}, {0.13f, 0.4f}), -20, {-0.5f, 0.2f}),
                                  Turn(Ellipse({0.5f, -0.05f}, {0.13f, 0.4f}), 20, {0.5f, 0.2f}),
                                  Ellipse({-0.2f, -0.82f}, {0.2f, 0.08f}), Ellipse({0.2f, -0.82f}, {0.2f, 0.08f})}),
                           40),
                       [](ToyDef& d) {
                           d.colorAt = Bands({{0.72f, kBlack}, {-9, kSnow}});
                           // The hood is a disc with the face cut out of it. It is a little larger
                           // than the head, 0.36 against 0.34, so the ink reaches over the edge
                           // all round. The body below 0.72 is light by its band, which is why the
                           // dark parts are printed and not the light ones.
                           d.prints.push_back(Ink(Cut(Circle({0, 0.55f}, 0.36f), Ellipse({0, 0.44f}, {0.27f, 0.25f}))));
                           for (float side : {-1.0f, 1.0f}) {
                               // Has to repeat the outline's flipper exactly: the same ellipse,
                               // the same angle and the same pivot at the shoulder, with side
                               // flipping the place and the sign of the turn together.
                               d.prints.push_back(Ink(Turn(Ellipse({side * 0.5f, -0.05f}, {0.13f, 0.4f}), side * 20, {side * 0.5f, 0.2f})));
                               d.prints.push_back({Ellipse({side * 0.2f, -0.82f}, {0.2f, 0.08f}), kCarrot});
                           }
                           Eyes(d, {0.13f, 0.58f}, 0.06f);
                           Cheeks(d, {0.22f, 0.43f}, 0.06f);
                           d.prints.push_back({Round(Poly({{-0.08f, 0.47f}, {0.08f, 0.47f}, {0, 0.36f}}), 0.02f), kCarrot});
                       }));
    // Head mirrors the single ear it is given. The flat box at -0.6 is a scarf and the one under
    // it its hanging end; the floor of -0.52 gives both of them the red.
    out.push_back(With(Toy(1, 5, "Polar bear",
                           Union({Head(0.55f, Circle({0.42f, 0.45f}, 0.18f)), Ellipse({0, -0.35f}, {0.28f, 0.2f}),
                                  Box({0, -0.6f}, {0.46f, 0.1f}, 0.1f), Box({0.3f, -0.8f}, {0.1f, 0.2f}, 0.06f)}),
                           40),
                       [](ToyDef& d) {
                           d.colorAt = Bands({{-0.52f, kSnow}, {-9, kSantaRed}});
                           for (float side : {-1.0f, 1.0f}) d.prints.push_back({Circle({side * 0.42f, 0.45f}, 0.09f), kBlush});
                           Eyes(d, {0.2f, 0.1f}, 0.06f);
                           d.prints.push_back(Ink(Ellipse({0, -0.27f}, {0.1f, 0.07f})));
                           d.prints.push_back(Ink(Smile({0, -0.4f}, 0.09f, 0.02f)));
                       }));
    // The wings turn about points near the shoulders rather than about their centres, so a new
    // angle keeps them attached. The short capsule from 0.68 to 0.75 joins the halo to the head,
    // whose top is at 0.72; without it the ring would float apart from the figure.
    out.push_back(With(Toy(1, 6, "Angel",
                           Union({Round(Poly({{0, 0.3f}, {-0.42f, -0.85f}, {0.42f, -0.85f}}), 0.08f), Circle({0, 0.5f}, 0.22f),
                                  Turn(Ellipse({-0.45f, 0.1f}, {0.36f, 0.2f}), 35, {-0.2f, 0.15f}),
                                  Turn(Ellipse({0.45f, 0.1f}, {0.36f, 0.2f}), -35, {0.2f, 0.15f}),
                                  Ring({0, 0.82f}, 0.14f, 0.035f), Capsule({0, 0.68f}, {0, 0.75f}, 0.03f)}),
                           30),
                       [](ToyDef& d) {
                           d.colorAt = Bands({{0.68f, kGold}, {0.3f, kSkin}, {-0.3f, kSnow}, {-9, kIce}});
                           Eyes(d, {0.075f, 0.53f}, 0.032f);
                           Cheeks(d, {0.12f, 0.45f}, 0.035f);
                           d.prints.push_back(Ink(Smile({0, 0.42f}, 0.06f, 0.014f)));
                       }));
    // The face is tall enough to hold a row of bubbles of its own under the moustache, so that
    // the slab around the eyes takes the skin colour instead of the jacket's red.
    out.push_back(With(Toy(1, 7, "Nutcracker",
                           Union({Box({0, 0.76f}, {0.26f, 0.24f}, 0.04f), Box({0, 0.31f}, {0.23f, 0.22f}, 0.06f),
                                  Box({0, -0.15f}, {0.32f, 0.23f}, 0.08f), Box({-0.14f, -0.64f}, {0.12f, 0.28f}, 0.04f),
                                  Box({0.14f, -0.64f}, {0.12f, 0.28f}, 0.04f), Capsule({-0.33f, 0.0f}, {-0.4f, -0.32f}, 0.08f),
                                  Capsule({0.33f, 0.0f}, {0.4f, -0.32f}, 0.08f)}),
                           24),
                       [](ToyDef& d) {
                           // Hat, face, jacket and legs from the top. The buttons, at 0.04, -0.11
                           // and -0.26, all fall within the jacket, which ends at -0.4.
                           d.colorAt = Bands({{0.53f, kBlack}, {0.12f, kSkin}, {-0.4f, kSantaRed}, {-9, kBlack}});
                           d.arrangement = Arrangement::Square;
                           Eyes(d, {0.09f, 0.45f}, 0.035f);
                           for (float side : {-1.0f, 1.0f})
                               d.prints.push_back(Ink(Turn(Ellipse({side * 0.08f, 0.35f}, {0.08f, 0.03f}), side * 15, {side * 0.08f, 0.35f})));
                           d.prints.push_back({Box({0, 0.64f}, {0.26f, 0.04f}), kGold});
                           Buttons(d, {0, 0.04f}, 0.15f, 3, 0.04f, kGold);
                       }));
    out.push_back(With(Toy(1, 8, "Owl",
                           Union({Ellipse({0, -0.1f}, {0.58f, 0.7f}), Poly({{-0.5f, 0.3f}, {-0.55f, 0.8f}, {-0.15f, 0.5f}}),
                                  Poly({{0.5f, 0.3f}, {0.55f, 0.8f}, {0.15f, 0.5f}})}),
                           40),
                       [](ToyDef& d) {
                           d.colors = {kBrown, kOrange, kCream, kBrown};
                           // Ring and pupil are both ink, so what shows between them is the slab's
                           // own colour: the pupil ends at 0.065 and the ring's line lies around
                           // 0.14.
                           for (float side : {-1.0f, 1.0f}) {
                               d.prints.push_back(Ink(Ring({side * 0.21f, 0.2f}, 0.14f, 0.03f)));
                               d.prints.push_back(Ink(Circle({side * 0.21f, 0.2f}, 0.065f)));
                           }
                           d.prints.push_back({Round(Poly({{-0.07f, 0.08f}, {0.07f, 0.08f}, {0, -0.08f}}), 0.02f), kCarrot});
                       }));
    out.push_back(With(Toy(1, 9, "Fox",
                           Union({Round(Poly({{-0.7f, 0.25f}, {0.7f, 0.25f}, {0.0f, -0.75f}}), 0.12f), Circle({0, 0.05f}, 0.45f),
                                  Round(Poly({{-0.65f, 0.2f}, {-0.55f, 0.9f}, {-0.15f, 0.35f}}), 0.05f),
                                  Round(Poly({{0.65f, 0.2f}, {0.55f, 0.9f}, {0.15f, 0.35f}}), 0.05f)}),
                           36),
                       [](ToyDef& d) {
                           d.colorAt = Bands({{-0.25f, kOrange}, {-9, kSnow}});
                           // The inner ear is a smaller triangle within each ear. Multiplying
                           // every x by side mirrors it, so one set of points serves both.
                           for (float side : {-1.0f, 1.0f})
                               d.prints.push_back({Round(Poly({{side * 0.52f, 0.35f}, {side * 0.53f, 0.72f}, {side * 0.3f, 0.42f}}), 0.02f), Rgb(120, 55, 40)});
                           Eyes(d, {0.2f, 0.08f}, 0.06f);
                           d.prints.push_back(Ink(Circle({0, -0.68f}, 0.08f)));
                       }));
    out.push_back(With(Toy(1, 10, "Yeti",
                           Union({Ellipse({0, -0.15f}, {0.56f, 0.66f}), Circle({-0.3f, 0.45f}, 0.18f), Circle({0, 0.54f}, 0.2f),
                                  Circle({0.3f, 0.45f}, 0.18f), Capsule({-0.45f, 0.0f}, {-0.88f, 0.45f}, 0.15f),
                                  Capsule({0.45f, 0.0f}, {0.88f, 0.45f}, 0.15f), Ellipse({-0.25f, -0.82f}, {0.22f, 0.1f}),
                                  Ellipse({0.25f, -0.82f}, {0.22f, 0.1f})}),
                           40),
                       [](ToyDef& d) {
                           d.colors = {kSnow, kIce};
                           d.prints.push_back({Ellipse({0, 0.2f}, {0.3f, 0.22f}), Rgb(175, 205, 255)});
                           Eyes(d, {0.12f, 0.25f}, 0.055f);
                           d.prints.push_back(Ink(Ellipse({0, 0.07f}, {0.12f, 0.06f})));
                           Cheeks(d, {0.2f, 0.12f}, 0.05f);
                       }));
    out.push_back(With(Toy(1, 11, "Puppy in a Santa hat",
                           Union({Circle({0, 0.0f}, 0.5f), Capsule({-0.5f, 0.25f}, {-0.62f, -0.3f}, 0.16f),
                                  Capsule({0.5f, 0.25f}, {0.62f, -0.3f}, 0.16f), Ellipse({0, -0.42f}, {0.32f, 0.22f}),
                                  Round(Poly({{-0.42f, 0.36f}, {0.42f, 0.36f}, {0.5f, 0.92f}}), 0.05f), Circle({0.55f, 0.93f}, 0.11f),
                                  Box({0, 0.42f}, {0.5f, 0.1f}, 0.1f)}),
                           30),
                       [](ToyDef& d) {
                           d.colorAt = Bands({{0.55f, kSantaRed}, {0.3f, kSnow}, {-9, kGinger}});
                           // Printed with a radius of 0.12 inside an ear of 0.16, which leaves a
                           // rim in the lighter colour.
                           for (float side : {-1.0f, 1.0f}) d.prints.push_back({Capsule({side * 0.52f, 0.12f}, {side * 0.62f, -0.3f}, 0.12f), Rgb(150, 100, 80)});
                           Eyes(d, {0.2f, 0.05f}, 0.065f);
                           d.prints.push_back(Ink(Ellipse({0, -0.3f}, {0.1f, 0.07f})));
                           d.prints.push_back(Ink(Smile({0, -0.44f}, 0.1f, 0.022f)));
                       }));
    out.push_back(With(Toy(1, 12, "Reindeer calf",
                           Union({Ellipse({0, -0.1f}, {0.42f, 0.5f}), Ellipse({0, -0.5f}, {0.3f, 0.22f}),
                                  Turn(Ellipse({-0.58f, 0.22f}, {0.28f, 0.12f}), 20, {-0.58f, 0.22f}),
                                  Turn(Ellipse({0.58f, 0.22f}, {0.28f, 0.12f}), -20, {0.58f, 0.22f}),
                                  Capsule({-0.16f, 0.3f}, {-0.24f, 0.66f}, 0.08f), Capsule({0.16f, 0.3f}, {0.24f, 0.66f}, 0.08f)}),
                           36),
                       [](ToyDef& d) {
                           d.colorAt = Bands({{0.45f, kCream}, {-0.38f, kGinger}, {-9, kCream}});
                           Eyes(d, {0.17f, 0.0f}, 0.085f);
                           Cheeks(d, {0.28f, -0.2f}, 0.06f);
                           d.prints.push_back(Ink(Ellipse({0, -0.44f}, {0.11f, 0.075f})));
                           // Three pale spots on the brow. Their tint is near white, so it only
                           // warms the slab a little, as a print cannot make it lighter.
                           for (const vec2 spot : {vec2(-0.22f, 0.28f), vec2(0.22f, 0.28f), vec2(0, 0.36f)})
                               d.prints.push_back({Circle(spot, 0.04f), Rgb(255, 235, 200)});
                       }));
    out.push_back(With(Toy(1, 13, "Teddy bear",
                           Union({Circle({0, 0.4f}, 0.36f), Circle({-0.32f, 0.7f}, 0.14f), Circle({0.32f, 0.7f}, 0.14f),
                                  Ellipse({0, -0.33f}, {0.44f, 0.45f}), Capsule({-0.38f, -0.08f}, {-0.66f, -0.35f}, 0.14f),
                                  Capsule({0.38f, -0.08f}, {0.66f, -0.35f}, 0.14f), Circle({-0.27f, -0.78f}, 0.17f),
                                  Circle({0.27f, -0.78f}, 0.17f)}),
                           40),
                       [](ToyDef& d) {
                           d.colorAt = Bands({{0.1f, kBrown}, {-9, kGinger}});
                           Eyes(d, {0.13f, 0.46f}, 0.05f);
                           d.prints.push_back(Ink(Ellipse({0, 0.33f}, {0.07f, 0.05f})));
                           d.prints.push_back(Ink(Smile({0, 0.25f}, 0.08f, 0.018f)));
                           // Two triangles that meet point to point at (0, 0.02), just under the
                           // head: a bow tie.
                           d.prints.push_back({Union({Poly({{0, 0.02f}, {-0.17f, 0.1f}, {-0.17f, -0.06f}}), Poly({{0, 0.02f}, {0.17f, 0.1f}, {0.17f, -0.06f}})}), kSantaRed});
                       }));
    // The arc comes from a ring about (0, 0.05) of which the box keeps only what lies above y =
    // 0.1. It passes across the raised arms and behind the head, and so ties the figure together.
    out.push_back(With(Toy(1, 14, "Snow angel",
                           Union({Circle({0, 0.55f}, 0.24f), Circle({0, 0.83f}, 0.09f), Ellipse({0, 0.0f}, {0.28f, 0.36f}),
                                  Capsule({-0.2f, 0.15f}, {-0.78f, 0.5f}, 0.12f), Capsule({0.2f, 0.15f}, {0.78f, 0.5f}, 0.12f),
                                  Capsule({-0.12f, -0.3f}, {-0.45f, -0.88f}, 0.14f), Capsule({0.12f, -0.3f}, {0.45f, -0.88f}, 0.14f),
                                  Intersect(Ring({0, 0.05f}, 0.78f, 0.09f), Box({0, 0.55f}, {1.0f, 0.45f}))}),
                           36),
                       [](ToyDef& d) {
                           // The cap's colour starts at 0.72, under the head's top at 0.79, so the
                           // red covers the bobble and the crown of the head as well.
                           d.colorAt = Bands({{0.72f, kSantaRed}, {0.33f, kSkin}, {-9, kIce}});
                           Eyes(d, {0.08f, 0.58f}, 0.035f);
                           Cheeks(d, {0.14f, 0.48f}, 0.04f);
                           d.prints.push_back(Ink(Smile({0, 0.46f}, 0.07f, 0.016f)));
                       }));
    // The drum and its two straps hang on the right side only, so this outline is not symmetrical.
    // The drum lies at the height of the jacket and takes its red; the gold stripe printed later
    // across it is what marks it off.
    out.push_back(With(Toy(1, 15, "Toy soldier",
                           Union({Box({0, 0.68f}, {0.2f, 0.28f}, 0.16f), Circle({0.16f, 0.96f}, 0.07f), Box({0, 0.3f}, {0.17f, 0.13f}, 0.05f),
                                  Box({0, -0.06f}, {0.26f, 0.26f}, 0.06f), Box({-0.11f, -0.6f}, {0.09f, 0.3f}, 0.03f),
                                  Box({0.11f, -0.6f}, {0.09f, 0.3f}, 0.03f), Box({0.5f, -0.12f}, {0.22f, 0.17f}, 0.06f),
                                  Capsule({0.3f, 0.2f}, {0.5f, 0.08f}, 0.03f), Capsule({0.7f, 0.2f}, {0.5f, 0.08f}, 0.03f),
                                  Capsule({-0.26f, 0.15f}, {-0.32f, -0.2f}, 0.07f)}),
                           36),
                       [](ToyDef& d) {
                           d.colorAt = Bands({{0.45f, kBlack}, {0.18f, kSkin}, {-0.3f, kSantaRed}, {-9, kSnow}});
                           Eyes(d, {0.07f, 0.34f}, 0.03f);
                           Cheeks(d, {0.12f, 0.25f}, 0.035f);
                           d.prints.push_back({Box({0.5f, -0.12f}, {0.22f, 0.05f}), kGold});
                           Buttons(d, {0, 0.1f}, 0.13f, 3, 0.035f, kGold);
                       }));
    // A Christmas mouse: big round ears with pink insides set low beside a Santa hat, a face that
    // narrows to a pointed snout with a pink nose, and whiskers that stand out past the cheeks.
    out.push_back(With(Toy(1, 16, "Mouse",
                           Union({SmoothUnion(Circle({0, -0.02f}, 0.4f), Round(Poly({{-0.3f, -0.22f}, {0.3f, -0.22f}, {0, -0.74f}}), 0.06f), 0.2f),
                                  Circle({-0.56f, 0.1f}, 0.28f), Circle({0.56f, 0.1f}, 0.28f),
                                  Capsule({-0.28f, 0.46f}, {0.28f, 0.46f}, 0.1f),
                                  Round(Poly({{-0.26f, 0.52f}, {0.26f, 0.52f}, {0.52f, 1.0f}}), 0.05f),
                                  Circle({0.58f, 1.04f}, 0.12f),
                                  Capsule({-0.14f, -0.5f}, {-0.62f, -0.42f}, 0.032f), Capsule({-0.14f, -0.56f}, {-0.6f, -0.62f}, 0.032f),
                                  Capsule({0.14f, -0.5f}, {0.62f, -0.42f}, 0.032f), Capsule({0.14f, -0.56f}, {0.6f, -0.62f}, 0.032f)}),
                           34),
                       [](ToyDef& d) {
                           // The hat's snow begins at 0.38, where the ears, which reach up to 0.1
                           // + 0.28, have just ended, so that they keep the silver of the face.
                           d.colorAt = Bands({{0.58f, kSantaRed}, {0.38f, kSnow}, {-9, kSilver}});
                           for (float side : {-1.0f, 1.0f}) {
                               d.prints.push_back({Circle({side * 0.58f, 0.08f}, 0.16f), kBlush});
                               // The same lines as the outline's whiskers but thinner, 0.026
                               // against 0.032, so the ink stays within them.
                               d.prints.push_back(Ink(Union({Capsule({side * 0.14f, -0.5f}, {side * 0.62f, -0.42f}, 0.026f),
                                                             Capsule({side * 0.14f, -0.56f}, {side * 0.6f, -0.62f}, 0.026f)})));
                           }
                           Eyes(d, {0.16f, -0.1f}, 0.065f);
                           d.prints.push_back({Circle({0, -0.68f}, 0.08f), Rgb(255, 110, 140)});
                       }));
    out.push_back(With(Toy(1, 17, "Panda",
                           Union({Ellipse({0, 0}, {0.6f, 0.52f}), Circle({-0.48f, 0.45f}, 0.2f), Circle({0.48f, 0.45f}, 0.2f),
                                  Box({0, -0.58f}, {0.42f, 0.09f}, 0.09f), Box({-0.25f, -0.78f}, {0.09f, 0.16f}, 0.05f)}),
                           40),
                       [](ToyDef& d) {
                           d.colorAt = Bands({{-0.5f, kSnow}, {-9, kPine}});
                           for (float side : {-1.0f, 1.0f}) {
                               // Set 0.02 further out and up than the ear in the outline, with the
                               // same radius: the ink covers the ear's outer edge and leaves a
                               // trace of white towards the head.
                               d.prints.push_back(Ink(Circle({side * 0.5f, 0.47f}, 0.2f)));
                               const vec2 eye(side * 0.22f, 0.06f);
                               // The patch is tilted about the eye's own centre, to opposite sides
                               // for the two eyes, and has a round hole of 0.055. The pupil of
                               // 0.03 is then printed within the hole, which leaves a white ring
                               // around it. The hole is needed because no tint could make the ink
                               // white again.
                               d.prints.push_back(Ink(Cut(Turn(Ellipse(eye, {0.15f, 0.11f}), side * -30, eye), Circle(eye + vec2(0, 0.01f), 0.055f))));
                               d.prints.push_back(Ink(Circle(eye + vec2(0, 0.01f), 0.03f)));
                           }
                           d.prints.push_back(Ink(Ellipse({0, -0.14f}, {0.08f, 0.055f})));
                           d.prints.push_back(Ink(Smile({0, -0.26f}, 0.08f, 0.018f)));
                       }));
    out.push_back(With(Toy(1, 18, "Robin",
                           Union({Ellipse({-0.05f, -0.15f}, {0.62f, 0.52f}), Circle({0.32f, 0.32f}, 0.32f),
                                  Turn(Ellipse({-0.72f, 0.3f}, {0.34f, 0.12f}), 40, {-0.5f, 0.1f}),
                                  Round(Poly({{0.6f, 0.42f}, {0.86f, 0.34f}, {0.6f, 0.26f}}), 0.02f),
                                  Capsule({-0.12f, -0.6f}, {-0.16f, -0.88f}, 0.04f), Capsule({0.12f, -0.6f}, {0.14f, -0.88f}, 0.04f),
                                  Ellipse({0.25f, 0.68f}, {0.1f, 0.08f}), Ellipse({0.4f, 0.68f}, {0.1f, 0.08f}), Circle({0.32f, 0.64f}, 0.05f)}),
                           34),
                       [](ToyDef& d) {
                           d.colorAt = Bands({{0.12f, kBrown}, {-0.45f, kSantaRed}, {-9, kCream}});
                           // Seen from the side, the bird has one eye, off the middle, so it is
                           // built here in the manner of Eyes but without the mirroring.
                           d.prints.push_back(Ink(Cut(Circle({0.42f, 0.4f}, 0.06f), Circle({0.4f, 0.42f}, 0.018f))));
                           d.prints.push_back({Turn(Ellipse({-0.22f, -0.05f}, {0.3f, 0.13f}), -20, {-0.22f, -0.05f}), Rgb(110, 70, 60)});
                           d.prints.push_back({Round(Poly({{0.6f, 0.4f}, {0.84f, 0.34f}, {0.6f, 0.28f}}), 0.01f), kCarrot});
                       }));
}

// ---------------------------------------------------------------------------------------------
// [SECTION] 2 Gifts
// ---------------------------------------------------------------------------------------------

// Wrapping paper in light colours takes the ribbon's tint as it is printed over it.
void Ribbon(ToyDef& d, vec2 c, vec2 half, float width, vec3 tint) {
    // Both strips take width as half of their breadth, so 0.1 prints a ribbon 0.2 wide. Given the
    // same centre and half size as the box it ties, the cross ends exactly at that box's edges;
    // the callers therefore repeat the numbers from their outlines.
    d.prints.push_back({Union({Box(c, {width, half.y}), Box(c, {half.x, width})}), tint});
}

void Gifts(std::vector<ToyDef>& out) {
    out.push_back(With(Toy(2, 0, "Gift box",
                           Union({Box({0, -0.28f}, {0.66f, 0.56f}, 0.06f), Box({0, 0.36f}, {0.76f, 0.14f}, 0.06f),
                                  Bow({0, 0.66f}, 0.55f)}),
                           30),
                       [](ToyDef& d) {
                           // The box is left light so that the ribbon's red keeps its hue once it
                           // is multiplied in; on a green paper it would come out nearly black.
                           d.colorAt = Bands({{0.52f, kSantaRed}, {-9, kSnow}});
                           d.arrangement = Arrangement::Square;
                           Ribbon(d, {0, -0.28f}, {0.66f, 0.56f}, 0.1f, kSantaRed);
                           d.prints.push_back({Box({0, 0.36f}, {0.1f, 0.14f}), kSantaRed});
                       }));
    out.push_back(With(Toy(2, 1, "Tall gift", Gift({0, -0.25f}, {0.42f, 0.7f}, 0.45f), 30),
                       [&](ToyDef& d) {
                           d.colorAt = Bands({{0.5f, kPine}, {-9, kGold}});
                           Ribbon(d, {0, -0.25f}, {0.42f, 0.7f}, 0.08f, kPine);
                       }));
    out.push_back(With(Toy(2, 2, "Wide gift", Gift({0, -0.15f}, {0.85f, 0.42f}, 0.5f), 34),
                       [&](ToyDef& d) {
                           // The box ends at 0.27 and the bow's middle is at 0.355, so the floor
                           // of 0.3 parts the two colours just above the lid.
                           d.colorAt = Bands({{0.3f, kPurple}, {-9, kIce}});
                           Ribbon(d, {0, -0.15f}, {0.85f, 0.42f}, 0.08f, kPurple);
                           for (const vec2 dot : {vec2(-0.5f, 0.1f), vec2(0.5f, -0.4f), vec2(-0.45f, -0.42f), vec2(0.52f, 0.08f)})
                               d.prints.push_back({Round(Star(dot, 5, 0.07f, 0.03f), 0.01f), Rgb(60, 120, 230)});
                       }));
    out.push_back(With(Toy(2, 3, "Gift stack",
                           Union({Box({0, -0.5f}, {0.75f, 0.38f}, 0.08f), Box({0.05f, 0.12f}, {0.52f, 0.26f}, 0.08f),
                                  Bow({0.05f, 0.48f}, 0.4f)}),
                           40),
                       [](ToyDef& d) {
                           // The floors follow the two boxes: the lower one ends at -0.5 + 0.38 =
                           // -0.12, the upper one at 0.38. Each box then gets a ribbon of its own,
                           // with that box's centre and half size.
                           d.colorAt = Bands({{0.35f, kSantaRed}, {-0.12f, kGold}, {-9, kSnow}});
                           d.arrangement = Arrangement::Square;
                           Ribbon(d, {0, -0.5f}, {0.75f, 0.38f}, 0.08f, kPine);
                           Ribbon(d, {0.05f, 0.12f}, {0.52f, 0.26f}, 0.07f, kSantaRed);
                       }));
    out.push_back(With(Toy(2, 4, "Hat box",
                           Union({Box({0, -0.2f}, {0.72f, 0.52f}, 0.3f), Box({0, 0.35f}, {0.8f, 0.14f}, 0.12f), Bow({0, 0.6f}, 0.38f)}), 34),
                       [](ToyDef& d) {
                           d.colorAt = Bands({{0.48f, kSantaRed}, {0.22f, kPink}, {-9, kSnow}});
                           d.prints.push_back({Box({0, -0.05f}, {0.09f, 0.52f}), kSantaRed});
                           for (const vec2 dot : {vec2(-0.45f, -0.05f), vec2(0.45f, -0.05f), vec2(-0.3f, -0.5f), vec2(0.3f, -0.5f)})
                               d.prints.push_back({Circle(dot, 0.06f), kPink});
                       }));
    out.push_back(With(Toy(2, 5, "Heart box", Union({Heart({0, -0.1f}, 0.62f), Bow({0, 0.55f}, 0.4f)}), 36),
                       [](ToyDef& d) {
                           d.colorAt = Bands({{0.45f, kSantaRed}, {-9, kPink}});
                           // Repeats the outline's heart and keeps a narrow upright strip of it,
                           // so the ribbon follows the heart's edge at the top and at the point.
                           d.prints.push_back({Intersect(Heart({0, -0.1f}, 0.62f), Box({0, -0.1f}, {0.07f, 0.8f})), kSantaRed});
                       }));
    // The handle is what remains of an ellipse after a smaller one is taken out. The lower parts
    // of both lie inside the bag, so only the arch shows.
    out.push_back(With(Toy(2, 6, "Gift bag",
                           Union({Round(Poly({{-0.62f, -0.8f}, {0.62f, -0.8f}, {0.48f, 0.35f}, {-0.48f, 0.35f}}), 0.05f),
                                  Cut(Ellipse({0, 0.42f}, {0.32f, 0.4f}), Ellipse({0, 0.4f}, {0.2f, 0.28f})),
                                  Turn(Box({0.55f, 0.05f}, {0.12f, 0.08f}, 0.03f), -20, {0.5f, 0.1f})}),
                           32),
                       [](ToyDef& d) {
                           d.colors = {kPine, kGold};
                           d.prints.push_back({Round(Star({0, -0.25f}, 5, 0.22f, 0.1f), 0.02f), kGold});
                       }));
    out.push_back(With(Toy(2, 7, "Cracker",
                           Union({Box({0, 0}, {0.45f, 0.26f}, 0.12f), Round(Poly({{-0.45f, 0.1f}, {-0.95f, 0.35f}, {-0.95f, -0.35f}, {-0.45f, -0.1f}}), 0.05f),
                                  Round(Poly({{0.45f, 0.1f}, {0.95f, 0.35f}, {0.95f, -0.35f}, {0.45f, -0.1f}}), 0.05f)}),
                           24),
                       [](ToyDef& d) {
                           d.colors = {kSantaRed, kGold, kSantaRed};
                           // Two gold bands over the narrow necks at x = 0.45, where the middle of
                           // the cracker passes into its flared ends.
                           for (float side : {-1.0f, 1.0f}) d.prints.push_back({Box({side * 0.47f, 0}, {0.035f, 0.16f}), kGold});
                       }));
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
    // Ball, cap and ring each overlap the next: the ball ends at 0.62, the cap spans 0.58 to 0.78
    // and the ring begins at about 0.755. No colours are set, so the toy keeps those that ToyDef
    // starts with.
    out.push_back(Toy(3, 0, "Bauble",
                      Union({Circle({0, -0.1f}, 0.72f), Box({0, 0.68f}, {0.18f, 0.1f}, 0.03f), Ring({0, 0.9f}, 0.1f, 0.045f)}), 30));
    out.push_back(With(Toy(3, 1, "Star", Round(Star({0, 0}, 5, 0.95f, 0.42f), 0.05f), 30),
                       [](ToyDef& d) { d.colors = {kGold, kOrange}; }));
    out.push_back(With(Toy(3, 2, "Bell",
                           Union({SmoothUnion(Round(Poly({{-0.7f, -0.55f}, {0.7f, -0.55f}, {0.38f, 0.1f}, {0.3f, 0.55f}, {-0.3f, 0.55f}, {-0.38f, 0.1f}}), 0.06f),
                                              Circle({0, 0.55f}, 0.3f), 0.2f),
                                  Box({0, -0.58f}, {0.8f, 0.08f}, 0.07f), Circle({0, -0.72f}, 0.14f), Ring({0, 0.97f}, 0.1f, 0.045f)}),
                           30),
                       [](ToyDef& d) { d.colors = {kGold, kGold, kOrange}; }));
    out.push_back(With(Toy(3, 3, "Snowflake",
                           [] {
                               // A lambda called on the spot, since the arms need a loop in the
                               // middle of an expression. The disc in the middle fills the corners
                               // between the arms where they meet.
                               std::vector<Sdf> arms = {Circle({0, 0}, 0.34f)};
                               for (int i = 0; i < 6; ++i) {
                                   // Steps of 60 degrees, begun at 90 so that the first arm points
                                   // straight up.
                                   const float a = kPi / 3 * static_cast<float>(i) + kPi / 2;
                                   // side is dir turned by a quarter, which lets the twigs be
                                   // placed along and across each arm without angles of their own.
                                   // For the first arm dir is (0, 1) and side is (-1, 0), so its
                                   // twigs run from (0, 0.55) to (-0.2, 0.75) and to (0.2, 0.75).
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
    // The hook is the upper half of a band between the radii 0.17 and 0.57 about (-0.12, 0.35).
    // Its middle line has a radius of 0.37 and it is 0.2 to either side, the same as the stem. So
    // it meets the stem at -0.12 + 0.37 = 0.25 and ends at -0.49, where a circle of 0.2 rounds it
    // off. Changing any one of these numbers leaves a step at the join.
    out.push_back(With(Toy(3, 4, "Candy cane",
                           Union({Capsule({0.25f, -0.95f}, {0.25f, 0.35f}, 0.2f),
                                  Cut(Intersect(Circle({-0.12f, 0.35f}, 0.57f), Box({-0.12f, 0.7f}, {0.7f, 0.36f}, 0.0f)),
                                      Circle({-0.12f, 0.35f}, 0.17f)),
                                  Circle({-0.49f, 0.35f}, 0.2f)}),
                           28),
                       [](ToyDef& d) { d.colors = {kSantaRed, kSnow}; }));
    out.push_back(With(Toy(3, 5, "Tree ornament",
                           Union({Tree({0, -0.1f}, 0.8f, 2), Ring({0, 0.88f}, 0.1f, 0.035f), Capsule({0, 0.5f}, {0, 0.8f}, 0.03f)}), 30),
                       [](ToyDef& d) {
                           d.colorAt = Bands({{-0.55f, kPine}, {-9, kBrown}});
                           for (const vec2 c : {vec2(-0.35f, -0.35f), vec2(0.4f, -0.3f), vec2(0.0f, 0.05f), vec2(-0.22f, 0.35f), vec2(0.2f, 0.32f)})
                               d.prints.push_back({Circle(c, 0.06f), kSantaRed});
                       }));
    out.push_back(With(Toy(3, 6, "Wreath",
                           Union({Ring({0, 0}, 0.68f, 0.3f), Bow({0, -0.78f}, 0.42f)}), 30),
                       [](ToyDef& d) {
                           d.arrangement = Arrangement::Rings;
                           d.colors = {kPine, kDarkPine, kSantaRed};
                       }));
    out.push_back(With(Toy(3, 7, "Lantern",
                           Union({Box({0, -0.05f}, {0.45f, 0.62f}, 0.14f), Box({0, 0.62f}, {0.34f, 0.1f}, 0.04f),
                                  Round(Poly({{-0.3f, 0.7f}, {0.3f, 0.7f}, {0, 0.92f}}), 0.03f), Ring({0, 0.99f}, 0.1f, 0.045f),
                                  Box({0, -0.72f}, {0.55f, 0.08f}, 0.06f)}),
                           24),
                       [](ToyDef& d) { d.colors = {kGold, kOrange, kSantaRed}; }));
    out.push_back(With(Toy(3, 8, "Heart ornament", Union({Heart({0, 0}, 0.85f), Ring({0, 0.7f}, 0.11f, 0.045f)}), 32),
                       [](ToyDef& d) { d.colors = {kSantaRed, kPink}; }));
    // The triangle is blended into the ball, which hides its corners and gives the drop its smooth
    // shoulders; the capsule thickens the thin tip so that the ring has something to hang from.
    out.push_back(With(Toy(3, 9, "Drop ornament",
                           Union({SmoothUnion(Circle({0, -0.3f}, 0.55f), Poly({{-0.3f, 0.0f}, {0.3f, 0.0f}, {0, 0.85f}}), 0.25f),
                                  Ring({0, 0.96f}, 0.1f, 0.045f), Capsule({0, 0.62f}, {0, 0.84f}, 0.05f)}),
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

// What is printed on a stocking, in its own frame.
enum class Pattern { None, ToeAndHeel, Dots, Stripes, Heart, Star, Tree, Snowflake, Candy, Argyle };

// Draws the marks in the upright frame in which Stocking builds its parts and sends each of them
// through Placed with the same style, so they lean and mirror with the outline. All marks of one
// stocking share one tint, and Pattern::None gives an empty list.
std::vector<Print> StockingPrints(const StockingStyle& st, Pattern pattern, vec3 tint) {
    const float w = st.legWidth, top = StockingTop(st);
    std::vector<Sdf> marks;
    switch (pattern) {
        case Pattern::None: break;
        case Pattern::ToeAndHeel:
            // The circles go over the edge on purpose of covering the whole tip: on the classic
            // stocking the toe's print reaches to 1.19 while the foot ends at 1.08. Both follow
            // footLength and the leg's width, so they stay in place on other sizes.
            marks = {Circle({st.footLength + 0.22f, -0.28f}, w * 0.65f), Circle({-w * 1.05f, -0.5f}, w * 0.5f)};
            break;
        case Pattern::Dots:
            for (const vec2 c : {vec2(-0.12f, 0.35f), vec2(0.14f, 0.1f), vec2(-0.1f, -0.15f), vec2(0.35f, -0.3f)})
                marks.push_back(Circle(c, 0.06f));
            break;
        case Pattern::Stripes:
            // Three slanting bars reckoned down from the cuff; on the candy stripe stocking, whose
            // top is 0.775, they start at 0.325, 0.025 and -0.275. Each is 1.6 times as wide as
            // the leg, so that it still crosses from side to side after the turn.
            for (int i = 0; i < 3; ++i) marks.push_back(Turn(Box({0, top - 0.45f - 0.3f * static_cast<float>(i)}, {w * 1.6f, 0.045f}), 25));
            break;
        case Pattern::Heart: marks = {Heart({0.05f, 0.05f}, 0.2f)}; break;
        case Pattern::Star: marks = {Round(Star({0.02f, 0.1f}, 5, 0.22f, 0.1f), 0.02f)}; break;
        case Pattern::Tree: marks = {Tree({0.0f, 0.1f}, 0.2f, 3)}; break;
        case Pattern::Snowflake:
            // Three strokes through one centre make six arms. Each runs from -0.1 to 0.3, so its
            // middle is (0, 0.1), and the turn has to be about that point for the strokes to cross
            // there.
            for (int i = 0; i < 3; ++i) marks.push_back(Turn(Capsule({0, -0.1f}, {0, 0.3f}, 0.025f), 60.0f * static_cast<float>(i), {0, 0.1f}));
            break;
        case Pattern::Candy:
            // The ring's right side, -0.05 + 0.1, falls on the stem at x = 0.05, and the box keeps
            // the half above 0.2, where the stem ends, so the two read as one cane.
            marks = {Capsule({0.05f, -0.15f}, {0.05f, 0.2f}, 0.04f), Intersect(Ring({-0.05f, 0.2f}, 0.1f, 0.04f), Box({-0.05f, 0.3f}, {0.2f, 0.1f}))};
            break;
        case Pattern::Argyle:
            for (const vec2 c : {vec2(-0.15f, 0.3f), vec2(0.15f, 0.3f), vec2(0, 0.0f)})
                marks.push_back(Poly({c + vec2(0, 0.14f), c + vec2(0.1f, 0), c + vec2(0, -0.14f), c + vec2(-0.1f, 0)}));
            break;
    }
    std::vector<Print> prints;
    // The marks are moved out of their list, which is not read again afterwards.
    for (auto& m : marks) prints.push_back({Placed(st, std::move(m)), tint});
    return prints;
}

void Stockings(std::vector<ToyDef>& out) {
    // One row of the table. The tint starts at 1, which changes nothing when multiplied, so a row
    // without a pattern can leave both out.
    struct Entry {
        const char* name;
        StockingStyle style;
        std::vector<vec3> colors;  // cuff, then the leg's bands
        int bubbles;
        Pattern pattern = Pattern::None;
        vec3 tint{1.0f};
    };
    // A row's place is its model number, so a new stocking belongs at the end: put in earlier, it
    // would renumber those after it, and with them their places in the puzzle lists and their game
    // modes.
    const std::vector<Entry> entries = {
        {"Classic stocking", {.lean = 8, .legLength = 1.0f, .footLength = 0.74f}, {kSnow, kSantaRed, kSantaRed}, 36, Pattern::ToeAndHeel, kDeepRed},
        {"Candy stripe stocking", {.lean = -10, .legWidth = 0.3f, .legLength = 1.15f, .footLength = 0.5f}, {kSnow, kSnow}, 30,
         Pattern::Stripes, kSantaRed},
        {"Elf stocking", {.elfToe = true}, {kSnow, kPine, kSantaRed}, 34},
        {"Chunky stocking", {.legWidth = 0.46f, .legLength = 0.6f, .footLength = 0.5f, .cuff = 0.3f}, {kSnow, kDarkPine, kSantaRed}, 34,
         Pattern::Dots, kInk},
        {"Tall stocking", {.legWidth = 0.28f, .legLength = 1.4f, .footLength = 0.72f}, {kSnow, kSantaRed, kPine}, 34},
        {"Scalloped stocking", {.lean = -10, .scalloped = true}, {kSnow, kPurple, kIce}, 36, Pattern::Snowflake, kPurple},
        {"Lucky stocking", {.lean = 14, .mirror = true, .heel = true}, {kGold, kSantaRed}, 36, Pattern::Star, kGold},
        {"Hanging stocking", {.loop = true, .pompoms = 1}, {kSnow, kSantaRed, kGold}, 36},
        {"Rainbow stocking", {.lean = -4, .legLength = 1.05f, .footLength = 0.8f, .heel = true, .zigzag = true}, {}, 40},
        {"Blue stocking", {.legWidth = 0.4f, .footLength = 0.82f, .mirror = true, .flare = true}, {kSnow, kIce}, 34,
         Pattern::Argyle, Rgb(40, 110, 220)},
        {"Gold stocking", {.lean = 10, .legWidth = 0.38f, .mirror = true, .pompoms = 3}, {kSnow, kGold, kOrange}, 36, Pattern::Tree, kPine},
        {"Pointed stocking", {.lean = -14, .footLength = 0.75f, .elfToe = true, .mirror = true}, {kSnow, kSantaRed, kPine}, 36},
        {"Sweet stocking", {.lean = 20, .legLength = 0.8f, .footLength = 0.5f, .cuff = 0.26f, .roundToe = true}, {kSnow, kPink, kSnow},
         36, Pattern::Heart, kSantaRed},
        {"Cosy stocking", {.legWidth = 0.4f, .legLength = 1.0f, .loop = true, .heel = true, .flare = true}, {kCream, kCream}, 38,
         Pattern::Candy, kSantaRed},
    };
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        out.push_back(With(Toy(4, static_cast<int>(i), e.name, Stocking(e.style), e.bubbles), [&](ToyDef& d) {
            // The rainbow stocking lists no colours and so keeps the toy's defaults. Any other row
            // needs at least two, the cuff's and one for the leg, since the count of leg colours
            // is used as a divisor below.
            if (!e.colors.empty()) {
                d.colors = {e.colors.begin() + 1, e.colors.end()};
                // Set 0.05 under the cuff's lower edge, so that the cuff's colour covers its
                // rounded rim. For the elf stocking that is 0.65 - 0.1 - 0.05 = 0.5.
                const float cuffFloor = StockingTop(e.style) - e.style.cuff / 2 - 0.05f;
                // A copy for colorAt to hold: the closure stays in the catalogue, while this table
                // is gone once Stockings returns.
                const auto body = e.colors;
                // Compares plain heights, without the lean, so the cuff's line and the bands under
                // it stay level on a stocking that leans.
                d.colorAt = [body, cuffFloor](vec2 p) {
                    if (p.y >= cuffFloor) return body[0];
                    const size_t n = body.size() - 1;
                    // Bands of 0.22 counted down from the cuff, repeating the leg's colours. On
                    // the elf stocking y = 0.2 lies 0.3 below the floor, which is band 1 and gives
                    // the second leg colour, red; y = 0 is in band 2 and comes round to the first,
                    // green. The difference cannot be negative, as the points above the floor have
                    // already returned.
                    return body[1 + static_cast<size_t>(std::floor((cuffFloor - p.y) / 0.22f)) % n];
                };
            }
            d.prints = StockingPrints(e.style, e.pattern, e.tint);
            // Spreads the modes by position. The first test wins where both would hold, as at 19.
            // With the present table rows 3, 7 and 11 get mode 3, rows 4 and 9 get mode 1 and the
            // others 0.
            d.gameMode = static_cast<int>(i % 4 == 3 ? 3 : (i % 5 == 4 ? 1 : 0));
        }));
    }
}

// ---------------------------------------------------------------------------------------------
// [SECTION] 5 Others
// ---------------------------------------------------------------------------------------------

void Others(std::vector<ToyDef>& out) {
    // Standing in its pot, so that it never shares an outline with the glow tree.
    out.push_back(With(Toy(5, 0, "Christmas tree",
                           Union({Tree({0, 0.05f}, 0.8f, 3), Round(Star({0, 1.02f}, 5, 0.2f, 0.09f), 0.02f),
                                  Round(Poly({{-0.34f, -0.7f}, {0.34f, -0.7f}, {0.25f, -1.05f}, {-0.25f, -1.05f}}), 0.05f)}),
                           40),
                       [](ToyDef& d) { d.colorAt = Bands({{0.82f, kGold}, {-0.55f, kPine}, {-9, kBrown}}); }));
    // The flame is an ellipse that starts inside the candle's top, and the wide flat box at the
    // bottom is its dish.
    out.push_back(With(Toy(5, 1, "Candle",
                           Union({Box({0, -0.3f}, {0.36f, 0.62f}, 0.08f), Ellipse({0, 0.62f}, {0.14f, 0.26f}), Box({0, -0.92f}, {0.6f, 0.08f}, 0.07f)}), 24),
                       [](ToyDef& d) { d.colors = {kSantaRed, kSnow}; d.gameMode = 2; }));
    // The handle is a whole ring whose left part lies within the mug, so only its outer curve
    // shows. The three circles on top are coloured by the floor of 0.45, the height at which the
    // mug's box ends.
    out.push_back(With(Toy(5, 2, "Cocoa mug",
                           Union({Box({-0.1f, -0.15f}, {0.55f, 0.6f}, 0.16f), Ring({0.52f, -0.1f}, 0.28f, 0.09f),
                                  Circle({-0.35f, 0.55f}, 0.18f), Circle({-0.05f, 0.6f}, 0.2f), Circle({0.25f, 0.55f}, 0.17f)}),
                           30),
                       [](ToyDef& d) { d.colorAt = Bands({{0.45f, kSnow}, {-9, kSantaRed}}); }));
    out.push_back(With(Toy(5, 3, "Cookie", [] {
                           std::vector<Sdf> bumps = {Circle({0, 0}, 0.82f)};
                           for (int i = 0; i < 12; ++i) {
                               // Twelve bumps, 30 degrees apart, centred on the cookie's edge.
                               // Neighbours are about 0.42 apart and 0.28 across, so a piece of
                               // the plain edge remains between them.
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
                               // Builds one leaf lying along positive x, with its inner end near
                               // the origin, and turns it about the origin. The three leaves
                               // therefore fan out from the berries, whatever angle is given.
                               auto leaf = [](float turn) {
                                   const Sdf blade = Ellipse({0.62f, 0}, {0.58f, 0.32f});
                                   // Two shallow bites on each side leave the spiky outline. The
                                   // last circle sits just beyond the blade's end at 1.2 and
                                   // hollows out the tip.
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
                           Union({Turn(Ellipse({-0.42f, -0.2f}, {0.46f, 0.18f}), 40, {-0.1f, 0.1f}),
                                  Turn(Ellipse({0.42f, -0.2f}, {0.46f, 0.18f}), -40, {0.1f, 0.1f}),
                                  Turn(Ellipse({-0.5f, 0.25f}, {0.4f, 0.16f}), 10, {-0.1f, 0.2f}),
                                  Turn(Ellipse({0.5f, 0.25f}, {0.4f, 0.16f}), -10, {0.1f, 0.2f}),
                                  Circle({-0.13f, 0.12f}, 0.14f), Circle({0.13f, 0.12f}, 0.14f), Circle({0, -0.08f}, 0.14f),
                                  Capsule({0, 0.2f}, {0, 0.62f}, 0.05f), Bow({0, 0.72f}, 0.42f)}),
                           26),
                       [](ToyDef& d) {
                           d.colorAt = Bands({{0.5f, kSantaRed}, {0.2f, kPine}, {-0.15f, kSnow}, {-9, kPine}});
                           // A dark line along each leaf. The pairs describe the right side; side
                           // flips the place and the angle together to get the left one.
                           for (float side : {-1.0f, 1.0f})
                               for (const auto& [c, turn] : {std::pair{vec2(0.42f, -0.2f), -40.0f}, {vec2(0.5f, 0.25f), -10.0f}})
                                   d.prints.push_back({Turn(Box({side * c.x, c.y}, {0.3f, 0.018f}), side * turn, {side * c.x, c.y}), kDarkPine});
                       }));
    out.push_back(With(Toy(5, 6, "Gingerbread house",
                           Union({Box({0, -0.35f}, {0.65f, 0.5f}, 0.06f), Round(Poly({{-0.85f, 0.1f}, {0.85f, 0.1f}, {0, 0.85f}}), 0.06f),
                                  Box({0.42f, 0.6f}, {0.1f, 0.2f}, 0.03f)}),
                           36),
                       [](ToyDef& d) { d.colorAt = Bands({{0.1f, kSnow}, {-9, kGinger}}); d.arrangement = Arrangement::Square; }));
    // The runner's curl is the right half of a ring whose lowest point, -0.05 - 0.35, is the
    // height of the long capsule, and it starts at that capsule's end, x = 0.65.
    out.push_back(With(Toy(5, 7, "Wooden sled",
                           Union({Box({-0.1f, 0.05f}, {0.85f, 0.17f}, 0.08f), Capsule({-0.95f, -0.4f}, {0.65f, -0.4f}, 0.07f),
                                  Intersect(Ring({0.65f, -0.05f}, 0.35f, 0.07f), Box({0.9f, -0.05f}, {0.25f, 0.45f})),
                                  Capsule({-0.6f, -0.4f}, {-0.6f, -0.1f}, 0.07f), Capsule({0.3f, -0.4f}, {0.3f, -0.1f}, 0.07f),
                                  Capsule({-0.85f, 0.2f}, {-1.05f, 0.65f}, 0.05f)}),
                           30),
                       [](ToyDef& d) {
                           d.colors = {kGinger, kBrown};
                           for (float x : {-0.55f, -0.1f, 0.35f}) d.prints.push_back({Box({x, 0.05f}, {0.02f, 0.17f}), Rgb(140, 90, 60)});
                       }));
    out.push_back(With(Toy(5, 8, "Sleepy moon",
                           Union({Cut(Circle({0, -0.1f}, 0.85f), Circle({0.45f, 0.2f}, 0.68f)),
                                  Round(Poly({{-0.35f, 0.55f}, {0.05f, 0.72f}, {0.55f, 1.0f}}), 0.05f), Circle({0.6f, 1.0f}, 0.1f)}),
                           28),
                       [](ToyDef& d) {
                           d.colorAt = Bands({{0.6f, kSantaRed}, {-9, kGold}});
                           // The box keeps the lower half of a small ring, which makes a closed
                           // eyelid. Seen from the side, the moon has one eye, one cheek and a
                           // mouth off the middle.
                           d.prints.push_back(Ink(Intersect(Ring({-0.55f, 0.05f}, 0.1f, 0.022f), Box({-0.55f, 0.0f}, {0.15f, 0.05f}))));
                           d.prints.push_back({Circle({-0.6f, -0.18f}, 0.07f), kBlush});
                           d.prints.push_back(Ink(Smile({-0.45f, -0.35f}, 0.07f, 0.018f)));
                       }));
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
    // The rocker is a shallow piece of a large ring: centred at 1.15 with a radius of 1.5, its
    // lowest point is at -0.35, and the box keeps what lies under 0.05. The legs end at -0.3 and
    // so stand in it.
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
    // The bell of the ornaments without its hanging ring, made movable and scalable so that two of
    // them fit on one toy. Roundings and blend are multiplied by s as well, or a small bell would
    // lose its shape.
    const auto bell = [](vec2 c, float s) {
        return Union({SmoothUnion(Round(Poly({c + s * vec2(-0.7f, -0.55f), c + s * vec2(0.7f, -0.55f), c + s * vec2(0.38f, 0.1f),
                                              c + s * vec2(0.3f, 0.55f), c + s * vec2(-0.3f, 0.55f), c + s * vec2(-0.38f, 0.1f)}), 0.06f * s),
                                  Circle(c + s * vec2(0, 0.55f), 0.3f * s), 0.2f * s),
                      Box(c + s * vec2(0, -0.58f), s * vec2(0.8f, 0.08f), 0.07f * s), Circle(c + s * vec2(0, -0.72f), 0.14f * s)});
    };
    // One row of the table; as with the stockings, its place becomes the model number.
    struct Entry {
        const char* name;
        Sdf shape;
        std::vector<int> neon;  // neighbouring rows in neighbouring hues, as a neon sign's tubes
    };
    // Each neon list names the indices 0 to 15 once, so the lists differ only in their order. A
    // toy with few rows may therefore show no more than the start of its list.
    const std::vector<Entry> entries = {
        {"Glow tree", Union({Tree({0, -0.05f}, 0.8f, 4), Round(Star({0, 1.0f}, 5, 0.2f, 0.09f), 0.02f)}),
         {13, 5, 4, 14, 6, 3, 12, 2, 1, 15, 0, 11, 10, 9, 8, 7}},
        {"Glow shooting star",
         Union({Round(Star({0.25f, 0.22f}, 5, 0.72f, 0.33f), 0.05f), Capsule({-0.2f, -0.15f}, {-0.95f, -0.8f}, 0.08f),
                Capsule({0.05f, -0.3f}, {-0.5f, -0.95f}, 0.06f), Capsule({-0.35f, 0.02f}, {-1.0f, -0.45f}, 0.06f)}),
         {13, 3, 12, 2, 15, 1, 0, 11, 10, 9, 8, 7, 6, 14, 4, 5}},
        {"Glow hearts", Union({Heart({-0.2f, -0.1f}, 0.7f), Turn(Heart({0.62f, 0.55f}, 0.36f), -20, {0.62f, 0.55f})}),
         {0, 11, 15, 1, 10, 2, 9, 13, 3, 12, 8, 7, 6, 14, 4, 5}},
        {"Glow bells", Union({Turn(bell({-0.5f, -0.25f}, 0.56f), 12, {-0.5f, 0.2f}), Turn(bell({0.5f, -0.25f}, 0.56f), -12, {0.5f, 0.2f}),
                              Capsule({0, 0.55f}, {-0.45f, 0.28f}, 0.06f), Capsule({0, 0.55f}, {0.45f, 0.28f}, 0.06f),
                              Bow({0, 0.6f}, 0.42f)}),
         {13, 3, 2, 12, 15, 1, 0, 11, 10, 9, 8, 7, 6, 14, 5, 4}},
        {"Glow bauble", Union({Ellipse({0, -0.1f}, {0.92f, 0.62f}), Box({0, 0.56f}, {0.18f, 0.1f}, 0.03f), Ring({0, 0.78f}, 0.1f, 0.045f)}),
         {7, 8, 9, 10, 11, 0, 1, 15, 2, 13, 3, 12, 14, 6, 5, 4}},
        {"Glow snowman", Union({Circle({0, -0.5f}, 0.52f), Circle({0, 0.18f}, 0.38f), Box({0, 0.66f}, {0.2f, 0.16f}, 0.03f),
                                Box({0, 0.52f}, {0.34f, 0.04f}, 0.03f), Capsule({-0.32f, 0.2f}, {-0.85f, 0.5f}, 0.06f),
                                Capsule({0.32f, 0.2f}, {0.85f, 0.5f}, 0.06f)}),
         {12, 7, 6, 14, 8, 9, 10, 11, 0, 1, 2, 3, 4, 5, 13, 15}},
        {"Glow gift", Turn(Gift({0, -0.2f}, {0.72f, 0.6f}, 0.5f), 12), {1, 0, 11, 15, 2, 13, 3, 12, 14, 5, 4, 6, 7, 8, 9, 10}},
        {"Glow stocking", Stocking({.lean = -18, .footLength = 0.78f, .pompoms = 2}), {12, 1, 15, 0, 11, 10, 13, 2, 3, 4, 5, 6, 7, 8, 9, 14}},
        {"Glow moon", Union({Cut(Circle({0, 0}, 0.9f), Circle({0.45f, 0.3f}, 0.7f)), Round(Star({0.55f, -0.5f}, 5, 0.26f, 0.11f), 0.03f)}),
         {3, 13, 12, 2, 15, 1, 0, 11, 10, 9, 8, 7, 6, 14, 4, 5}},
        {"Glow snowflake", [] {
             std::vector<Sdf> arms = {Circle({0, 0}, 0.36f)};
             for (int i = 0; i < 6; ++i) {
                 // Begun at 0 and without twigs, so two of the arms lie level, while the
                 // ornament's snowflake stands on a point.
                 const float a = kPi / 3 * static_cast<float>(i);
                 arms.push_back(Capsule({0, 0}, vec2(std::cos(a), std::sin(a)) * 0.88f, 0.18f));
             }
             return Union(arms);
         }(),
         {12, 7, 6, 14, 8, 9, 10, 11, 0, 1, 2, 3, 4, 5, 13, 15}},
    };
    // The lambda reads entries and i by reference, which is sound because With runs it before the
    // next turn of the loop; shape, name and neon list are copied into the toy.
    for (size_t i = 0; i < entries.size(); ++i)
        out.push_back(With(Toy(6, static_cast<int>(i), entries[i].name, entries[i].shape, 36), [&](ToyDef& d) {
            d.neon = entries[i].neon;
            d.gameMode = 5;
            // Position 9 is the snowflake. The test goes by place and not by name, so it has to
            // move along if a row is put in before it.
            if (i == 9) d.arrangement = Arrangement::Rings;
        }));
}

// ---------------------------------------------------------------------------------------------
// [SECTION] 7 Simple Dimple
// ---------------------------------------------------------------------------------------------

void SimpleDimple(std::vector<ToyDef>& out) {
    // One row of the table. The counts run from 2 to 7, far below those of the other toys, and
    // ApplyLimits gives this category a range of its own that lets them stand.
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
        {"Heart dimple", Turn(Heart({0, 0}, 0.9f), 22), 5, Arrangement::Hex},
        {"Star dimple", Round(Star({0, 0}, 5, 1.0f, 0.55f), 0.1f), 6, Arrangement::Rings},
        {"Tree dimple", Union({Tree({0, 0.1f}, 0.9f, 2), Box({0, -0.82f}, {0.42f, 0.18f}, 0.06f)}), 6, Arrangement::Hex},
        {"Bauble dimple", Union({Circle({0, -0.1f}, 0.66f), Box({0, 0.6f}, {0.18f, 0.1f}, 0.04f), Bow({0, 0.8f}, 0.5f),
                                  Round(Poly({{-0.3f, -0.6f}, {0.3f, -0.6f}, {0, -1.05f}}), 0.04f)}), 7, Arrangement::Rings},
        {"Snowman dimple", Union({Circle({0, -0.5f}, 0.5f), Circle({0, 0.25f}, 0.4f), Box({0, 0.78f}, {0.22f, 0.16f}, 0.04f)}), 2, Arrangement::Hex},
        {"Bell dimple", Union({SmoothUnion(Round(Poly({{-0.75f, -0.55f}, {0.75f, -0.55f}, {0.38f, 0.2f}, {-0.38f, 0.2f}}), 0.08f), Circle({0, 0.45f}, 0.4f), 0.2f),
                               Circle({0, -0.72f}, 0.16f)}), 4, Arrangement::Hex},
        {"Gift dimple", Turn(Union({Box({0, -0.2f}, {0.62f, 0.62f}, 0.1f), Turn(Bow({0.55f, 0.48f}, 0.5f), -35, {0.55f, 0.48f})}), 12), 4, Arrangement::Square},
        {"Mitten dimple", Turn(Union({Ellipse({0.05f, 0.15f}, {0.55f, 0.68f}), Turn(Ellipse({-0.55f, 0.0f}, {0.2f, 0.36f}), 30, {-0.55f, 0}),
                                      Box({0.05f, -0.66f}, {0.56f, 0.2f}, 0.14f), Capsule({0.3f, -0.66f}, {0.75f, -1.0f}, 0.05f)}), -28),
         4, Arrangement::Hex},
        {"Candy dimple", Union({Circle({0, 0}, 0.62f), Round(Poly({{-0.6f, 0}, {-1.05f, 0.32f}, {-1.05f, -0.32f}}), 0.06f),
                                Round(Poly({{0.6f, 0}, {1.05f, 0.32f}, {1.05f, -0.32f}}), 0.06f)}), 3, Arrangement::Hex},
        // A crescent resting on a cloud: the glow moon is a bare crescent with a star.
        {"Moon dimple", Union({Cut(Circle({-0.05f, 0.15f}, 0.8f), Circle({0.42f, 0.42f}, 0.6f)),
                               Ellipse({0.05f, -0.68f}, {0.62f, 0.24f})}), 4, Arrangement::Hex},
        {"Stocking dimple", Stocking({.lean = 24, .legWidth = 0.48f, .legLength = 0.5f, .footLength = 0.55f, .roundToe = true}), 4, Arrangement::Hex},
        {"Gingerbread girl dimple",
         Union({Circle({0, 0.55f}, 0.34f), Circle({-0.3f, 0.8f}, 0.14f), Circle({0.3f, 0.8f}, 0.14f),
                Round(Poly({{-0.25f, 0.2f}, {0.25f, 0.2f}, {0.62f, -0.55f}, {-0.62f, -0.55f}}), 0.1f),
                Capsule({-0.3f, 0.1f}, {-0.8f, 0.3f}, 0.18f), Capsule({0.3f, 0.1f}, {0.8f, 0.3f}, 0.18f),
                Capsule({-0.22f, -0.6f}, {-0.25f, -0.95f}, 0.16f), Capsule({0.22f, -0.6f}, {0.25f, -0.95f}, 0.16f)}),
         3, Arrangement::Hex},
        {"Snowflake dimple", Union({Circle({0, 0}, 0.7f), [] {
             // Six arms, the first pointing up, added to a disc of 0.7. They end at 1.16 with
             // their rounding, so less than half a unit of each shows outside the disc.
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
            // Position 11 is the candy. Here too the test depends on the order of the table.
            if (i == 11) d.angle = "y";
        }));
}

// ---------------------------------------------------------------------------------------------
// [SECTION] 8 Artistic
// ---------------------------------------------------------------------------------------------

void Artistic(std::vector<ToyDef>& out) {
    // A disc with n circles centred on its rim; turn is in degrees and sets where the first one
    // stands. The flower's five start at 90, so one points straight up, and at 0.6 from the middle
    // they are about 0.71 apart and 0.8 across, so they overlap. The mandala's twelve are 0.42
    // apart and 0.4 across, so they just miss each other.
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
    // Wings and feelers come in pairs with x and the angle negated. Each wing turns about its own
    // centre, and the body's capsule covers the place where the pairs meet.
    out.push_back(Toy(8, 1, "Butterfly",
                      Union({Turn(Ellipse({-0.48f, 0.3f}, {0.5f, 0.38f}), -25, {-0.48f, 0.3f}),
                             Turn(Ellipse({0.48f, 0.3f}, {0.5f, 0.38f}), 25, {0.48f, 0.3f}),
                             Turn(Ellipse({-0.35f, -0.38f}, {0.35f, 0.3f}), 20, {-0.35f, -0.38f}),
                             Turn(Ellipse({0.35f, -0.38f}, {0.35f, 0.3f}), -20, {0.35f, -0.38f}),
                             Capsule({0, -0.6f}, {0, 0.55f}, 0.1f), Capsule({0, 0.5f}, {-0.24f, 0.86f}, 0.06f),
                             Capsule({0, 0.5f}, {0.24f, 0.86f}, 0.06f), Circle({-0.26f, 0.9f}, 0.09f), Circle({0.26f, 0.9f}, 0.09f)}),
                      56));
    // The upper half of a wide ring: the band reaches from 0.3 to 1.14 about (0, -0.5), and the
    // box drops everything under that centre.
    out.push_back(With(Toy(8, 2, "Rainbow", Intersect(Ring({0, -0.5f}, 0.72f, 0.42f), Box({0, 0.5f}, {1.5f, 1.0f})), 48),
                       [](ToyDef& d) {
                           d.arrangement = Arrangement::Rings;
                           // Has to be the centre of the ring in the outline, so that the circles
                           // of bubbles run along the arch; moving one means moving the other.
                           d.ringCentre = {0, -0.5f};
                           d.colors = {kRainbow[5], kRainbow[3], kRainbow[2], kRainbow[1], kRainbow[0]};
                       }));
    out.push_back(With(Toy(8, 3, "Flower", petals(5, 0.6f, 0.4f, 90), 40),
                       [](ToyDef& d) {
                           d.arrangement = Arrangement::Rings;
                           d.angle = "y";
                           d.colors = {kGold, kPink, kSantaRed, kPurple};
                       }));
    // The fan is the part of a large disc above its own centre, with the body standing in front of
    // it. As on the rainbow, ringCentre repeats the disc's centre.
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
    // The lists name toys as category and model with a slash between, so the cookie is 5/3. The
    // comparison is by exact text: a leading zero or a space in a list would keep the entry from
    // ever matching.
    const std::string id = std::to_string(d.category) + "/" + std::to_string(d.model);
    return std::find(list.begin(), list.end(), id) != list.end();
}

// Runs once for each toy, after all of its own settings. The category sets the first range, each
// puzzle list can only narrow it, and the count is fitted last. A toy on several lists has to
// satisfy them all, which is why the steps use max and min instead of plain assignment.
void ApplyLimits(ToyDef& d) {
    if (d.category == 7) {
        d.minBubbles = 2;
        d.maxBubbles = 12;
    }
    // The dimples have this from their table already; for the artistic toys this is where it is
    // set.
    if (d.category == 7 || d.category == 8) d.softPop = true;
    // Raises only the lower limit, so that each letter of the longest word can have a bubble.
    if (Listed(kWordPuzzleModels, d)) d.minBubbles = std::max(d.minBubbles, kLongestWord);
    if (Listed(kCountPuzzleModels, d)) {
        d.minBubbles = std::max(d.minBubbles, kCountMin);
        d.maxBubbles = std::min(d.maxBubbles, kCountMax);
    }
    if (Listed(kMatchPuzzleModels, d)) {
        // Only marks the toy: the count is not rounded here, so an odd number passes through the
        // clamp as it is.
        d.evenBubbles = true;
        d.maxBubbles = std::min(d.maxBubbles, kMatchMax);
    }
    // Comes last because it needs the final range. clamp requires that the lower limit is not
    // above the upper one, so the lists and the constants must never cross for a toy; otherwise
    // the result is undefined. The twin dimple asks for 2, its range starts at 2, and it keeps
    // them.
    d.bubbles = std::clamp(d.bubbles, d.minBubbles, d.maxBubbles);
}

}  // namespace

// Builds the whole list on the first call and returns the same one ever after, so references and
// pointers to its toys stay valid while the program runs. The language makes the building of a
// local static safe when several threads call at once. The toys stand in order of category and
// then of model.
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
        // One pass over all the toys at the end, so a toy added to any of the sections gets its
        // limits without a call of its own.
        for (auto& d : out) ApplyLimits(d);
        return out;
    }();
    return all;
}

}  // namespace tp::content
