// Pictures of quick play and the endless run on transparent backgrounds: "QuickPlay/<name>.png"
// (256 x 256), the stopwatch of the clock, a bubble for the bubbles popped and a lightning bolt
// for the popping speed; "Endless/BarFill.png", the endless bar's filling drawn in white, so
// that its tint is the colour of the side.

#include <cmath>
#include <numbers>
#include <string>

#include "content/Generator.h"
#include "content/pictures/Canvas.h"

namespace tp::content::art {
namespace {

using namespace palette;
constexpr int kSize = 256;
constexpr double kPi = std::numbers::pi;

double Rad(double degrees) { return degrees * kPi / 180.0; }

// A gold stopwatch with a white face, its hand a third of the way round.
void Stopwatch(cairo_t* cr) {
    RoundedRect(cr, 108, 10, 40, 34, 8);  // the crown
    Candy(cr, kGold, 7);
    cairo_save(cr);
    cairo_translate(cr, 200, 60);
    cairo_rotate(cr, Rad(42));
    RoundedRect(cr, -15, -12, 30, 24, 6);  // the side button
    cairo_restore(cr);
    Candy(cr, kGold, 6);
    Circle(cr, 128, 146, 100);
    Candy(cr, kGold, 8);
    Circle(cr, 128, 146, 78);
    Candy(cr, kWhite, 5);
    cairo_new_path(cr);
    for (int i = 0; i < 12; ++i) {
        const double a = 2 * kPi * i / 12;
        const double inner = i % 3 == 0 ? 56 : 63;
        cairo_move_to(cr, 128 + inner * std::cos(a), 146 + inner * std::sin(a));
        cairo_line_to(cr, 128 + 70 * std::cos(a), 146 + 70 * std::sin(a));
    }
    StrokeOnly(cr, kInk, 6);
    cairo_new_path(cr);
    cairo_move_to(cr, 128, 146);
    cairo_arc(cr, 128, 146, 62, Rad(-90), Rad(30));
    cairo_close_path(cr);
    FillOnly(cr, WithAlpha(kRed, 0.3));
    cairo_new_path(cr);
    cairo_move_to(cr, 128, 146);
    cairo_line_to(cr, 128 + 56 * std::cos(Rad(30)), 146 + 56 * std::sin(Rad(30)));
    StrokeOnly(cr, kRed, 10);
    Circle(cr, 128, 146, 11);
    FillOnly(cr, kInk);
    Gloss(cr, 82, 92, 30, 14, -40, 0.7);
}

// One raised silicone bubble in the first colour of the rainbow run, on a bit of slab.
void BubbleIcon(cairo_t* cr) {
    RoundedRect(cr, 18, 18, 220, 220, 60);
    Candy(cr, Lighter(kRainbow[0], 0.1), 7);
    Bubble(cr, 128, 124, 78, kRainbow[0], 0.0);
}

// A golden lightning bolt.
void Bolt(cairo_t* cr) {
    Polygon(cr, {150, 12, 46, 146, 118, 146, 94, 244, 212, 98, 136, 98, 176, 12});
    Candy(cr, kGold, 8);
    Polygon(cr, {150, 30, 80, 128, 112, 128});
    FillOnly(cr, WithAlpha(kWhite, 0.45));
}

// The filling of a 300 x 92 bar frame, drawn at twice its size: it fills the frame's inner
// rounded rect (inset 12) with a white top-lit gradient and light candy stripes.
void BarFill(cairo_t* cr) {
    cairo_save(cr);
    RoundedRect(cr, 24, 24, 552, 136, 40);
    cairo_clip_preserve(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 24, 0, 160);
    cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 1.0, 1.0);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.8, 0.8, 0.8);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    for (int i = -3; i < 14; ++i) {
        const double x = i * 56.0;
        Polygon(cr, {x, 160, x + 28, 160, x + 84, 24, x + 56, 24});
        FillOnly(cr, WithAlpha(kWhite, 0.35));
    }
    RoundedRect(cr, 44, 32, 512, 34, 17);
    FillOnly(cr, WithAlpha(kWhite, 0.45));
    cairo_restore(cr);
}

bool WritePopGamesArt(const Context& ctx) {
    struct Entry {
        const char* name;
        void (*draw)(cairo_t*);
    };
    const Entry pictures[] = {{"Stopwatch", Stopwatch}, {"Bubble", BubbleIcon}, {"Speed", Bolt}};
    bool ok = true;
    for (const Entry& p : pictures) {
        Canvas canvas(kSize, kSize);
        p.draw(canvas.Cr());
        ok = canvas.Write(ctx.out / "QuickPlay" / (std::string(p.name) + ".png")) && ok;
    }
    Canvas bar(600, 184);
    BarFill(bar.Cr());
    return bar.Write(ctx.out / "Endless" / "BarFill.png") && ok;
}

const Register reg{"popgames", WritePopGamesArt};

}  // namespace
}  // namespace tp::content::art
