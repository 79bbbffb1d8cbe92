// The interface sprite kit "UI/<name>.png" and UI/borders.json, which gives each sprite's 9-slice
// borders in pixels as [left, bottom, right, top] ([0, 0, 0, 0] for sprites drawn whole). Sizes
// are for the 1080 x 1920 reference screen: buttons have 40 px corners and stand on a lip.
//
// [Surfaces]  buttons, panel, ribbon, tabs, badge, progress bar, letter slots
// [Glyphs]    white icons with the ink outline, and their "off" forms
// [Kit]       the table of sprites and the generator

#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/Generator.h"
#include "content/pictures/Canvas.h"
#include "content/pictures/PopIt.h"
#include "content/pictures/Stickers.h"
#include "engine/core/Log.h"

namespace tp::content::art {
namespace {

using namespace palette;
constexpr double kPi = std::numbers::pi;

// Cairo takes angles in radians. Its y axis points down, so a positive angle turns clockwise on
// screen and Rad(-6) lifts the right end of a shape.
double Rad(double degrees) { return degrees * kPi / 180.0; }

// ---------------------------------------------------------------------------------------------
// [Surfaces]

// A chunky candy button face of (w, h) standing on a lip `lip` pixels deep.
void ButtonFace(cairo_t* cr, double x, double y, double w, double h, double radius, double lip, Color c) {
    // The lip and the face are the same rectangle of height h - lip, drawn `lip` pixels apart. The
    // lip must come first, so that the face covers all of it but the strip at the bottom. With y =
    // 8, h = 144 and lip = 16, the lip spans 24 to 152 and the face 8 to 136, which leaves 16 px
    // showing.
    RoundedRect(cr, x, y + lip, w, h - lip, radius);
    Flat(cr, Darker(c, 0.32), 4);
    RoundedRect(cr, x, y, w, h - lip, radius);
    Candy(cr, c, 4);
    // The radius is half the strip's height (0.17 against 0.34), so the shine has fully round
    // ends. It is inset by radius * 0.45 on both sides, 18 px for a radius of 40, to stay clear of
    // the face's corners.
    RoundedRect(cr, x + radius * 0.45, y + 8, w - radius * 0.9, (h - lip) * 0.34, (h - lip) * 0.17);
    FillOnly(cr, WithAlpha(kWhite, 0.3));
}

// The 8 px margin on a 256 x 160 canvas leaves room for the outline. The button borders in Kit()
// are built on this margin, the radius of 40 and the lip of 16, so change them together.
void Button(cairo_t* cr, Color c) { ButtonFace(cr, 8, 8, 240, 144, 40, 16, c); }

// The round version of ButtonFace for a 160 x 160 canvas: two equal discs 12 px apart, the lower
// one drawn first as the lip. It has no straight edges to stretch, so its borders are zero.
void RoundButton(cairo_t* cr, Color c) {
    Circle(cr, 80, 88, 70);
    Flat(cr, Darker(c, 0.32), 4);
    Circle(cr, 80, 76, 70);
    Candy(cr, c, 4);
    Ellipse(cr, 80, 40, 40, 16);
    FillOnly(cr, WithAlpha(kWhite, 0.3));
}

void Panel(cairo_t* cr) {
    RoundedRect(cr, 8, 8, 240, 240, 56);
    Flat(cr, kWhite, 4);
    // The inner sheet is inset by 10 px and its radius is 10 px smaller (46 against 56), so both
    // corners share the centre (64, 64) and the white rim keeps an even width around the bend.
    RoundedRect(cr, 18, 18, 220, 220, 46);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 18, 0, 238);
    cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.99, 0.95);
    cairo_pattern_add_color_stop_rgb(g, 1, kCream.r, kCream.g, kCream.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void Ribbon(cairo_t* cr) {
    const Color dark = Darker(kRed, 0.3);
    // Each pass draws one tail, mirrored about x = 256 by the scale of s. The point x = -250 lands
    // at 6 for s = 1 and at 506 for s = -1. The tails come before the band, which then hides their
    // inner ends: they reach x = 86, while the band starts at 60.
    for (const double s : {-1.0, 1.0}) {
        cairo_save(cr);
        cairo_translate(cr, 256, 0);
        cairo_scale(cr, s, 1);
        Polygon(cr, {-250, 48, -170, 48, -170, 140, -250, 140, -222, 94});
        // Cairo stores path points already transformed, so restoring here keeps the mirrored shape
        // while the paint and outline are applied in the plain, unflipped space.
        cairo_restore(cr);
        Candy(cr, dark, 4);
        cairo_save(cr);
        cairo_translate(cr, 256, 0);
        cairo_scale(cr, s, 1);
        // The small fold between band and tail. It runs from the band's outer edge (256 - 196 =
        // 60) to the tail's inner edge (256 - 170 = 86), in a darker red than the tail so that it
        // reads as shade.
        Polygon(cr, {-196, 120, -170, 140, -170, 120});
        cairo_restore(cr);
        FillOnly(cr, Darker(kRed, 0.55));
    }
    RoundedRect(cr, 60, 18, 392, 104, 14);
    Candy(cr, kRed, 4);
    RoundedRect(cr, 72, 30, 368, 80, 8);
    // Cairo copies the dash array during the call, so the temporary vector may die at the end of
    // this statement.
    cairo_set_dash(cr, std::vector<double>{10, 8}.data(), 2, 0);
    StrokeOnly(cr, WithAlpha(kGold, 0.9), 3);
    // The dash pattern is part of the Cairo state and would break up later strokes if it were left
    // set.
    cairo_set_dash(cr, nullptr, 0, 0);
}

void Tab(cairo_t* cr, Color c) { ButtonFace(cr, 8, 8, 200, 160, 40, 14, c); }

void BadgeNew(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, 80, 48);
    cairo_rotate(cr, Rad(-6));
    RoundedRect(cr, -72, -36, 144, 72, 36);
    // The tilt is dropped once the path is built, so the candy finish is laid on upright. The
    // second block keeps the tilt until after Text, because the lettering has to lean with the
    // pill.
    cairo_restore(cr);
    Candy(cr, kRed, 4);
    cairo_save(cr);
    cairo_translate(cr, 80, 48);
    cairo_rotate(cr, Rad(-6));
    RoundedRect(cr, -64, -28, 128, 56, 28);
    StrokeOnly(cr, kWhite, 4);
    Text(cr, "New", 0, 0, {.font = Font::ComfortaaBold, .size = 36, .outlineWidth = 5, .shadowOffset = 2});
    cairo_restore(cr);
    Star(cr, 146, 16, 12, 5, 4);
    Flat(cr, kGold, 2.5);
}

void Coin(cairo_t* cr) {
    // The darker disc sits 6 px below the gold one (68 against 62) and shows as the coin's thick
    // lower edge, so it has to be drawn first.
    Circle(cr, 64, 68, 56);
    Flat(cr, Rgb(230, 140, 0), 4);
    Circle(cr, 64, 62, 56);
    Candy(cr, kGold, 4);
    Circle(cr, 64, 62, 42);
    StrokeOnly(cr, Rgb(255, 160, 0), 5);
    Star(cr, 64, 64, 28, 12, 5);
    Candy(cr, Rgb(255, 224, 102), 3);
    Gloss(cr, 44, 38, 16, 8, -35, 0.8);
}

void ProgressFrame(cairo_t* cr) {
    RoundedRect(cr, 4, 4, 248, 56, 28);
    Flat(cr, kWhite, 3);
    // This well has the same rectangle and radius as the body of ProgressFill, on a canvas of the
    // same size with the same borders. The two sprites line up when laid over each other, so move
    // them together.
    RoundedRect(cr, 12, 12, 232, 40, 20);
    FillOnly(cr, Rgb(93, 64, 55, 0.85));
}

void ProgressFill(cairo_t* cr) {
    const Color green = Rgb(76, 175, 80);
    cairo_save(cr);
    RoundedRect(cr, 12, 12, 232, 40, 20);
    // The clip keeps the path, so the cairo_fill below can still use it. The clip then stays in
    // force for the stripes, which would otherwise run past the round ends.
    cairo_clip_preserve(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 12, 0, 52);
    const Color top = Lighter(green, 0.4), low = Darker(green, 0.15);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, low.r, low.g, low.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Slanted stripes 10 px wide, 24 px apart, leaning 20 px to the right over the bar's height.
    // The range starts below zero and ends past the right side, so that both ends are covered in
    // spite of the slant. They gather in one path and are filled together after the loop.
    for (int i = -2; i < 14; ++i) {
        const double x = i * 24.0;
        Polygon(cr, {x, 52, x + 10, 52, x + 30, 12, x + 20, 12});
    }
    FillOnly(cr, WithAlpha(kWhite, 0.18));
    RoundedRect(cr, 24, 16, 208, 10, 5);
    FillOnly(cr, WithAlpha(kWhite, 0.35));
    cairo_restore(cr);
}

void Slot(cairo_t* cr) {
    RoundedRect(cr, 8, 8, 112, 112, 28);
    Flat(cr, kWhite, 4);
    RoundedRect(cr, 16, 16, 96, 96, 22);
    FillOnly(cr, kCream);
    // The shade ends at y = 36, inside the top border of 40 given in Kit(), so it keeps its height
    // when the slot is stretched.
    RoundedRect(cr, 16, 16, 96, 20, 10);
    FillOnly(cr, Rgb(0, 0, 0, 0.05));
}

// A rounded strip to be tinted: a firmer rim around a glassy body.
void Pill(cairo_t* cr) {
    // The shape is built twice because filling uses up the path. Both layers are white and differ
    // in opacity, so a tint colours them alike and the rim still stands out.
    RoundedRect(cr, 3, 3, 250, 122, 58);
    FillOnly(cr, WithAlpha(kWhite, 0.85));
    RoundedRect(cr, 3, 3, 250, 122, 58);
    StrokeOnly(cr, kWhite, 5);
}

// A soft round light fading out, behind a button that must stand clear of what is under it.
void Halo(cairo_t* cr) {
    // The light stays strong up to 0.62 of the radius, about 50 px, then falls to nothing at 80
    // px, where the canvas ends. Cairo extends a gradient with its last stop, so cairo_paint
    // leaves the corners transparent.
    cairo_pattern_t* p = cairo_pattern_create_radial(80, 80, 0, 80, 80, 80);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.95);
    cairo_pattern_add_color_stop_rgba(p, 0.62, 1, 0.98, 0.92, 0.85);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.98, 0.92, 0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

// The prize wheel's face: a flat disc for the wedges to be cut from (their outer edge an arc).
void Disc(cairo_t* cr) {
    // A radius of 127 in a half-width of 128 leaves 1 px for the smoothed edge, so the circle is
    // not cut flat at the canvas sides.
    Circle(cr, 128, 128, 127);
    FillOnly(cr, kWhite);
}

// The prize wheel's rim, centred on the disc: a gold band studded with lights, its inner edge at
// 350/380 of its radius, where the wedges end.
void WheelRim(cairo_t* cr) {
    // The inner radius comes to about 235.8. The leading 256.0 makes the sum floating point; keep
    // it first, or the division would drop the fraction.
    constexpr double c = 256, outer = 252, inner = 256.0 * 350 / 380;
    cairo_new_sub_path(cr);
    cairo_arc(cr, c, c, outer, 0, 2 * kPi);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, c, c, inner + 2, 2 * kPi, 0);
    // The band is the area between two circles, and the even-odd rule leaves the middle open. The
    // rule has to be set before the fill and put back afterwards, since it stays in the Cairo
    // state.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    Candy(cr, kGold, 5);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    Circle(cr, c, c, inner + 3);
    StrokeOnly(cr, kInk, 5);
    for (int k = 0; k < 16; ++k) {
        // The half step puts the first light at 11.25 degrees, then one comes every 22.5. They sit
        // midway across the band, at a radius of about 243.9. An even count lets the two colours
        // alternate without a clash where the circle closes.
        const double a = 2 * kPi * (k + 0.5) / 16;
        const double r = (outer + inner) / 2;
        Circle(cr, c + r * std::cos(a), c + r * std::sin(a), 7);
        Flat(cr, k % 2 == 0 ? kWhite : Rgb(255, 240, 180), 2.5);
    }
}

