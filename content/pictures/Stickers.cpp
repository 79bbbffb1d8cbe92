// "Stickers/0".."Stickers/31": die-cut Christmas stickers, 256 x 256 with a transparent
// surround. Each design is plain vector art in a 256 box; every third one from 3 on is sold in the
// sticker bar, so those carry a little more detail.
//
// [Kit]       small shape helpers shared by the designs
// [Designs]   the 32 designs, in sticker order
// [Sticker]   the die-cut composite and the generator

#include "content/pictures/Stickers.h"

#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <tuple>
#include <utility>

#include "content/Generator.h"
#include "content/pictures/Canvas.h"

namespace tp::content::art {
namespace {

using namespace palette;
constexpr double kPi = std::numbers::pi;

// With y pointing down, a positive angle turns clockwise on screen, so -90 degrees points up.
double Rad(double degrees) { return degrees * kPi / 180.0; }

// ---------------------------------------------------------------------------------------------
// [Kit]

// Paints `decor` only where `shape` painted (the shape's own colours stay underneath).
void Decorate(cairo_t* cr, const std::function<void()>& shape, const std::function<void()>& decor) {
    // The group gives the shape an empty layer of its own. Without it, ATOP would let the decor
    // paint over anything already drawn on the target, such as an ink rim or a halo, and not just
    // over the shape.
    cairo_push_group(cr);
    shape();
    // ATOP keeps the alpha already in the layer, so decor may run well past the shape and is
    // trimmed to its soft edge. The designs use this freely with oversized stripes, bands and
    // zigzags.
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    decor();
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

// A deterministic scatter for sprinkles and snow.
struct Scatter {
    // The state belongs to the instance, so each design that makes its own Scatter starts from a
    // known seed and is not disturbed by the others. Setting another seed gives another layout.
    unsigned state = 12345;
    double Next() {
        state = state * 1103515245u + 12345u;
        // The value comes from bits 8 to 23, because the lowest bits of this kind of generator
        // repeat after very short cycles. Both 0 and 1 can occur.
        return static_cast<double>((state >> 8) & 0xFFFF) / 65535.0;
    }
};

void Line(cairo_t* cr, double x0, double y0, double x1, double y1) {
    // This adds a separate segment to the current path and does not clear it, so several calls can
    // share one stroke. Callers start a new path where something might be left over.
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
}

// An inked stroke: the line drawn in ink, then in colour on top.
void InkLine(cairo_t* cr, const std::function<void()>& path, Color c, double width, double ink = 6) {
    // The path is built anew for each stroke, so the callback must start from an empty path and
    // give the same lines both times. Width 14 with ink 6 strokes 26 and then 14, leaving 6 of ink
    // on either side.
    path();
    StrokeOnly(cr, kInk, width + 2 * ink);
    path();
    StrokeOnly(cr, c, width);
}

// A holly leaf from the origin along +x, `length` long, with spikes along both edges.
void HollyLeaf(cairo_t* cr, double x, double y, double length, double width, double turnDegrees, Color c) {
    // The transform lets the leaf be worked out along the x axis from its stem at 0,0; it stays in
    // force through the colouring and the midrib, and is undone at the end.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, Rad(turnDegrees));
    constexpr int kSpikes = 4;
    // Walks from stem to tip in four curves. Spike heights follow a sine, and both control points
    // sit at a lower height midway, which pulls the edge in between spikes. For width 60 the first
    // spike is 23.5 high and the control point before it 8.4.
    auto edge = [&](double side) {
        for (int i = 1; i <= kSpikes; ++i) {
            const double t0 = static_cast<double>(i - 1) / kSpikes;
            const double t1 = static_cast<double>(i) / kSpikes;
            // Holding t1 below 1 keeps the sine clearly positive, since a fractional power of a
            // negative number is NaN. The last height is multiplied by 0 so that the edge ends on
            // the axis at the tip.
            const double h1 = side * width / 2 * std::pow(std::sin(kPi * std::min(t1, 0.999)), 0.7) * (i == kSpikes ? 0 : 1);
            const double tm = (t0 + t1) / 2;
            const double hm = side * width / 2 * std::pow(std::sin(kPi * tm), 0.7) * 0.55;
            cairo_curve_to(cr, length * tm, hm, length * tm, hm, length * t1, h1);
        }
    };
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    edge(-1);
    // back along the other edge
    for (int i = kSpikes; i >= 1; --i) {
        // This runs from tip to stem, so t0 is the larger value. Calling edge(1) would not do, as
        // it walks away from the stem. At i = 1 the height is sin(0), which brings the outline
        // back to its start.
        const double t0 = static_cast<double>(i) / kSpikes;
        const double t1 = static_cast<double>(i - 1) / kSpikes;
        const double h1 = width / 2 * std::pow(std::sin(kPi * t1), 0.7);
        const double tm = (t0 + t1) / 2;
        const double hm = width / 2 * std::pow(std::sin(kPi * tm), 0.7) * 0.55;
        cairo_curve_to(cr, length * tm, hm, length * tm, hm, length * t1, h1);
    }
    cairo_close_path(cr);
    Candy(cr, c, 5);
    Line(cr, 6, 0, length * 0.85, 0);
    StrokeOnly(cr, Darker(c, 0.3), 3);
    cairo_restore(cr);
}

void Berry(cairo_t* cr, double x, double y, double r) {
    Circle(cr, x, y, r);
    Candy(cr, kRed, 4);
    Gloss(cr, x - r * 0.35, y - r * 0.35, r * 0.35, r * 0.22, -40, 0.9);
}

void HollySprig(cairo_t* cr, double x, double y, double scale) {
    const Color leaf = Rgb(67, 160, 71);
    // At 200 and -20 degrees both leaves lean slightly upwards, one to each side. The berries come
    // last and cover the point where the leaves meet.
    HollyLeaf(cr, x, y, 46 * scale, 24 * scale, 200, leaf);
    HollyLeaf(cr, x, y, 46 * scale, 24 * scale, -20, leaf);
    Berry(cr, x - 7 * scale, y - 2 * scale, 8 * scale);
    Berry(cr, x + 7 * scale, y - 2 * scale, 8 * scale);
    Berry(cr, x, y - 12 * scale, 8 * scale);
}

// A ribbon bow: two loops and a knot, centred at (x, y).
void Bow(cairo_t* cr, double x, double y, double scale, Color c) {
    for (const double side : {-1.0, 1.0}) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        // A negative x scale mirrors the second half, so one set of coordinates serves both sides.
        cairo_scale(cr, side * scale, scale);
        cairo_new_path(cr);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, 10, -34, 50, -36, 50, -12);
        cairo_curve_to(cr, 50, 8, 18, 8, 0, 0);
        cairo_close_path(cr);
        // Cairo stores path points already transformed, so the shape survives this restore.
        // Colouring after it keeps the outline width at 5 whatever the bow's scale, and keeps the
        // mirroring out of the shading.
        cairo_restore(cr);
        Candy(cr, c, 5);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, side * scale, scale);
        // The third point, 28,28, lies higher than its neighbours and cuts the notch in the
        // ribbon's end.
        Polygon(cr, {2, 2, 20, 36, 28, 28, 36, 38, 12, 0});
        cairo_restore(cr);
        Candy(cr, Darker(c, 0.08), 5);
    }
    // The knot goes on last to hide the seam where both loops and tails start.
    Circle(cr, x, y, 10 * scale);
    Candy(cr, Darker(c, 0.12), 5);
}

// ---------------------------------------------------------------------------------------------
// [Designs]

