// The scenery behind every screen, one look per scene family, 540 x 960 (drawn stretched to the
// screen; everything in them is soft, so half the reference size loses nothing):
//   "Backdrop/Home"      frost on the pane, garlands of fairy lights, warm glow below
//   "Backdrop/Gallery"   firelight: a warm hearth glow rising, out-of-focus lights above
//   "Backdrop/Toy"       a calm blue winter night with a soft pool of light where the toy sits,
//                        so red, green, gold and white toys all keep their outline
//   "Backdrop/MiniGame"  a pine-green night with gold and white fairy lights
//   "Backdrop/Snow"      a transparent layer of soft flakes that tiles vertically, for falling snow

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <tuple>

#include "content/Generator.h"
#include "content/pictures/Canvas.h"

namespace tp::content::art {
namespace {

using namespace palette;

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr double kPi = std::numbers::pi;

// A fixed-seed generator, so a second run writes the same bytes.
class Dice {
public:
    explicit Dice(uint32_t seed) : state_(seed) {}
    double Next() {  // 0 .. 1
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<double>(state_ >> 8) / static_cast<double>(1u << 24);
    }
    double Between(double lo, double hi) { return lo + (hi - lo) * Next(); }

private:
    uint32_t state_;
};

void VerticalGradient(cairo_t* cr, Color top, Color middle, Color bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, kHeight);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 0.55, middle.r, middle.g, middle.b, middle.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

// A soft round glow: `c` at the centre fading to nothing at `radius`.
void Glow(cairo_t* cr, double cx, double cy, double radius, Color c) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, c.a);
    cairo_pattern_add_color_stop_rgba(p, 0.45, c.r, c.g, c.b, c.a * 0.45);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    Circle(cr, cx, cy, radius);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// An out-of-focus light: a disc with a brighter rim and a halo, the look of a lens far off focus.
void Bokeh(cairo_t* cr, double cx, double cy, double radius, Color c, double alpha) {
    Glow(cr, cx, cy, radius * 2.2, WithAlpha(c, alpha * 0.35));
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha * 0.55);
    cairo_pattern_add_color_stop_rgba(p, 0.8, c.r, c.g, c.b, alpha * 0.7);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    Circle(cr, cx, cy, radius);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// Darkens the edges, which keeps the middle of the screen calm for the interface.
void Vignette(cairo_t* cr, double strength) {
    cairo_pattern_t* p = cairo_pattern_create_radial(kWidth / 2.0, kHeight * 0.45, kWidth * 0.35, kWidth / 2.0,
                                                     kHeight * 0.45, kHeight * 0.75);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, strength);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

// A sagging string of fairy lights from (x0, y0) to (x1, y1), its bulbs blurred by distance.
void Garland(cairo_t* cr, double x0, double y0, double x1, double y1, double sag, int bulbs, double blur,
             uint32_t seed) {
    const auto at = [&](double t, double& x, double& y) {
        x = x0 + (x1 - x0) * t;
        y = y0 + (y1 - y0) * t + sag * 4 * t * (1 - t);
    };
    cairo_move_to(cr, x0, y0);
    for (int i = 1; i <= 40; ++i) {
        double x = 0, y = 0;
        at(i / 40.0, x, y);
        cairo_line_to(cr, x, y);
    }
    StrokeOnly(cr, WithAlpha(Rgb(20, 10, 12), 0.35), 2.5);
    Dice dice(seed);
    for (int i = 0; i < bulbs; ++i) {
        double x = 0, y = 0;
        at((i + 0.5) / bulbs, x, y);
        const Color c = kRainbow[(i * 3 + static_cast<int>(dice.Next() * 2)) % 8];
        Bokeh(cr, x, y + 6, blur * dice.Between(0.8, 1.2), Lighter(c, 0.25), 0.8);
        Glow(cr, x, y + 6, blur * 0.35, WithAlpha(Lighter(c, 0.7), 0.9));
    }
}

// Lights scattered over a band of the picture, all far out of focus.
void BokehField(cairo_t* cr, int count, double yTop, double yBottom, double rMin, double rMax,
                std::initializer_list<Color> colours, double alpha, uint32_t seed) {
    Dice dice(seed);
    const Color* cs = colours.begin();
    const size_t n = colours.size();
    for (int i = 0; i < count; ++i) {
        const double x = dice.Between(-20, kWidth + 20);
        const double y = dice.Between(yTop, yBottom);
        const Color c = cs[static_cast<size_t>(dice.Next() * static_cast<double>(n)) % n];
        Bokeh(cr, x, y, dice.Between(rMin, rMax), c, alpha * dice.Between(0.5, 1.0));
    }
}

// Snow lying along the bottom: two soft drifts.
void Drifts(cairo_t* cr, double top, Color snow, Color shade) {
    for (int layer = 0; layer < 2; ++layer) {
        const double base = top + layer * 60;
        cairo_move_to(cr, 0, kHeight);
        cairo_line_to(cr, 0, base + 30);
        for (int i = 0; i <= 60; ++i) {  // two or three soft swells across, no peaks
            const double x = kWidth * i / 60.0;
            const double y = base + 16 * std::sin(i * 0.22 + layer * 2.0) + 6 * std::sin(i * 0.5 + layer);
            cairo_line_to(cr, x, y);
        }
        cairo_line_to(cr, kWidth, kHeight);
        cairo_close_path(cr);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, base - 30, 0, kHeight);
        const Color a = layer == 0 ? shade : snow;
        const Color b = Darker(a, 0.25);
        cairo_pattern_add_color_stop_rgba(p, 0, a.r, a.g, a.b, a.a);
        cairo_pattern_add_color_stop_rgba(p, 1, b.r, b.g, b.b, a.a);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
}

// The screen seen through a frosted pane: frost grows in from the corners and lies along the
// sill, with a few ice crystals catching the light, leaving the middle clear for the interface.
void FrostedPane(cairo_t* cr) {
    for (const auto& [fx, fy, r] : {std::tuple{0.0, 0.0, 260.0}, std::tuple{double(kWidth), 0.0, 230.0},
                                    std::tuple{0.0, double(kHeight), 300.0}, std::tuple{double(kWidth), double(kHeight), 280.0}})
        Glow(cr, fx, fy, r, WithAlpha(kSnow, 0.42));
    cairo_pattern_t* sill = cairo_pattern_create_linear(0, kHeight - 140, 0, kHeight);
    cairo_pattern_add_color_stop_rgba(sill, 0, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(sill, 1, 0.9, 0.95, 1, 0.35);
    cairo_set_source(cr, sill);
    cairo_paint(cr);
    cairo_pattern_destroy(sill);
    Dice dice(9);
    for (int i = 0; i < 14; ++i) {
        const bool top = i % 2 == 0;
        const double x = i % 4 < 2 ? dice.Between(10, 110) : dice.Between(kWidth - 110, kWidth - 10);
        const double y = top ? dice.Between(10, 120) : dice.Between(kHeight - 130, kHeight - 10);
        const double r = dice.Between(5, 11);
        for (int k = 0; k < 3; ++k) {
            const double a = k * kPi / 3 + dice.Between(0, 0.4);
            cairo_move_to(cr, x - r * std::cos(a), y - r * std::sin(a));
            cairo_line_to(cr, x + r * std::cos(a), y + r * std::sin(a));
        }
        StrokeOnly(cr, WithAlpha(kWhite, 0.55), 1.6);
    }
}

void HomeBackdrop(cairo_t* cr) {
    VerticalGradient(cr, Rgb(74, 14, 26), Rgb(128, 22, 32), Rgb(88, 16, 24));
    Glow(cr, kWidth / 2.0, 360, 300, WithAlpha(Rgb(255, 170, 110), 0.12));
    FrostedPane(cr);
    Garland(cr, -10, 40, kWidth + 10, 60, 70, 11, 15, 3);
    Garland(cr, -10, 610, kWidth + 10, 590, 50, 10, 13, 5);
    BokehField(cr, 14, 640, 900, 14, 34, {kGold, Rgb(255, 120, 80), kWhite}, 0.22, 11);
    Glow(cr, kWidth / 2.0, kHeight + 80, 420, WithAlpha(Rgb(255, 150, 60), 0.35));  // firelight from below
    Vignette(cr, 0.45);
}

void GalleryBackdrop(cairo_t* cr) {
    VerticalGradient(cr, Rgb(46, 12, 20), Rgb(96, 22, 24), Rgb(120, 40, 20));
    BokehField(cr, 26, 40, 560, 12, 40, {kGold, Rgb(255, 140, 70), Rgb(255, 90, 80), kWhite}, 0.3, 21);
    Glow(cr, kWidth / 2.0, kHeight + 40, 520, WithAlpha(Rgb(255, 140, 40), 0.55));
    Glow(cr, kWidth * 0.2, kHeight - 40, 240, WithAlpha(Rgb(255, 190, 80), 0.3));
    Glow(cr, kWidth * 0.85, kHeight - 20, 220, WithAlpha(Rgb(255, 110, 40), 0.3));
    Vignette(cr, 0.5);
}

void ToyBackdrop(cairo_t* cr) {
    VerticalGradient(cr, Rgb(14, 24, 58), Rgb(30, 52, 96), Rgb(22, 38, 74));
    BokehField(cr, 10, 30, 260, 16, 40, {kGold, Rgb(255, 150, 90), kWhite}, 0.25, 31);
    BokehField(cr, 8, 760, 930, 16, 36, {kGold, kWhite, kIce}, 0.2, 33);
    // The pool of light behind the toy: pale and cool, so warm toys pop and dark ones keep an edge
    Glow(cr, kWidth / 2.0, kHeight * 0.47, 330, WithAlpha(Rgb(170, 200, 240), 0.38));
    Drifts(cr, 840, WithAlpha(Rgb(200, 220, 245), 0.75), WithAlpha(Rgb(150, 175, 220), 0.6));
    Vignette(cr, 0.4);
}

void MiniGameBackdrop(cairo_t* cr) {
    VerticalGradient(cr, Rgb(8, 40, 28), Rgb(18, 74, 46), Rgb(10, 48, 32));
    Garland(cr, -10, 30, kWidth + 10, 50, 60, 10, 14, 41);
    BokehField(cr, 18, 120, 900, 12, 34, {kGold, kWhite, Rgb(255, 120, 100)}, 0.22, 43);
    Glow(cr, kWidth / 2.0, kHeight * 0.5, 340, WithAlpha(Rgb(120, 200, 150), 0.18));
    Drifts(cr, 870, WithAlpha(Rgb(220, 240, 235), 0.6), WithAlpha(Rgb(170, 210, 200), 0.5));
    Vignette(cr, 0.45);
}

// Flakes of three sizes; a flake near the top or bottom edge is drawn on both, so the layer tiles.
void SnowLayer(cairo_t* cr) {
    Dice dice(51);
    for (int i = 0; i < 70; ++i) {
        const double x = dice.Between(0, kWidth);
        const double y = dice.Between(0, kHeight);
        const double r = i % 10 == 0 ? dice.Between(5, 8) : dice.Between(1.6, 3.6);
        const double a = r > 5 ? 0.35 : dice.Between(0.45, 0.8);
        for (const double dy : {-static_cast<double>(kHeight), 0.0, static_cast<double>(kHeight)}) {
            Glow(cr, x, y + dy, r * 2.2, WithAlpha(kWhite, a * 0.5));
            Circle(cr, x, y + dy, r);
            FillOnly(cr, WithAlpha(kWhite, a));
        }
    }
}

bool WriteBackdrops(const Context& ctx) {
    const std::pair<const char*, void (*)(cairo_t*)> looks[] = {
        {"Home", HomeBackdrop}, {"Gallery", GalleryBackdrop}, {"Toy", ToyBackdrop},
        {"MiniGame", MiniGameBackdrop}, {"Snow", SnowLayer},
    };
    bool ok = true;
    for (const auto& [name, draw] : looks) {
        Canvas canvas(kWidth, kHeight);
        draw(canvas.Cr());
        ok = canvas.Write(ctx.out / "Backdrop" / (std::string(name) + ".png")) && ok;
    }
    return ok;
}

const Register reg{"backdrops", WriteBackdrops};

}  // namespace
}  // namespace tp::content::art