// Light rays behind a win, fading out from the middle.
void Rays(cairo_t* cr) {
    constexpr double c = 256;
    for (int k = 0; k < 16; ++k) {
        // w is half a ray's width, about 6.4 degrees. A ray is thus about 12.9 degrees wide in a
        // step of 22.5, which leaves a gap of about 9.6 between neighbours.
        const double a = 2 * kPi * k / 16, w = kPi / 28;
        cairo_move_to(cr, c, c);
        cairo_arc(cr, c, c, 256, a - w, a + w);
        cairo_close_path(cr);
    }
    // The gradient reaches zero opacity at 256, the same radius as the arcs, so the rays have no
    // visible outer edge. Inside 20 px the first stop holds.
    cairo_pattern_t* p = cairo_pattern_create_radial(c, c, 20, c, c, 256);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.95, 0.7, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.85, 0.3, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void SlotHighlight(cairo_t* cr) {
    // The glow is five faint strokes, 6 px wide and set 2 px apart. They overlap, so the light
    // builds up towards the frame. The widest, i = 5, runs at x = 6 and reaches to 3 px from the
    // canvas edge.
    for (int i = 5; i >= 1; --i) {
        RoundedRect(cr, 16 - i * 2, 16 - i * 2, 128 + i * 4, 128 + i * 4, 34 + i * 2);
        StrokeOnly(cr, WithAlpha(kGold, 0.12), 6);
    }
    RoundedRect(cr, 16, 16, 128, 128, 34);
    // A 14 px ink stroke under an 8 px gold one on the same path leaves 3 px of ink on both sides.
    // Nothing fills the middle, so the slot beneath stays visible.
    StrokeOnly(cr, kInk, 14);
    RoundedRect(cr, 16, 16, 128, 128, 34);
    StrokeOnly(cr, kGold, 8);
}

// ---------------------------------------------------------------------------------------------
// [Glyphs]

// A glyph in the 128 box: white with the ink outline.
void White(cairo_t* cr) { Flat(cr, kWhite, 6); }

void Gear(cairo_t* cr) {
    cairo_new_path(cr);
    constexpr int kTeeth = 8;
    // Each tooth is three arcs: root at radius 40, tip at 54, root again. cairo_arc draws a line
    // from the current point to its start, which makes the sloping flanks and joins the teeth into
    // one outline. For that reason there must be no move_to inside the loop.
    for (int i = 0; i < kTeeth; ++i) {
        const double a0 = 2 * kPi * i / kTeeth;
        const double w = kPi / kTeeth;
        cairo_arc(cr, 64, 64, 40, a0 - w * 0.9, a0 - w * 0.45);
        cairo_arc(cr, 64, 64, 54, a0 - w * 0.35, a0 + w * 0.35);
        cairo_arc(cr, 64, 64, 40, a0 + w * 0.45, a0 + w * 0.9);
    }
    cairo_close_path(cr);
    // Without a new sub-path, a line would run from the rim to the hole. The hole is traced
    // against the direction of the teeth, so the default winding rule leaves it empty.
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, 64, 64, 17, 0, -2 * kPi);
    cairo_close_path(cr);
    White(cr);
}