void CandyCane(cairo_t* cr) {
    auto path = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, 164, 226);
        cairo_line_to(cr, 164, 96);
        // From angle 0 down to -pi the arc passes over the top, ending at 76,96, from where the
        // hook drops straight to 122.
        cairo_arc_negative(cr, 120, 96, 44, 0, -kPi);
        cairo_line_to(cr, 76, 122);
    };
    path();
    // The ink is 54 wide and the cane 42, which leaves a rim of 6 on both sides.
    StrokeOnly(cr, kInk, 54);
    Decorate(cr, [&] { path(); StrokeOnly(cr, kWhite, 42); }, [&] {
        SetColor(cr, kRed);
        // Each stripe leans 256 to the right over the full height, so the run starts at x = -240,
        // far off the left side; that stripe reaches the top at x = 16.
        for (int i = -8; i < 12; ++i) {
            const double x = i * 30.0;
            Polygon(cr, {x, 256, x + 14, 256, x + 270, 0, x + 256, 0});
        }
        cairo_fill(cr);
        Gloss(cr, 150, 150, 5, 60, 0, 0.7);
        Gloss(cr, 104, 70, 5, 22, 50, 0.7);
    });
    // The bow is drawn outside Decorate, since inside it would be trimmed to the cane.
    Bow(cr, 164, 168, 0.9, kPine);
}

void StarFace(cairo_t* cr) {
    // Like the other designs, this is painted back to front: body, shine, then features on top.
    Star(cr, 128, 136, 112, 52, 5);
    Candy(cr, kGold, 7);
    Gloss(cr, 100, 98, 18, 10, -30, 0.8);
    Face(cr, 128, 146, 78);
}

void Bauble(cairo_t* cr) {
    Circle(cr, 128, 28, 12);
    StrokeOnly(cr, kInk, 12);
    Circle(cr, 128, 28, 12);
    StrokeOnly(cr, kGold, 5);
    // The cap comes before the ball, whose top at y = 58 then overlaps the cap's lower edge at 66.
    RoundedRect(cr, 104, 38, 48, 28, 6);
    Candy(cr, kGold, 5);
    auto ball = [&] { Circle(cr, 128, 146, 88); };
    ball();
    // Half of this 12 wide stroke falls inside the rim and is covered by the ball painted next, so
    // 6 of ink stays visible outside.
    StrokeOnly(cr, kInk, 12);
    Decorate(cr, [&] { ball(); Candy(cr, kRed, 0); }, [&] {
        cairo_new_path(cr);
        // After a new path the first line_to only sets the starting point. The zigzag spans x 30
        // to 234, wider than the ball's 40 to 216, so its ends are trimmed at the rim.
        for (int i = 0; i <= 12; ++i) cairo_line_to(cr, 30 + i * 17, i % 2 == 0 ? 136 : 158);
        StrokeOnly(cr, kWhite, 11);
        for (int i = 0; i < 6; ++i) {
            Circle(cr, 47 + i * 34, 190, 7);
            Circle(cr, 64 + i * 34, 104, 6);
        }
        FillOnly(cr, kGold);
    });
    Gloss(cr, 92, 104, 26, 15, -40, 0.75);
}

void Holly(cairo_t* cr) {
    const Color leaf = Rgb(67, 160, 71);
    HollyLeaf(cr, 128, 138, 112, 60, 205, leaf);
    HollyLeaf(cr, 128, 138, 112, 60, -25, leaf);
    // The third leaf hangs straight down and is smaller and darker than the pair; the three share
    // one stem point, which the berries then cover.
    HollyLeaf(cr, 128, 138, 96, 52, 90, Rgb(46, 140, 60));
    Berry(cr, 108, 130, 22);
    Berry(cr, 150, 128, 22);
    Berry(cr, 128, 100, 22);
}

void Snowflake(cairo_t* cr) {
    auto arms = [&] {
        cairo_new_path(cr);
        for (int k = 0; k < 6; ++k) {
            // Starting at -90 degrees puts the first arm upright. Twigs leave each arm at 54 and
            // 80 from the centre, 50 degrees to either side, with the outer pair shorter.
            const double a = Rad(60.0 * k - 90);
            const double ca = std::cos(a), sa = std::sin(a);
            Line(cr, 128, 128, 128 + 104 * ca, 128 + 104 * sa);
            for (const auto& [at, len] : {std::pair{54.0, 30.0}, std::pair{80.0, 20.0}}) {
                const double bx = 128 + at * ca, by = 128 + at * sa;
                for (const double s : {-1.0, 1.0}) {
                    const double b = a + s * Rad(50);
                    Line(cr, bx, by, bx + len * std::cos(b), by + len * std::sin(b));
                }
            }
        }
    };
    // Three strokes of the same arms, from wide to narrow, build the layers: 30, 17 and 6 leave
    // 6.5 of ink and 5.5 of blue on each side of a white core. Reordering them would hide the
    // narrower ones.
    arms();
    StrokeOnly(cr, kInk, 30);
    arms();
    StrokeOnly(cr, Rgb(79, 195, 247), 17);
    arms();
    StrokeOnly(cr, kWhite, 6);
    // This hub covers the place where the six arms cross.
    Star(cr, 128, 128, 30, 26, 6, 30);
    Candy(cr, kIce, 5);
    Circle(cr, 128, 128, 9);
    FillOnly(cr, kWhite);
}

void Gift(cairo_t* cr) {
    Decorate(cr, [&] { RoundedRect(cr, 50, 112, 156, 114, 12); Candy(cr, kRed); }, [&] {
        for (int i = 0; i < 4; ++i) {
            // Odd rows of dots shift by 20, about half of the 42 spacing, for a staggered pattern.
            for (int j = 0; j < 3; ++j) Circle(cr, 66 + i * 42 + (j % 2) * 20, 134 + j * 34, 7);
        }
        FillOnly(cr, WithAlpha(kWhite, 0.9));
    });
    RoundedRect(cr, 113, 112, 30, 114, 4);
    Candy(cr, kGold, 5);
    // The lid is wider than the box by 12 on each side and overlaps its top, so it must follow the
    // box and its ribbon; the ribbon is then repeated on the lid.
    RoundedRect(cr, 38, 86, 180, 38, 10);
    Candy(cr, Rgb(211, 47, 47));
    RoundedRect(cr, 111, 86, 34, 38, 4);
    Candy(cr, kGold, 5);
    Bow(cr, 128, 82, 1.15, kGold);
    Gloss(cr, 70, 100, 18, 6, 0, 0.6);
}

void Bell(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 128, 44);
    cairo_curve_to(cr, 82, 44, 74, 90, 72, 130);
    cairo_curve_to(cr, 70, 164, 56, 178, 40, 190);
    cairo_line_to(cr, 216, 190);
    cairo_curve_to(cr, 200, 178, 186, 164, 184, 130);
    cairo_curve_to(cr, 182, 90, 174, 44, 128, 44);
    cairo_close_path(cr);
    Candy(cr, kGold, 7);
    // The clapper is drawn after the body but before the rim band, so the band at y 180 to 204
    // hides its upper part and it seems to hang from inside.
    Circle(cr, 128, 212, 17);
    Candy(cr, Rgb(255, 160, 0), 6);
    RoundedRect(cr, 32, 180, 192, 24, 12);
    Candy(cr, Rgb(255, 170, 0), 6);
    Gloss(cr, 96, 112, 10, 42, 10, 0.7);
    cairo_new_path(cr);
    cairo_move_to(cr, 84, 158);
    cairo_curve_to(cr, 110, 150, 146, 150, 172, 158);
    StrokeOnly(cr, Rgb(255, 160, 0), 6);
    Bow(cr, 128, 44, 1.0, kRed);
}