void ArrowRight(cairo_t* cr) {
    Polygon(cr, {20, 50, 64, 50, 64, 24, 108, 64, 64, 104, 64, 78, 20, 78});
    White(cr);
}

void ArrowLeft(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, 128, 0);
    cairo_scale(cr, -1, 1);
    // The same points as in ArrowRight, flipped by x -> 128 - x. Change both lists together to
    // keep the arrows a matching pair.
    Polygon(cr, {20, 50, 64, 50, 64, 24, 108, 64, 64, 104, 64, 78, 20, 78});
    cairo_restore(cr);
    White(cr);
}

// `path` is called twice, because the first stroke uses up what it built, so it must rebuild the
// whole line on each call. The ink is 12 px wider than the colour, which gives a 6 px rim on both
// sides: a width of 14 gets 26 px of ink.
void InkedStroke(cairo_t* cr, const std::function<void()>& path, Color c, double width) {
    path();
    StrokeOnly(cr, kInk, width + 12);
    path();
    StrokeOnly(cr, c, width);
}

void Close(cairo_t* cr) {
    Circle(cr, 64, 64, 54);
    Candy(cr, kRed, 5);
    // Both bars of the cross belong to one path. Stroked separately, the second bar's ink would
    // cut across the first bar's white.
    InkedStroke(cr, [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, 44, 44);
        cairo_line_to(cr, 84, 84);
        cairo_move_to(cr, 84, 44);
        cairo_line_to(cr, 44, 84);
    }, kWhite, 14);
}

void StarGlyph(cairo_t* cr) {
    Star(cr, 64, 68, 58, 27, 5);
    Candy(cr, kGold, 6);
    Gloss(cr, 50, 50, 10, 6, -30, 0.8);
}

void StarEmpty(cairo_t* cr) {
    // The same outline as StarGlyph, so an empty star can be swapped for a gold one without a
    // shift.
    Star(cr, 64, 68, 58, 27, 5);
    Flat(cr, Rgb(189, 189, 200), 6);
    Star(cr, 64, 70, 38, 18, 5);
    FillOnly(cr, Rgb(160, 160, 172));
}

void Lock(cairo_t* cr) {
    // The shackle goes first: its legs run down to y = 60 and the body, starting at 56, covers
    // their ends. With y pointing down, the arc from pi to 2 pi passes over the top.
    InkedStroke(cr, [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, 40, 60);
        cairo_line_to(cr, 40, 44);
        cairo_arc(cr, 64, 44, 24, kPi, 2 * kPi);
        cairo_line_to(cr, 88, 60);
    }, Rgb(176, 190, 197), 12);
    RoundedRect(cr, 22, 56, 84, 62, 14);
    Candy(cr, kGold, 6);
    Circle(cr, 64, 80, 9);
    FillOnly(cr, kInk);
    Polygon(cr, {60, 84, 68, 84, 70, 102, 58, 102});
    FillOnly(cr, kInk);
}