void Stocking(cairo_t* cr) {
    auto body = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, 96, 72);
        cairo_line_to(cr, 96, 150);
        cairo_curve_to(cr, 96, 170, 84, 178, 64, 188);
        cairo_curve_to(cr, 34, 202, 40, 238, 74, 234);
        cairo_curve_to(cr, 104, 230, 134, 222, 154, 206);
        cairo_curve_to(cr, 172, 192, 176, 176, 176, 150);
        cairo_line_to(cr, 176, 72);
        cairo_close_path(cr);
    };
    // The outline is inked before Decorate, so the red body covers its inner half and 7 remains
    // outside.
    body();
    StrokeOnly(cr, kInk, 14);
    Decorate(cr, [&] { body(); Candy(cr, kRed, 0); }, [&] {
        // Heel and toe are plain circles in a single path; Decorate trims them to the stocking's
        // outline.
        Circle(cr, 52, 218, 36);
        Circle(cr, 176, 204, 32);
        Candy(cr, kPine, 0);
        for (const double y : {108.0, 134.0}) {
            cairo_new_path(cr);
            // The zigzag runs from x = 90 to 180, past the leg's 96 to 176, so no gap shows at the
            // sides.
            for (int i = 0; i <= 10; ++i) cairo_line_to(cr, 90 + i * 9, y + (i % 2 == 0 ? -6 : 6));
            StrokeOnly(cr, kWhite, 6);
        }
    });
    // The cuff reaches down to y = 80 and hides the straight top edge of the body at 72.
    RoundedRect(cr, 78, 30, 116, 50, 20);
    Candy(cr, kWhite);
    for (int i = 0; i < 5; ++i) {
        Circle(cr, 94 + i * 21, 56, 4);
        FillOnly(cr, Rgb(220, 226, 235));
    }
}

void Tree(cairo_t* cr) {
    const Color green = Rgb(56, 142, 60);
    RoundedRect(cr, 110, 200, 36, 34, 6);
    Candy(cr, kBrown);
    // The tiers go from the bottom up, each overlapping the one below; the trunk was drawn first
    // so that the lowest tier covers its top.
    Polygon(cr, {128, 110, 28, 212, 228, 212});
    Candy(cr, green, 7);
    Polygon(cr, {128, 70, 46, 162, 210, 162});
    Candy(cr, green, 7);
    Polygon(cr, {128, 36, 64, 112, 192, 112});
    Candy(cr, green, 7);
    cairo_new_path(cr);
    cairo_move_to(cr, 84, 100);
    cairo_curve_to(cr, 110, 116, 140, 112, 168, 96);
    // Each move_to starts another garland in the same path, so one stroke draws all three without
    // joining them.
    cairo_move_to(cr, 66, 150);
    cairo_curve_to(cr, 110, 170, 150, 164, 192, 144);
    cairo_move_to(cr, 50, 200);
    cairo_curve_to(cr, 100, 214, 160, 212, 212, 192);
    StrokeOnly(cr, kGold, 7);
    const std::pair<double, double> balls[] = {{104, 88}, {150, 78}, {92, 136}, {160, 128}, {126, 150},
                                               {72, 186}, {118, 194}, {170, 184}};
    int k = 0;
    for (const auto& [x, y] : balls) {
        Circle(cr, x, y, 9);
        // Steps of 3 through 8 entries give 0, 3, 6, 1, 4, 7, 2, 5, so the eight balls each take a
        // different entry and neighbours in the list are not adjacent ones.
        Candy(cr, kRainbow[(k++ * 3) % 8], 3.5);
    }
    Star(cr, 128, 34, 30, 14, 5);
    Candy(cr, kGold, 5);
}

void Gingerbread(cairo_t* cr) {
    // Draws arms and legs as thick strokes. A positive extra means the ink pass, widened by that
    // amount; 0 means the dough pass at the true width.
    auto limbs = [&](double extra) {
        cairo_new_path(cr);
        Line(cr, 96, 116, 48, 132);
        Line(cr, 160, 116, 208, 132);
        StrokeOnly(cr, extra > 0 ? kInk : kGinger, 40 + extra);
        cairo_new_path(cr);
        Line(cr, 110, 170, 82, 220);
        Line(cr, 146, 170, 174, 220);
        StrokeOnly(cr, extra > 0 ? kInk : kGinger, 44 + extra);
    };
    // The ink for limbs, head and body goes down before any dough colour. The dough then covers
    // the inner lines, so the figure reads as one piece. The 13 matches the body stroke below: 6.5
    // shows outside in both cases.
    limbs(13);
    Circle(cr, 128, 62, 40);
    RoundedRect(cr, 86, 92, 84, 96, 32);
    StrokeOnly(cr, kInk, 13);
    limbs(0);
    Circle(cr, 128, 62, 40);
    RoundedRect(cr, 86, 92, 84, 96, 32);
    FillOnly(cr, kGinger);
    Gloss(cr, 112, 44, 14, 8, -30, 0.45);
    // The icing on hands, feet and collar collects in one path, with a move_to opening each piece,
    // and is stroked once below.
    cairo_new_path(cr);
    for (const auto& [x, y] : {std::pair{58.0, 130.0}, std::pair{198.0, 130.0}}) {
        cairo_move_to(cr, x - 4, y - 14);
        cairo_line_to(cr, x + 4, y - 5);
        cairo_line_to(cr, x - 4, y + 4);
        cairo_line_to(cr, x + 4, y + 13);
    }
    for (const double x : {86.0, 170.0}) {
        cairo_move_to(cr, x - 16, 212);
        cairo_line_to(cr, x - 6, 204);
        cairo_line_to(cr, x + 4, 212);
        cairo_line_to(cr, x + 14, 204);
    }
    cairo_move_to(cr, 100, 96);
    cairo_curve_to(cr, 116, 104, 140, 104, 156, 96);
    StrokeOnly(cr, kWhite, 5);
    Circle(cr, 128, 126, 8);
    Candy(cr, kRed, 3);
    Circle(cr, 128, 154, 8);
    Candy(cr, kPine, 3);
    Face(cr, 128, 66, 62);
}

void Snowman(cairo_t* cr) {
    Circle(cr, 128, 140, 80);
    Candy(cr, kSnow, 7);
    Gloss(cr, 96, 100, 22, 13, -35, 0.9);
    RoundedRect(cr, 82, 18, 92, 66, 10);
    Candy(cr, Rgb(55, 60, 80), 6);
    RoundedRect(cr, 82, 58, 92, 14, 0);
    Flat(cr, kRed, 0);
    // The brim follows the crown and band, and covers the crown's lower edge.
    RoundedRect(cr, 56, 76, 144, 20, 10);
    Candy(cr, Rgb(55, 60, 80), 6);
    HollySprig(cr, 152, 60, 0.55);
    for (const double x : {100.0, 156.0}) {
        Circle(cr, x, 130, 10);
        FillOnly(cr, kInk);
        Circle(cr, x - 3, 126, 3);
        FillOnly(cr, kWhite);
    }
    Polygon(cr, {122, 148, 122, 170, 186, 166});
    Candy(cr, kOrange, 5);
    for (int i = 0; i < 5; ++i) {
        // The angles run from 30 to 150 degrees, which is the lower half because y points down, so
        // the dots form a smile; the middle one lies at 128,188.
        const double a = Rad(30 + i * 30);
        Circle(cr, 128 + 34 * std::cos(a), 164 + 24 * std::sin(a), 5);
    }
    FillOnly(cr, kInk);
    for (const double x : {80.0, 176.0}) {
        Ellipse(cr, x, 166, 12, 7);
        FillOnly(cr, WithAlpha(kPink, 0.7));
    }
    RoundedRect(cr, 54, 206, 148, 30, 15);
    Candy(cr, kRed, 6);
    for (int i = 0; i < 4; ++i) {
        // The stripes have the scarf's own top and height, and run from x = 74 to 182, clear of
        // its rounded ends.
        RoundedRect(cr, 74 + i * 32, 206, 12, 30, 0);
        FillOnly(cr, WithAlpha(kWhite, 0.85));
    }
}