void Check(cairo_t* cr) {
    Circle(cr, 64, 64, 54);
    Candy(cr, Rgb(67, 160, 71), 5);
    InkedStroke(cr, [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, 38, 66);
        cairo_line_to(cr, 56, 84);
        cairo_line_to(cr, 92, 46);
    }, kWhite, 14);
}

void Play(cairo_t* cr) {
    Polygon(cr, {40, 22, 108, 64, 40, 106});
    White(cr);
}

void Home(cairo_t* cr) {
    Polygon(cr, {64, 16, 114, 60, 100, 60, 100, 110, 28, 110, 28, 60, 14, 60});
    White(cr);
    // The door ends at 76 + 34 = 110, level with the floor of the house.
    RoundedRect(cr, 54, 76, 20, 34, 6);
    FillOnly(cr, kInk);
}

// The Like entry's own mark: a heart, so it never reads as the Home tab.
void Like(cairo_t* cr) {
    Heart(cr, 64, 68, 92);
    White(cr);
    Gloss(cr, 46, 48, 12, 7, -35, 0.5);
}

// The daily reward's entry: a gift box with its ribbon and bow.
void Gift(cairo_t* cr) {
    RoundedRect(cr, 22, 52, 84, 62, 8);
    Candy(cr, kRed, 5);
    RoundedRect(cr, 16, 40, 96, 24, 7);
    Candy(cr, Lighter(kRed, 0.15), 5);
    // The ribbon runs from the lid's top at 40 to the box's bottom at 114, so it has to come after
    // both. The loops and then the knot are laid over it.
    RoundedRect(cr, 56, 40, 16, 74, 2);
    Flat(cr, kGold, 4);
    for (const double side : {-1.0, 1.0}) {
        Ellipse(cr, 64 + side * 18, 28, 18, 11);
        Flat(cr, kGold, 4);
    }
    Circle(cr, 64, 32, 9);
    Flat(cr, Darker(kGold, 0.1), 4);
}

// The spin entry: a small prize wheel of eight wedges under a pointer.
void Wheel(cairo_t* cr) {
    Circle(cr, 64, 68, 50);
    Flat(cr, kGold, 5);
    // Eight wedges of 45 degrees in two alternating colours; an odd count would put two of the
    // same colour side by side. Their radius of 42 leaves 8 px of the gold disc as a rim. The hub
    // and pointer come last because they overlap the wedges.
    for (int k = 0; k < 8; ++k) {
        const double a0 = 2 * kPi * k / 8, a1 = 2 * kPi * (k + 1) / 8;
        cairo_move_to(cr, 64, 68);
        cairo_arc(cr, 64, 68, 42, a0, a1);
        cairo_close_path(cr);
        FillOnly(cr, k % 2 == 0 ? kRed : Rgb(67, 160, 71));
    }
    Circle(cr, 64, 68, 11);
    Flat(cr, kWhite, 4);
    Polygon(cr, {52, 8, 76, 8, 64, 30});
    Flat(cr, kWhite, 4);
}