void Reindeer(cairo_t* cr) {
    const Color antler = Rgb(121, 85, 72);
    // s mirrors each x about 128. The antlers are drawn first and start at y = 78, within the
    // head's ellipse, so the head hides their roots.
    auto antlers = [&] {
        cairo_new_path(cr);
        for (const double s : {-1.0, 1.0}) {
            cairo_move_to(cr, 128 + s * 30, 78);
            cairo_curve_to(cr, 128 + s * 50, 50, 128 + s * 72, 36, 128 + s * 76, 12);
            Line(cr, 128 + s * 58, 50, 128 + s * 96, 46);
            Line(cr, 128 + s * 70, 32, 128 + s * 56, 14);
        }
    };
    InkLine(cr, antlers, antler, 14);
    for (const double s : {-1.0, 1.0}) {
        cairo_save(cr);
        cairo_translate(cr, 128 + s * 68, 98);
        cairo_rotate(cr, Rad(s * 30));
        Ellipse(cr, 0, 0, 26, 13);
        // Restoring before the colouring keeps the ear's turn out of its shading and outline; the
        // rotated path itself is kept.
        cairo_restore(cr);
        Candy(cr, Rgb(161, 103, 66), 5);
    }
    Ellipse(cr, 128, 132, 64, 78);
    Candy(cr, Rgb(161, 103, 66), 7);
    Ellipse(cr, 128, 178, 46, 36);
    Candy(cr, Rgb(236, 200, 160), 5);
    Face(cr, 128, 124, 80, true);
    Circle(cr, 128, 168, 20);
    Candy(cr, kRed, 5);
    Gloss(cr, 121, 161, 7, 4, -30, 0.9);
    cairo_new_path(cr);
    // An arc from 20 to 160 degrees passes through 90, the lowest point, so it curves as a smile.
    cairo_arc(cr, 128, 190, 10, Rad(20), Rad(160));
    StrokeOnly(cr, kInk, 4);
}

void Mitten(cairo_t* cr) {
    const Color blue = Rgb(30, 136, 229);
    // Palm and thumb form one path. Stroking it also inks the lines where they overlap, and the
    // blue fill that follows covers those, leaving an outline around the joined shape.
    auto hand = [&] {
        RoundedRect(cr, 62, 56, 112, 150, 56);
        cairo_save(cr);
        cairo_translate(cr, 182, 128);
        cairo_rotate(cr, Rad(28));
        Ellipse(cr, 0, 0, 24, 42);
        cairo_restore(cr);
    };
    hand();
    StrokeOnly(cr, kInk, 14);
    Decorate(cr, [&] { hand(); Candy(cr, blue, 0); }, [&] {
        Heart(cr, 118, 126, 56);
        FillOnly(cr, kWhite);
        for (int i = 0; i < 5; ++i) {
            Star(cr, 74 + i * 22, 80, 6, 3, 5);
            Circle(cr, 74 + i * 22, 170, 4);
        }
        FillOnly(cr, WithAlpha(kWhite, 0.85));
    });
    Gloss(cr, 90, 84, 10, 22, 10, 0.5);
    // The cuff starts at y = 190 and hides the rounded bottom of the hand, which ends at 206.
    RoundedRect(cr, 54, 190, 128, 46, 16);
    Candy(cr, kWhite);
    cairo_new_path(cr);
    for (int i = 0; i < 7; ++i) Line(cr, 70 + i * 16, 198, 70 + i * 16, 228);
    StrokeOnly(cr, Rgb(210, 218, 230), 4);
}

void SantaHat(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 48, 184);
    cairo_curve_to(cr, 54, 110, 102, 46, 168, 40);
    cairo_curve_to(cr, 204, 38, 220, 72, 206, 104);
    cairo_curve_to(cr, 198, 130, 204, 160, 208, 184);
    cairo_close_path(cr);
    Candy(cr, kRed, 7);
    Gloss(cr, 104, 96, 12, 30, 40, 0.45);
    Circle(cr, 206, 108, 26);
    Candy(cr, kWhite, 6);
    // The brim overlaps the hat's lower edge at y = 184, so it has to come after the hat.
    RoundedRect(cr, 30, 166, 196, 54, 27);
    Candy(cr, kWhite, 7);
    Scatter s;
    for (int i = 0; i < 18; ++i) {
        // The ranges keep the fluff inside the brim: centres lie within x 46 to 210 and y 178 to
        // 208, with a radius of at most 5.
        Circle(cr, 46 + s.Next() * 164, 178 + s.Next() * 30, 3 + s.Next() * 2);
    }
    FillOnly(cr, Rgb(222, 228, 238));
}

void Candle(cairo_t* cr) {
    // The halo fades to zero alpha at radius 70, the radius of the circle it fills, so no hard
    // edge shows.
    cairo_pattern_t* halo = cairo_pattern_create_radial(128, 62, 4, 128, 62, 70);
    cairo_pattern_add_color_stop_rgba(halo, 0, 1, 0.9, 0.4, 0.75);
    cairo_pattern_add_color_stop_rgba(halo, 1, 1, 0.8, 0.2, 0);
    cairo_set_source(cr, halo);
    Circle(cr, 128, 62, 70);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this only gives up the one taken at
    // creation; leaving it out would leak.
    cairo_pattern_destroy(halo);
    Ellipse(cr, 128, 222, 72, 16);
    Candy(cr, kGold, 6);
    Decorate(cr, [&] { RoundedRect(cr, 90, 96, 76, 124, 12); Candy(cr, kRed, 6); }, [&] {
        for (int i = -4; i < 6; ++i) {
            const double y = 80 + i * 30.0;
            // Each band climbs 50 from x = 80 to 180, wider than the candle's 90 to 166, and the
            // loop starts above the candle so that its top is striped as well.
            Polygon(cr, {80, y + 30, 80, y + 42, 180, y - 8, 180, y - 20});
        }
        FillOnly(cr, WithAlpha(kWhite, 0.85));
    });
    cairo_new_path(cr);
    cairo_move_to(cr, 88, 110);
    cairo_line_to(cr, 88, 98);
    cairo_curve_to(cr, 88, 92, 92, 90, 98, 90);
    cairo_line_to(cr, 158, 90);
    cairo_curve_to(cr, 164, 90, 168, 92, 168, 98);
    cairo_line_to(cr, 168, 122);
    cairo_curve_to(cr, 168, 132, 156, 132, 156, 122);
    cairo_curve_to(cr, 156, 112, 146, 112, 144, 118);
    cairo_curve_to(cr, 142, 140, 126, 140, 126, 118);
    cairo_curve_to(cr, 124, 110, 112, 110, 110, 116);
    cairo_curve_to(cr, 108, 126, 96, 126, 96, 114);
    cairo_close_path(cr);
    Candy(cr, kCream, 5);
    // The wick goes on before the flame, which hides its upper end.
    Line(cr, 128, 90, 128, 76);
    StrokeOnly(cr, kInk, 5);
    cairo_new_path(cr);
    cairo_move_to(cr, 128, 18);
    cairo_curve_to(cr, 148, 42, 154, 60, 148, 72);
    cairo_curve_to(cr, 142, 86, 114, 86, 108, 72);
    cairo_curve_to(cr, 102, 60, 110, 42, 128, 18);
    cairo_close_path(cr);
    Candy(cr, kOrange, 5);
    Ellipse(cr, 128, 66, 10, 14);
    FillOnly(cr, Rgb(255, 241, 118));
    HollySprig(cr, 128, 214, 0.7);
}

void Wreath(cairo_t* cr) {
    Circle(cr, 128, 124, 82);
    // The ring is a thick stroke on a circle of radius 82; 64 of ink under 52 of green shows 6 on
    // the inner and outer rims.
    StrokeOnly(cr, kInk, 64);
    Circle(cr, 128, 124, 82);
    StrokeOnly(cr, Rgb(46, 125, 50), 52);
    for (int i = 0; i < 28; ++i) {
        const double a = 2 * kPi * i / 28;
        // Leaves alternate between radius 96 and 70 and tilt 60 degrees in opposite directions,
        // which breaks up the ring's smooth edges.
        const double r = 82 + (i % 2 == 0 ? 14 : -12);
        cairo_save(cr);
        cairo_translate(cr, 128 + r * std::cos(a), 124 + r * std::sin(a));
        cairo_rotate(cr, a + Rad(i % 2 == 0 ? 60 : -60));
        Ellipse(cr, 0, 0, 18, 9);
        cairo_restore(cr);
        Candy(cr, i % 3 == 0 ? Rgb(67, 160, 71) : Rgb(56, 142, 60), 2.5);
    }
    for (int i = 0; i < 7; ++i) {
        const double a = 2 * kPi * i / 7 - kPi / 2;
        Berry(cr, 128 + 82 * std::cos(a) - 6, 124 + 82 * std::sin(a), 8);
        Berry(cr, 128 + 82 * std::cos(a) + 6, 124 + 82 * std::sin(a) + 4, 8);
    }
    // The bow is centred at y = 206, which is the ring's lowest point, 124 + 82.
    Bow(cr, 128, 206, 1.2, kRed);
}

void HeartFace(cairo_t* cr) {
    Heart(cr, 128, 136, 208);
    Candy(cr, Rgb(236, 64, 122), 7);
    Heart(cr, 128, 134, 164);
    // The temporary array lives until the call returns, and cairo copies the dash lengths, so
    // nothing has to outlive this line.
    cairo_set_dash(cr, std::array<double, 2>{12, 10}.data(), 2, 0);
    StrokeOnly(cr, WithAlpha(kWhite, 0.9), 6);
    // Dashes stay set on the context, so they are cleared here; otherwise any later stroke in this
    // design would be dashed too.
    cairo_set_dash(cr, nullptr, 0, 0);
    Gloss(cr, 86, 86, 18, 11, -35, 0.8);
    Face(cr, 128, 128, 84);
}

void CocoaMug(cairo_t* cr) {
    // The handle is a full ring whose left part disappears behind the mug body drawn next.
    Circle(cr, 184, 150, 32);
    StrokeOnly(cr, kInk, 36);
    Circle(cr, 184, 150, 32);
    StrokeOnly(cr, kRed, 22);
    Decorate(cr, [&] { RoundedRect(cr, 48, 96, 132, 132, 24); Candy(cr, kRed, 7); }, [&] {
        for (int j = 0; j < 4; ++j) {
            for (int i = 0; i < 4; ++i) Circle(cr, 62 + i * 36 + (j % 2) * 18, 124 + j * 30, 6);
        }
        FillOnly(cr, WithAlpha(kWhite, 0.85));
    });
    Ellipse(cr, 114, 100, 60, 13);
    Flat(cr, Rgb(109, 76, 65), 4);
    for (const auto& [x, y, a] : {std::tuple{92.0, 92.0, -15.0}, std::tuple{128.0, 88.0, 20.0}}) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, Rad(a));
        // The rectangle is centred on 0,0, so each marshmallow turns about its own middle.
        RoundedRect(cr, -13, -11, 26, 22, 6);
        cairo_restore(cr);
        Candy(cr, kWhite, 4);
    }
    auto steam = [&] {
        cairo_new_path(cr);
        for (const double x : {90.0, 124.0, 158.0}) {
            cairo_move_to(cr, x, 72);
            cairo_curve_to(cr, x - 14, 58, x + 14, 46, x, 28);
        }
    };
    InkLine(cr, steam, WithAlpha(kWhite, 1), 8, 4);
}

void Cookie(cairo_t* cr) {
    auto scallop = [&](double r, double bump, int bumps, double phase) {
        cairo_new_path(cr);
        for (int i = 0; i <= 240; ++i) {
            const double a = 2 * kPi * i / 240;
            // The radius swings by bump around r. The dough stays within 88 to 100 and the icing
            // within 61 to 79, so the icing never reaches the edge. bumps must be whole, or the
            // last point would not meet the first.
            const double rr = r + bump * std::cos(bumps * a + phase);
            cairo_line_to(cr, 128 + rr * std::cos(a), 128 + rr * std::sin(a));
        }
        cairo_close_path(cr);
    };
    scallop(94, 6, 12, 0);
    Candy(cr, Rgb(222, 164, 94), 7);
    scallop(70, 9, 7, 1);
    Candy(cr, kPink, 4);
    Gloss(cr, 100, 96, 20, 10, -30, 0.6);
    Scatter s;
    s.state = 777;
    for (int i = 0; i < 18; ++i) {
        const double a = s.Next() * 2 * kPi;
        // The square root spreads the sprinkles evenly over the disc instead of crowding the
        // centre. At most 52 out, plus half a length of 6 and half a width of 3, gives 61, which
        // just stays on the icing.
        const double r = std::sqrt(s.Next()) * 52;
        const double turn = s.Next() * kPi;
        const double x = 128 + r * std::cos(a), y = 128 + r * std::sin(a);
        cairo_new_path(cr);
        Line(cr, x - 6 * std::cos(turn), y - 6 * std::sin(turn), x + 6 * std::cos(turn), y + 6 * std::sin(turn));
        StrokeOnly(cr, kRainbow[i % 8], 6);
    }
}

void PineCone(cairo_t* cr) {
    cairo_new_path(cr);
    for (int i = 0; i < 7; ++i) {
        // Seven needles fan from -150 to -30 degrees, all pointing upwards. The loop is repeated
        // below because the ink and the green strokes each need the path.
        const double a = Rad(-150 + i * 20);
        Line(cr, 128, 62, 128 + 60 * std::cos(a), 62 + 60 * std::sin(a));
    }
    StrokeOnly(cr, kInk, 14);
    cairo_new_path(cr);
    for (int i = 0; i < 7; ++i) {
        const double a = Rad(-150 + i * 20);
        Line(cr, 128, 62, 128 + 60 * std::cos(a), 62 + 60 * std::sin(a));
    }
    StrokeOnly(cr, Rgb(67, 160, 71), 6);
    auto cone = [&] { Ellipse(cr, 128, 148, 64, 86); };
    cone();
    StrokeOnly(cr, kInk, 14);
    Decorate(cr, [&] { cone(); Candy(cr, kBrown, 0); }, [&] {
        for (int row = 0; row < 9; ++row) {
            const double y = 72 + row * 20.0;
            for (int i = -4; i <= 4; ++i) {
                // Odd rows shift by half of the 24 spacing so that scales sit between those above.
                // The grid is larger than the cone and is trimmed by Decorate.
                const double x = 128 + i * 24.0 + (row % 2) * 12.0;
                cairo_new_path(cr);
                // From 0 to pi the arc is the lower half of a circle, and closing it gives a scale
                // with a flat top.
                cairo_arc(cr, x, y, 14, 0, kPi);
                cairo_close_path(cr);
                Candy(cr, Rgb(176, 117, 72), 3);
            }
        }
    });
    Bow(cr, 128, 66, 0.9, kRed);
}

void WrappedCandy(cairo_t* cr) {
    for (const double s : {-1.0, 1.0}) {
        cairo_new_path(cr);
        // The wrapper ends begin 50 from the centre, inside the disc's radius of 58, so the disc
        // covers their points.
        cairo_move_to(cr, 128 + s * 50, 128);
        cairo_curve_to(cr, 128 + s * 80, 96, 128 + s * 100, 74, 128 + s * 112, 82);
        cairo_curve_to(cr, 128 + s * 100, 110, 128 + s * 100, 146, 128 + s * 112, 174);
        cairo_curve_to(cr, 128 + s * 100, 182, 128 + s * 80, 160, 128 + s * 50, 128);
        cairo_close_path(cr);
        Candy(cr, kRed, 6);
    }
    Decorate(cr, [&] { Circle(cr, 128, 128, 58); Candy(cr, kWhite, 7); }, [&] {
        for (int k = 0; k < 4; ++k) {
            cairo_new_path(cr);
            for (int i = 0; i <= 40; ++i) {
                const double t = i / 40.0;
                // Angle and radius grow together, which makes a spiral of 1.1 turns; the four arms
                // start a quarter turn apart. They end at radius 64, past the disc's 58, so the
                // trimmed ends reach the rim.
                const double a = 2.2 * kPi * t + k * kPi / 2;
                cairo_line_to(cr, 128 + 64 * t * std::cos(a), 128 + 64 * t * std::sin(a));
            }
            StrokeOnly(cr, k % 2 == 0 ? kRed : kPine, 13);
        }
    });
    Gloss(cr, 106, 104, 16, 9, -35, 0.8);
}