// A pointing hand in a white glove, index finger up beside the thumb and the other three folded
// into knuckles, for tutorials.
void Hand(cairo_t* cr) {
    // The finger, knuckles, palm and thumb are gathered in one path and finished by a single Flat,
    // so that they read as one glove. The transform applies to the thumb alone.
    RoundedRect(cr, 30, 6, 28, 72, 14);       // the index finger, on the thumb's side
    for (int k = 0; k < 3; ++k)               // the folded fingers' knuckles
        RoundedRect(cr, 54 + 16 * k, 44 + 3 * k, 20, 34, 10);
    RoundedRect(cr, 28, 56, 80, 58, 22);      // the palm
    cairo_save(cr);
    cairo_translate(cr, 26, 84);
    cairo_rotate(cr, 0.5);
    Ellipse(cr, 0, 0, 11, 20);                // the thumb
    cairo_restore(cr);
    Flat(cr, kWhite, 6);
    for (int k = 0; k < 3; ++k) {             // the knuckles' seams
        // Each seam lies in the middle of an overlap between neighbours. The knuckles are 20 px
        // wide but 16 px apart, so the first two share x = 70 to 74 and the seam for k = 1 falls
        // at 72. The seams are stroked after the white fill, which would otherwise hide them.
        cairo_move_to(cr, 56 + 16 * k, 64 + 3 * k);
        cairo_line_to(cr, 56 + 16 * k, 76 + 3 * k);
    }
    StrokeOnly(cr, kInk, 3);
    RoundedRect(cr, 32, 106, 72, 16, 6);      // the cuff
    Flat(cr, kRed, 5);
}

void Share(cairo_t* cr) {
    InkedStroke(cr, [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, 36, 64);
        cairo_line_to(cr, 92, 32);
        cairo_move_to(cr, 36, 64);
        cairo_line_to(cr, 92, 96);
    }, kWhite, 8);
    // The nodes sit on the same points as the ends of the links above and are drawn over them to
    // cover the line ends. Move both sets together.
    for (const auto& [x, y] : {std::pair{36.0, 64.0}, std::pair{92.0, 32.0}, std::pair{92.0, 96.0}}) {
        Circle(cr, x, y, 18);
        White(cr);
    }
}

void Music(cairo_t* cr) {
    Polygon(cr, {46, 28, 104, 16, 104, 34, 46, 46});
    White(cr);
    RoundedRect(cr, 42, 30, 10, 66, 3);
    RoundedRect(cr, 98, 18, 10, 66, 3);
    White(cr);
    // The heads are 56 px apart with the right one 12 px higher, the same offset as between the
    // stems. Each stem ends at the height of its head's centre, so the head drawn on top hides the
    // end.
    for (const auto& [x, y] : {std::pair{36.0, 96.0}, std::pair{92.0, 84.0}}) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, Rad(-20));
        Ellipse(cr, 0, 0, 18, 13);
        cairo_restore(cr);
        White(cr);
    }
}

void Sound(cairo_t* cr) {
    Polygon(cr, {14, 48, 36, 48, 64, 22, 64, 106, 36, 80, 14, 80});
    White(cr);
    // Two sound waves, arcs of 90 degrees facing right from the speaker's mouth. The outer one,
    // with its ink, reaches x = 66 + 42 + 10 = 118, inside the 128 box.
    for (const double r : {24.0, 42.0}) {
        InkedStroke(cr, [&] {
            cairo_new_path(cr);
            cairo_arc(cr, 66, 64, r, Rad(-45), Rad(45));
        }, kWhite, 8);
    }
}

void Vibration(cairo_t* cr) {
    RoundedRect(cr, 40, 14, 48, 100, 12);
    White(cr);
    RoundedRect(cr, 48, 26, 32, 70, 5);
    FillOnly(cr, Rgb(144, 202, 249));
    for (const double s : {-1.0, 1.0}) {
        InkedStroke(cr, [&] {
            cairo_new_path(cr);
            // On an empty path the first line_to acts as a move_to. The x offset switches between
            // 34 and 44 from the centre while y goes down from 36 to 92 in steps of 14, and s
            // mirrors the zigzag to the other side of the phone.
            for (int i = 0; i < 5; ++i) cairo_line_to(cr, 64 + s * (34 + (i % 2) * 10), 36 + i * 14);
        }, kWhite, 5);
    }
}

void Plus(cairo_t* cr) {
    Circle(cr, 64, 64, 54);
    Candy(cr, Rgb(67, 160, 71), 5);
    InkedStroke(cr, [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, 64, 38);
        cairo_line_to(cr, 64, 90);
        cairo_move_to(cr, 38, 64);
        cairo_line_to(cr, 90, 64);
    }, kWhite, 14);
}