void Lollipop(cairo_t* cr) {
    RoundedRect(cr, 118, 136, 20, 104, 10);
    Candy(cr, kWhite, 5);
    Decorate(cr, [&] { Circle(cr, 128, 100, 80); Candy(cr, kWhite, 7); }, [&] {
        for (int k = 0; k < 6; ++k) {
            cairo_new_path(cr);
            for (int i = 0; i <= 60; ++i) {
                const double t = i / 60.0;
                // Six arms start 60 degrees apart and wind 1.3 turns. Their end radius of 86
                // exceeds the disc's 80, so no white gap is left at the rim.
                const double a = 2.6 * kPi * t + k * kPi / 3;
                cairo_line_to(cr, 128 + 86 * t * std::cos(a), 100 + 86 * t * std::sin(a));
            }
            StrokeOnly(cr, kRainbow[(k * 3) % 8], 15);
        }
    });
    Gloss(cr, 96, 68, 20, 11, -35, 0.85);
    Bow(cr, 128, 184, 0.9, kPine);
}

void DropOrnament(cairo_t* cr) {
    const Color purple = Rgb(171, 71, 188);
    Circle(cr, 128, 20, 10);
    StrokeOnly(cr, kInk, 11);
    Circle(cr, 128, 20, 10);
    StrokeOnly(cr, kGold, 4);
    auto drop = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, 128, 38);
        cairo_curve_to(cr, 150, 80, 202, 120, 202, 164);
        cairo_curve_to(cr, 202, 206, 168, 236, 128, 236);
        cairo_curve_to(cr, 88, 236, 54, 206, 54, 164);
        cairo_curve_to(cr, 54, 120, 106, 80, 128, 38);
        cairo_close_path(cr);
    };
    // As with the other trimmed shapes, the ink goes down first and the fill hides its inner half,
    // leaving 7 outside.
    drop();
    StrokeOnly(cr, kInk, 14);
    Decorate(cr, [&] { drop(); Candy(cr, purple, 0); }, [&] {
        for (const double y : {126.0, 196.0}) {
            // The bands are 200 wide while the drop spans 54 to 202, so they take their curved
            // ends from its outline.
            RoundedRect(cr, 30, y - 8, 200, 16, 0);
            FillOnly(cr, kGold);
        }
        cairo_new_path(cr);
        for (int i = 0; i <= 14; ++i) cairo_line_to(cr, 40 + i * 13, i % 2 == 0 ? 150 : 172);
        StrokeOnly(cr, kWhite, 8);
        for (int i = 0; i < 5; ++i) Circle(cr, 80 + i * 24, 214, 5);
        FillOnly(cr, kWhite);
    });
    // Here the cap comes after the body, to cover the drop's pointed top at y = 38.
    RoundedRect(cr, 112, 26, 32, 20, 5);
    Candy(cr, kGold, 5);
    Gloss(cr, 96, 150, 10, 30, 15, 0.7);
}

void Moon(cairo_t* cr) {
    // The crescent is the outer disc less a second disc: find where the two rims cross.
    const double x1 = 128, y1 = 128, r1 = 96, x2 = 170, y2 = 98, r2 = 84;
    const double d = std::hypot(x2 - x1, y2 - y1);
    // a is the distance from the first centre to the line through both crossings, and h is half
    // the length of that line: here d is about 51.6, a 46.7 and h 83.9. The rims must really
    // cross, or the square root gets a negative number and the path turns to NaN.
    const double a = (r1 * r1 - r2 * r2 + d * d) / (2 * d);
    const double h = std::sqrt(r1 * r1 - a * a);
    const double mx = x1 + a * (x2 - x1) / d, my = y1 + a * (y2 - y1) / d;
    // Stepping h to either side, at right angles to the line of centres, gives the crossings: p at
    // about 117,33 and q at about 215,169.
    const double px = mx + h * (y2 - y1) / d, py = my - h * (x2 - x1) / d;
    const double qx = mx - h * (y2 - y1) / d, qy = my + h * (x2 - x1) / d;
    cairo_new_path(cr);
    // Going through decreasing angles takes the long way from p, round the left and bottom, to q.
    // The second arc returns from q to p along the left side of the other disc. Swapping either
    // direction would no longer give a crescent.
    cairo_arc_negative(cr, x1, y1, r1, std::atan2(py - y1, px - x1), std::atan2(qy - y1, qx - x1));
    cairo_arc(cr, x2, y2, r2, std::atan2(qy - y2, qx - x2), std::atan2(py - y2, px - x2));
    cairo_close_path(cr);
    Candy(cr, Rgb(255, 213, 79), 7);
    Gloss(cr, 64, 112, 8, 30, 10, 0.6);
    cairo_new_path(cr);
    cairo_arc(cr, 80, 150, 9, Rad(20), Rad(160));
    StrokeOnly(cr, kInk, 5);
    cairo_new_path(cr);
    cairo_arc(cr, 104, 188, 10, Rad(-10), Rad(110));
    StrokeOnly(cr, kInk, 5);
    Ellipse(cr, 76, 176, 10, 6);
    FillOnly(cr, WithAlpha(kPink, 0.75));
    Star(cr, 186, 168, 24, 11, 5, 10);
    Candy(cr, kGold, 5);
    Star(cr, 204, 214, 14, 6.5, 5, -10);
    Candy(cr, kGold, 4);
    Star(cr, 214, 122, 11, 5, 5);
    Candy(cr, kWhite, 4);
}

void GingerHouse(cairo_t* cr) {
    // The chimney is drawn first so that the roof hides its foot.
    RoundedRect(cr, 156, 46, 28, 52, 4);
    Candy(cr, Rgb(183, 28, 28), 5);
    RoundedRect(cr, 54, 112, 148, 116, 10);
    Candy(cr, kGinger, 7);
    Polygon(cr, {28, 128, 128, 40, 228, 128});
    Candy(cr, kRed, 7);
    cairo_new_path(cr);
    cairo_move_to(cr, 36, 126);
    cairo_line_to(cr, 128, 48);
    cairo_line_to(cr, 220, 126);
    // The open path follows just the two slopes, and ink 26 under white 14 leaves a rim of 6
    // around the icing.
    StrokeOnly(cr, kInk, 26);
    cairo_new_path(cr);
    cairo_move_to(cr, 36, 126);
    cairo_line_to(cr, 128, 48);
    cairo_line_to(cr, 220, 126);
    StrokeOnly(cr, kWhite, 14);
    for (int i = 0; i < 6; ++i) {
        Circle(cr, 62 + i * 26.5, 134, 6);
        FillOnly(cr, kWhite);
    }
    RoundedRect(cr, 106, 164, 44, 64, 20);
    Candy(cr, Rgb(109, 76, 65), 5);
    Circle(cr, 140, 198, 4);
    FillOnly(cr, kGold);
    for (const double x : {66.0, 162.0}) {
        RoundedRect(cr, x, 148, 30, 30, 5);
        Candy(cr, Rgb(255, 224, 102), 5);
        cairo_new_path(cr);
        // x is the window's left edge and its side is 30, so x + 15 and y = 163 are the middle
        // lines.
        Line(cr, x + 15, 148, x + 15, 178);
        Line(cr, x, 163, x + 30, 163);
        StrokeOnly(cr, kInk, 3);
    }
    for (const double x : {70.0, 186.0}) {
        Circle(cr, x, 210, 10);
        Candy(cr, kWhite, 4);
        Circle(cr, x, 210, 5);
        FillOnly(cr, kRed);
    }
    Circle(cr, 128, 92, 12);
    Candy(cr, kGold, 4);
}

void Penguin(cairo_t* cr) {
    const Color night = Rgb(38, 50, 72);
    Ellipse(cr, 128, 146, 86, 84);
    Candy(cr, night, 7);
    // Two cheeks and a belly share one path and one fill, so they merge into a single white patch.
    Circle(cr, 104, 150, 40);
    Circle(cr, 152, 150, 40);
    Ellipse(cr, 128, 178, 56, 38);
    FillOnly(cr, kWhite);
    Face(cr, 128, 150, 84);
    Polygon(cr, {114, 156, 142, 156, 128, 174});
    Candy(cr, kOrange, 4);
    cairo_new_path(cr);
    // From pi to 2 pi is the upper half, as y points down. The flat base at y = 92 is hidden by
    // the band from 80 to 106.
    cairo_arc(cr, 128, 92, 66, kPi, 2 * kPi);
    cairo_close_path(cr);
    Candy(cr, kRed, 7);
    RoundedRect(cr, 56, 80, 144, 26, 13);
    Candy(cr, kWhite, 6);
    Circle(cr, 128, 22, 17);
    Candy(cr, kWhite, 5);
    Gloss(cr, 96, 48, 14, 8, -30, 0.5);
}

void RibbonBow(cairo_t* cr) {
    const Color pink = Rgb(236, 64, 122);
    for (const double s : {-1.0, 1.0}) {
        cairo_save(cr);
        cairo_translate(cr, 128, 0);
        // The origin is at x = 128, so the flip mirrors about the middle; y is left unscaled. Both
        // tails are finished before the loops, which have to lie over them.
        cairo_scale(cr, s, 1);
        Polygon(cr, {-6, 136, -46, 228, -26, 216, -14, 236, 16, 140});
        cairo_restore(cr);
        Candy(cr, Darker(pink, 0.1), 6);
    }
    for (const double s : {-1.0, 1.0}) {
        cairo_save(cr);
        cairo_translate(cr, 128, 0);
        cairo_scale(cr, s, 1);
        cairo_new_path(cr);
        cairo_move_to(cr, 0, 120);
        cairo_curve_to(cr, -30, 56, -104, 46, -104, 102);
        cairo_curve_to(cr, -104, 154, -34, 150, 0, 120);
        cairo_close_path(cr);
        cairo_restore(cr);
        Candy(cr, pink, 7);
        cairo_save(cr);
        cairo_translate(cr, 128, 0);
        cairo_scale(cr, s, 1);
        Ellipse(cr, -58, 104, 24, 14);
        cairo_restore(cr);
        FillOnly(cr, Darker(pink, 0.25));
    }
    // The knot covers the middle, where the mirrored tails and loops meet.
    RoundedRect(cr, 108, 96, 40, 48, 14);
    Candy(cr, Darker(pink, 0.05), 6);
    Gloss(cr, 62, 82, 16, 8, -20, 0.6);
    Gloss(cr, 122, 108, 6, 12, 0, 0.5);
}

void SnowGlobe(cairo_t* cr) {
    Polygon(cr, {62, 194, 194, 194, 216, 236, 40, 236});
    Candy(cr, kRed, 6);
    RoundedRect(cr, 48, 212, 160, 10, 0);
    Flat(cr, kGold, 0);
    auto glass = [&] { Circle(cr, 128, 112, 92); };
    // The globe reaches down to y = 204, so it must follow the base, whose top at 194 it overlaps.
    glass();
    StrokeOnly(cr, kInk, 14);
    Decorate(cr, [&] { glass(); Candy(cr, Rgb(179, 229, 252), 0); }, [&] {
        // The mound is wider than the globe and reaches below it; trimming leaves a curved floor
        // of snow from y = 164 down.
        Ellipse(cr, 128, 214, 120, 50);
        Candy(cr, kWhite, 0);
        Polygon(cr, {128, 62, 92, 130, 164, 130});
        Polygon(cr, {128, 92, 82, 168, 174, 168});
        Candy(cr, kPine, 4);
        RoundedRect(cr, 120, 168, 16, 16, 2);
        Flat(cr, kBrown, 3);
        Star(cr, 128, 62, 13, 6, 5);
        Candy(cr, kGold, 3);
        Scatter s;
        s.state = 99;
        // The flakes scatter over a rectangle whose corners lie outside the round glass; Decorate
        // drops what falls there. They come last so that some fall in front of the tree.
        for (int i = 0; i < 26; ++i) Circle(cr, 40 + s.Next() * 176, 24 + s.Next() * 150, 2.5 + 2.5 * s.Next());
        FillOnly(cr, kWhite);
    });
    Gloss(cr, 84, 70, 24, 12, -40, 0.8);
}

void IceSkate(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 222, 200);
    cairo_curve_to(cr, 240, 196, 236, 170, 220, 172);
    // Ink 16 under grey 6 leaves 5 on each side of the curled tip, equal to the outline passed for
    // the blade that then covers its lower start.
    StrokeOnly(cr, kInk, 16);
    cairo_new_path(cr);
    cairo_move_to(cr, 222, 200);
    cairo_curve_to(cr, 240, 196, 236, 170, 220, 172);
    StrokeOnly(cr, Rgb(176, 190, 197), 6);
    RoundedRect(cr, 54, 196, 170, 14, 7);
    Candy(cr, Rgb(176, 190, 197), 5);
    for (const double x : {78.0, 180.0}) {
        RoundedRect(cr, x, 178, 16, 22, 3);
        Candy(cr, Rgb(176, 190, 197), 4);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 70, 34);
    cairo_line_to(cr, 146, 34);
    cairo_curve_to(cr, 150, 70, 150, 96, 152, 114);
    cairo_curve_to(cr, 190, 122, 216, 138, 216, 164);
    cairo_line_to(cr, 216, 180);
    cairo_line_to(cr, 60, 180);
    cairo_curve_to(cr, 62, 136, 66, 88, 70, 34);
    cairo_close_path(cr);
    Candy(cr, kWhite, 7);
    // The sole covers both the boot's lower edge at y = 180 and the tops of the two blade posts.
    RoundedRect(cr, 54, 172, 168, 16, 8);
    Candy(cr, Rgb(84, 110, 122), 5);
    cairo_new_path(cr);
    for (int i = 0; i < 4; ++i) {
        const double y = 54 + i * 18.0;
        // Each pass adds one cross 14 high, 18 below the last, and the four are stroked together.
        Line(cr, 118, y, 146, y + 14);
        Line(cr, 146, y, 118, y + 14);
    }
    StrokeOnly(cr, kRed, 5);
    RoundedRect(cr, 62, 22, 92, 22, 11);
    Candy(cr, kRed, 5);
    Circle(cr, 64, 32, 14);
    Candy(cr, kWhite, 4);
    Gloss(cr, 90, 96, 8, 34, 0, 0.5);
}

void Sleigh(cairo_t* cr) {
    auto runner = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, 36, 214);
        cairo_line_to(cr, 196, 214);
        cairo_curve_to(cr, 228, 214, 236, 180, 212, 174);
        // The two struts start at y = 190, above the body's lower edge at 196, so the body drawn
        // later hides their tops.
        Line(cr, 84, 190, 84, 214);
        Line(cr, 164, 190, 164, 214);
    };
    InkLine(cr, runner, kGold, 10);
    // The present is drawn before the sleigh, whose side starts at y = 118 and hides the present's
    // bottom at 126, so it seems to sit inside.
    RoundedRect(cr, 54, 70, 64, 56, 6);
    Candy(cr, kPine, 6);
    RoundedRect(cr, 78, 70, 16, 56, 0);
    Flat(cr, kGold, 0);
    Bow(cr, 86, 68, 0.7, kGold);
    cairo_new_path(cr);
    cairo_move_to(cr, 48, 118);
    cairo_line_to(cr, 168, 118);
    cairo_curve_to(cr, 184, 118, 188, 94, 204, 88);
    cairo_curve_to(cr, 224, 82, 232, 108, 218, 118);
    cairo_curve_to(cr, 198, 134, 196, 196, 166, 196);
    cairo_line_to(cr, 68, 196);
    cairo_curve_to(cr, 50, 196, 42, 168, 48, 118);
    cairo_close_path(cr);
    Candy(cr, kRed, 7);
    cairo_new_path(cr);
    cairo_move_to(cr, 64, 172);
    cairo_curve_to(cr, 100, 150, 130, 186, 164, 160);
    cairo_curve_to(cr, 178, 150, 172, 136, 162, 140);
    StrokeOnly(cr, kGold, 6);
    Gloss(cr, 80, 136, 20, 7, 0, 0.55);
}