void Video(cairo_t* cr) {
    RoundedRect(cr, 12, 34, 76, 60, 14);
    White(cr);
    Polygon(cr, {88, 56, 116, 38, 116, 90, 88, 72});
    White(cr);
    Polygon(cr, {40, 50, 62, 64, 40, 78});
    FillOnly(cr, kRed);
}

// The crossed-out form of a glyph, for switches that are off.
std::function<void(cairo_t*)> Off(void (*glyph)(cairo_t*)) {
    // The function pointer is captured by value, so the result stays valid after Off returns. The
    // glyph is drawn first and the inked red bar is laid across it.
    return [glyph](cairo_t* cr) {
        glyph(cr);
        InkedStroke(cr, [&] {
            cairo_new_path(cr);
            cairo_move_to(cr, 22, 22);
            cairo_line_to(cr, 106, 106);
        }, kRed, 12);
    };
}

void Invite(cairo_t* cr) {
    RoundedRect(cr, 0, 0, 512, 512, 64);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 512);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.98, 0.38, 0.36);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.72, 0.1, 0.12);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // The dots look scattered but follow fixed multiples wrapped at 512, so each run gives the
    // same picture. For i = 6, x is 583.8 - 512 = 71.8, y is 390.2 and the radius is 3 + 2 = 5.
    for (int i = 0; i < 40; ++i) {
        Circle(cr, std::fmod(i * 97.3, 512), std::fmod(i * 61.7 + 20, 512), 3 + (i % 4));
        FillOnly(cr, WithAlpha(kWhite, 0.4));
    }
    // Later items cover earlier ones: the heart, then the stickers around it, then the lettering.
    // The sticker numbers must stay within 0 to 31.
    DrawPopIt(cr, {.outline = Outline::Heart, .bubbleShare = 0.075, .ink = 6}, 256, 230, 260);
    DrawSticker(cr, 10, 18, 300, 170);
    DrawSticker(cr, 5, 330, 310, 160);
    DrawSticker(cr, 1, 360, 24, 120);
    DrawSticker(cr, 0, 30, 30, 120);
    Text(cr, "Pop with me!", 256, 452, {.font = Font::Lobster, .size = 76, .fill = kGold, .outline = kInk,
                                         .outlineWidth = 7, .halo = kWhite, .haloWidth = 5, .shadowOffset = 5});
}

// ---------------------------------------------------------------------------------------------
// [Kit]

struct Sprite {
    // Serves as both the file name and the key in borders.json, so it must be unique; a repeated
    // name would overwrite the earlier sprite.
    std::string name;
    // The canvas size in pixels. The drawing functions use fixed coordinates and don't scale to
    // it, so a new size needs a change in the drawing too.
    int width = 128;
    int height = 128;
    std::array<int, 4> border = {0, 0, 0, 0};  // left, bottom, right, top
    // Must be set, since calling an empty std::function throws.
    std::function<void(cairo_t*)> draw;
};

std::vector<Sprite> Kit() {
    // Turns a plain glyph function into the std::function a Sprite holds. It doesn't set a size;
    // that still comes from the row.
    auto sized = [](void (*glyph)(cairo_t*)) { return std::function<void(cairo_t*)>(glyph); };
    // A border must take in the margin and the rounded corner, or the corner is stretched. For the
    // buttons, the sides need 8 + 40 = 48 and get 52, and the bottom needs 8 + 16 for the lip + 40
    // = 64. An empty {} gives four zeros, a sprite drawn whole. The values follow the field order
    // of Sprite.
    return {
        {"ButtonRed", 256, 160, {52, 64, 52, 52}, [](cairo_t* cr) { Button(cr, kRed); }},
        {"ButtonGreen", 256, 160, {52, 64, 52, 52}, [](cairo_t* cr) { Button(cr, Rgb(67, 160, 71)); }},
        {"ButtonGold", 256, 160, {52, 64, 52, 52}, [](cairo_t* cr) { Button(cr, kGold); }},
        {"ButtonGrey", 256, 160, {52, 64, 52, 52}, [](cairo_t* cr) { Button(cr, Rgb(158, 158, 170)); }},
        {"CircleRed", 160, 160, {}, [](cairo_t* cr) { RoundButton(cr, kRed); }},
        {"CircleGreen", 160, 160, {}, [](cairo_t* cr) { RoundButton(cr, Rgb(67, 160, 71)); }},
        {"CircleGold", 160, 160, {}, [](cairo_t* cr) { RoundButton(cr, kGold); }},
        {"Panel", 256, 256, {72, 72, 72, 72}, Panel},
        {"Ribbon", 512, 160, {100, 56, 100, 56}, Ribbon},
        {"TabActive", 216, 176, {52, 56, 52, 52}, [](cairo_t* cr) { Tab(cr, kGold); }},
        {"TabInactive", 216, 176, {52, 56, 52, 52}, [](cairo_t* cr) { Tab(cr, kPine); }},
        {"BadgeNew", 160, 96, {}, BadgeNew},
        {"Coin", 128, 128, {}, Coin},
        {"ProgressFrame", 256, 64, {32, 28, 32, 28}, ProgressFrame},
        {"ProgressFill", 256, 64, {32, 28, 32, 28}, ProgressFill},
        {"Slot", 128, 128, {40, 40, 40, 40}, Slot},
        {"SlotHighlight", 160, 160, {56, 56, 56, 56}, SlotHighlight},
        {"Pill", 256, 128, {60, 60, 60, 60}, Pill},
        {"Halo", 160, 160, {}, Halo},
        {"Disc", 256, 256, {}, Disc},
        {"WheelRim", 512, 512, {}, WheelRim},
        {"Rays", 512, 512, {}, Rays},
        {"Gear", 128, 128, {}, sized(Gear)},
        {"ArrowLeft", 128, 128, {}, sized(ArrowLeft)},
        {"ArrowRight", 128, 128, {}, sized(ArrowRight)},
        {"Close", 128, 128, {}, sized(Close)},
        {"Star", 128, 128, {}, sized(StarGlyph)},
        {"StarEmpty", 128, 128, {}, sized(StarEmpty)},
        {"Lock", 128, 128, {}, sized(Lock)},
        {"Check", 128, 128, {}, sized(Check)},
        {"Play", 128, 128, {}, sized(Play)},
        {"Home", 128, 128, {}, sized(Home)},
        {"Share", 128, 128, {}, sized(Share)},
        {"Like", 128, 128, {}, sized(Like)},
        {"Hand", 128, 128, {}, sized(Hand)},
        {"Gift", 128, 128, {}, sized(Gift)},
        {"Wheel", 128, 128, {}, sized(Wheel)},
        {"Plus", 128, 128, {}, sized(Plus)},
        {"Video", 128, 128, {}, sized(Video)},
        {"MusicOn", 128, 128, {}, sized(Music)},
        {"MusicOff", 128, 128, {}, Off(Music)},
        {"SoundOn", 128, 128, {}, sized(Sound)},
        {"SoundOff", 128, 128, {}, Off(Sound)},
        {"VibrationOn", 128, 128, {}, sized(Vibration)},
        {"VibrationOff", 128, 128, {}, Off(Vibration)},
        {"Invite", 512, 512, {}, Invite},
    };
}

bool WriteUiKit(const Context& ctx) {
    // Some sprites contain lettering, so the run stops here, before writing any file, if the fonts
    // are not available.
    if (!RequireFonts("uikit")) return false;
    bool ok = true;
    // The ordered type keeps the keys in the order of Kit(); the plain json type would sort them
    // by name.
    nlohmann::ordered_json borders;
    for (const Sprite& sprite : Kit()) {
        Canvas canvas(sprite.width, sprite.height);
        // Whatever transform, clip, dash or fill rule a drawing leaves behind is undone before the
        // canvas is written.
        cairo_save(canvas.Cr());
        sprite.draw(canvas.Cr());
        cairo_restore(canvas.Cr());
        // Write stands before `&& ok` so that it still runs after an earlier failure. One bad
        // sprite makes the result false, but the remaining ones and borders.json are still
        // attempted.
        ok = canvas.Write(ctx.out / "UI" / (sprite.name + ".png")) && ok;
        borders[sprite.name] = sprite.border;
    }
    if (!WriteIfChanged(ctx.out / "UI" / "borders.json", borders.dump(2) + "\n")) {
        Log::Error("ui: cannot write UI/borders.json");
        return false;
    }
    return ok;
}

// A namespace-scope object, so its constructor ties the name "uikit" to WriteUiKit during static
// initialisation, with no call needed in this code.
const Register reg{"uikit", WriteUiKit};

}  // namespace
}  // namespace tp::content::art