void Lantern(cairo_t* cr) {
    cairo_pattern_t* halo = cairo_pattern_create_radial(128, 140, 10, 128, 140, 110);
    cairo_pattern_add_color_stop_rgba(halo, 0, 1, 0.85, 0.3, 0.6);
    cairo_pattern_add_color_stop_rgba(halo, 1, 1, 0.8, 0.2, 0);
    cairo_set_source(cr, halo);
    Circle(cr, 128, 140, 110);
    cairo_fill(cr);
    cairo_pattern_destroy(halo);
    Circle(cr, 128, 30, 14);
    StrokeOnly(cr, kInk, 14);
    Circle(cr, 128, 30, 14);
    StrokeOnly(cr, kGold, 6);
    const Color frame = Rgb(27, 94, 32);
    RoundedRect(cr, 78, 70, 100, 140, 14);
    Candy(cr, frame, 7);
    // Unlike the halo, both stops are opaque, since this is the lit pane itself. Its corners lie
    // about 62 from 128,140, within the outer radius of 70, so the gradient spans the whole pane.
    cairo_pattern_t* glow = cairo_pattern_create_radial(128, 150, 6, 128, 140, 70);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.98, 0.8, 1);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.75, 0.15, 1);
    RoundedRect(cr, 94, 88, 68, 104, 8);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    cairo_new_path(cr);
    cairo_move_to(cr, 128, 126);
    cairo_curve_to(cr, 140, 140, 142, 152, 136, 160);
    cairo_curve_to(cr, 132, 166, 124, 166, 120, 160);
    cairo_curve_to(cr, 114, 152, 116, 140, 128, 126);
    cairo_close_path(cr);
    Candy(cr, kOrange, 3);
    RoundedRect(cr, 116, 164, 24, 28, 4);
    Candy(cr, kWhite, 3);
    // The roof and the foot follow the frame to cover its top and bottom edges.
    Polygon(cr, {90, 72, 166, 72, 148, 44, 108, 44});
    Candy(cr, frame, 6);
    RoundedRect(cr, 68, 204, 120, 24, 9);
    Candy(cr, frame, 6);
    HollySprig(cr, 128, 52, 0.6);
}

void Owl(cairo_t* cr) {
    const Color brown = Rgb(161, 103, 66);
    // Ears and wings go first, so that the body covers the sides that join it.
    Polygon(cr, {62, 92, 66, 34, 106, 68});
    Candy(cr, brown, 6);
    Polygon(cr, {194, 92, 190, 34, 150, 68});
    Candy(cr, brown, 6);
    for (const double s : {-1.0, 1.0}) {
        cairo_save(cr);
        cairo_translate(cr, 128 + s * 78, 150);
        cairo_rotate(cr, Rad(s * -12));
        Ellipse(cr, 0, 0, 24, 50);
        cairo_restore(cr);
        Candy(cr, Darker(brown, 0.2), 6);
    }
    Ellipse(cr, 128, 142, 80, 92);
    Candy(cr, brown, 7);
    Decorate(cr, [&] { Ellipse(cr, 128, 180, 50, 48); Candy(cr, Rgb(236, 200, 160), 5); }, [&] {
        for (int row = 0; row < 4; ++row) {
            for (int i = -3; i <= 3; ++i) {
                // Cairo links an arc to the current point with a line, so each feather needs a
                // fresh path.
                cairo_new_path(cr);
                cairo_arc(cr, 128 + i * 20 + (row % 2) * 10, 150 + row * 20, 9, 0, kPi);
                StrokeOnly(cr, Rgb(196, 150, 110), 4);
            }
        }
    });
    for (const double x : {98.0, 158.0}) {
        Circle(cr, x, 110, 32);
        Candy(cr, kOrange, 5);
        Circle(cr, x, 110, 24);
        FillOnly(cr, kWhite);
        // The pupil and its highlight are offset the same way in both eyes, so the two look in one
        // direction.
        Circle(cr, x + 2, 112, 13);
        FillOnly(cr, kInk);
        Circle(cr, x - 3, 106, 4.5);
        FillOnly(cr, kWhite);
    }
    Polygon(cr, {116, 134, 140, 134, 128, 156});
    Candy(cr, kGold, 4);
    for (const double x : {104.0, 152.0}) {
        Ellipse(cr, x, 232, 16, 8);
        Candy(cr, kOrange, 4);
    }
}

using Design = void (*)(cairo_t*);

// The position here is the sticker number and the output file name, so reordering changes which
// picture a number gives. Too many entries do not compile, but too few would leave null pointers
// that DrawStickerArt would call.
constexpr Design kDesigns[kStickerCount] = {
    CandyCane, StarFace,  Bauble,   Holly,        Snowflake,   Gift,      Bell,      Stocking,
    Tree,      Gingerbread, Snowman, Reindeer,    Mitten,      SantaHat,  Candle,    Wreath,
    HeartFace, CocoaMug,  Cookie,   PineCone,     WrappedCandy, Lollipop, DropOrnament, Moon,
    GingerHouse, Penguin, RibbonBow, SnowGlobe,   IceSkate,    Sleigh,    Lantern,   Owl,
};

// ---------------------------------------------------------------------------------------------
// [Sticker]

bool WriteStickers(const Context& ctx) {
    bool ok = true;
    for (int i = 0; i < kStickerCount; ++i) {
        Canvas canvas(kStickerSize, kStickerSize);
        DrawSticker(canvas.Cr(), i, 0, 0, kStickerSize);
        // Writing comes before the && so that one failed file does not stop the others from being
        // written, while the failure is still reported.
        ok = canvas.Write(ctx.out / "Stickers" / (std::to_string(i) + ".png")) && ok;
    }
    return ok;
}

// WriteStickers is reached through this object, which hands the name and the function to Register
// during static initialisation.
const Register reg{"stickers", WriteStickers};

}  // namespace

void DrawStickerArt(cairo_t* cr, int index) {
    cairo_save(cr);
    // The designs count on round joins and caps for their zigzags, twigs and sprinkles; the
    // surrounding save and restore keep these settings from leaking to the caller.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The remainder of a negative number is negative in C++, so the count is added and the
    // remainder taken again. With 32 stickers, -1 gives 31 and 33 gives 1.
    kDesigns[((index % kStickerCount) + kStickerCount) % kStickerCount](cr);
    cairo_restore(cr);
}

void DrawSticker(cairo_t* cr, int index, double x, double y, double size) {
    DrawDieCut(cr, [index](cairo_t* a) { DrawStickerArt(a, index); }, x, y, size);
}

void DrawDieCut(cairo_t* cr, const Art& art, double x, double y, double size, double edgeShare) {
    // Rounding up keeps a fractional size from losing its last part: 100.5 gets 101 pixels.
    const int px = static_cast<int>(std::ceil(size));
    Canvas canvas(px, px);
    cairo_t* a = canvas.Cr();
    // These apply to the art in reverse order: its box is centred on 0,0, shrunk to 86 percent of
    // the target size, and moved to the middle. At size 256 the art is about 220 wide, leaving
    // nearly 18 on each side as room for the edge. A size of 0 would make the matrix invalid.
    cairo_translate(a, size / 2, size / 2);
    cairo_scale(a, size / kStickerSize * 0.86, size / kStickerSize * 0.86);
    cairo_translate(a, -kStickerSize / 2.0, -kStickerSize / 2.0);
    // The art callback may change the context freely; whatever it leaves set is undone here.
    cairo_save(a);
    art(a);
    cairo_restore(a);
    // Pending drawing has to reach the surface before DieCut uses it as its input.
    cairo_surface_flush(canvas.Surface());
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // The edge width is a share of size, so the border keeps its proportion at whatever size the
    // sticker is drawn.
    DieCut(cr, canvas.Surface(), palette::kWhite, size * edgeShare, 0.3);
    cairo_restore(cr);
}

}  // namespace tp::content::art
