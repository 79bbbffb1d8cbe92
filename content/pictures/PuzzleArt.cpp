// The puzzles' own pictures, under "Puzzle/": the title banner, the level medals at the ends of
// the progress bar, the done marker of a letter slot and the glowing ring of the hint marker.

#include <cmath>
#include <numbers>

#include "content/Generator.h"
#include "content/pictures/Canvas.h"

namespace tp::content {
namespace {

using namespace art;
using namespace art::palette;
constexpr double kPi = std::numbers::pi;

// A sprig of two holly leaves and three berries, centred on (x, y), turned by `turn` degrees.
void Holly(cairo_t* cr, double x, double y, double size, double turn) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, turn * kPi / 180.0);
    for (const double side : {-1.0, 1.0}) {
        cairo_save(cr);
        cairo_scale(cr, side, 1);
        cairo_new_path(cr);
        // A leaf with three points on each edge.
        cairo_move_to(cr, 0, 0);
        const double l = size, w = size * 0.32;
        cairo_curve_to(cr, l * 0.2, -w, l * 0.35, -w * 1.2, l * 0.45, -w * 0.7);
        cairo_curve_to(cr, l * 0.55, -w * 1.3, l * 0.7, -w * 1.1, l * 0.75, -w * 0.6);
        cairo_curve_to(cr, l * 0.85, -w * 1.0, l * 0.95, -w * 0.6, l, 0);
        cairo_curve_to(cr, l * 0.95, w * 0.6, l * 0.85, w * 1.0, l * 0.75, w * 0.6);
        cairo_curve_to(cr, l * 0.7, w * 1.1, l * 0.55, w * 1.3, l * 0.45, w * 0.7);
        cairo_curve_to(cr, l * 0.35, w * 1.2, l * 0.2, w, 0, 0);
        cairo_close_path(cr);
        cairo_restore(cr);
        Candy(cr, Rgb(56, 142, 60), 4);
    }
    for (int i = 0; i < 3; ++i) {
        const double a = -kPi / 2 + (i - 1) * 0.9;
        Circle(cr, std::cos(a) * size * 0.16, std::sin(a) * size * 0.16 - size * 0.05, size * 0.14);
        Candy(cr, Rgb(211, 47, 47), 3);
    }
    Gloss(cr, -size * 0.05, -size * 0.2, size * 0.05, size * 0.03, -30, 0.8);
    cairo_restore(cr);
}

// A ribbon banner with folded tails, gold trim, a cap of snow and holly at both ends.
void Banner(cairo_t* cr, int width, int height) {
    const double w = width, h = height;
    const double top = h * 0.22, bottom = h * 0.8;
    const Color dark = Darker(kRed, 0.32);
    for (const double s : {-1.0, 1.0}) {
        cairo_save(cr);
        cairo_translate(cr, w / 2, 0);
        cairo_scale(cr, s, 1);
        const double x0 = w / 2 - 8, x1 = w / 2 - 120;
        Polygon(cr, {-x0, top + 40, -x1, top + 40, -x1, bottom + 36, -x0, bottom + 36, -x0 + 44, (top + bottom) / 2 + 38});
        cairo_restore(cr);
        Candy(cr, dark, 5);
        cairo_save(cr);
        cairo_translate(cr, w / 2, 0);
        cairo_scale(cr, s, 1);
        Polygon(cr, {-x1, bottom, -x1, bottom + 36, -x1 + 40, bottom});
        cairo_restore(cr);
        FillOnly(cr, Darker(kRed, 0.6));
    }
    RoundedRect(cr, 90, top, w - 180, bottom - top, 22);
    Candy(cr, kRed, 6);
    RoundedRect(cr, 108, top + 16, w - 216, bottom - top - 32, 12);
    cairo_set_dash(cr, std::vector<double>{14, 10}.data(), 2, 0);
    StrokeOnly(cr, WithAlpha(kGold, 0.95), 5);
    cairo_set_dash(cr, nullptr, 0, 0);

    // Snow resting on the ribbon's top edge
    cairo_new_path(cr);
    cairo_move_to(cr, 96, top + 10);
    const int bumps = 11;
    const double span = (w - 192) / bumps;
    for (int i = 0; i < bumps; ++i) {
        const double x = 96 + span * (i + 0.5);
        const double dip = (i % 3 == 1 ? 26 : i % 2 == 0 ? 16 : 20);
        cairo_curve_to(cr, x - span * 0.4, top + dip, x + span * 0.4, top + dip, 96 + span * (i + 1), top + 10);
    }
    cairo_line_to(cr, w - 96, top - 6);
    for (int i = bumps - 1; i >= 0; --i) {
        const double x = 96 + span * (i + 0.5);
        cairo_curve_to(cr, x + span * 0.3, top - 22, x - span * 0.3, top - 22, 96 + span * i, top - 6);
    }
    cairo_close_path(cr);
    Flat(cr, kSnow, 4);

    Holly(cr, 112, top + 8, 70, -25);
    Holly(cr, w - 112, top + 8, 70, 205);
}

// A red medal with a gold rim and a little snow on top; the number is written over it.
void LevelBadge(cairo_t* cr) {
    Circle(cr, 80, 86, 66);
    Flat(cr, Darker(kRed, 0.4), 5);
    Circle(cr, 80, 80, 66);
    Candy(cr, kGold, 5);
    Circle(cr, 80, 80, 52);
    Candy(cr, kRed, 4);
    Ellipse(cr, 80, 44, 30, 10);
    FillOnly(cr, WithAlpha(kWhite, 0.3));
    Holly(cr, 80, 20, 34, -90);
}

// A letter that is done: the slot turns pine green.
void SlotDone(cairo_t* cr) {
    RoundedRect(cr, 10, 10, 108, 108, 26);
    Candy(cr, Rgb(67, 160, 71), 5);
    RoundedRect(cr, 26, 18, 76, 22, 11);
    FillOnly(cr, WithAlpha(kWhite, 0.28));
}

// The hint marker: a glowing gold ring with four twinkles; its middle stays clear.
void HintRing(cairo_t* cr) {
    const double c = 128;
    for (int i = 8; i >= 1; --i) {
        Circle(cr, c, c, 92);
        StrokeOnly(cr, WithAlpha(Rgb(255, 236, 130), 0.05), 10.0 + i * 5.0);
    }
    Circle(cr, c, c, 92);
    StrokeOnly(cr, kInk, 16);
    Circle(cr, c, c, 92);
    StrokeOnly(cr, kGold, 10);
    Circle(cr, c, c, 92);
    StrokeOnly(cr, WithAlpha(kWhite, 0.6), 3);
    for (int i = 0; i < 4; ++i) {
        const double a = kPi / 4 + i * kPi / 2;
        Star(cr, c + std::cos(a) * 92, c + std::sin(a) * 92, 26, 7, 4);
        Flat(cr, Rgb(255, 248, 200), 3);
    }
}

bool WritePuzzleArt(const Context& ctx) {
    struct Picture {
        const char* name;
        int width, height;
        void (*draw)(cairo_t*);
    };
    const Picture pictures[] = {
        {"Banner", 880, 280, [](cairo_t* cr) { Banner(cr, 880, 280); }},
        {"LevelBadge", 160, 160, LevelBadge},
        {"SlotDone", 128, 128, SlotDone},
        {"HintRing", 256, 256, HintRing},
    };
    bool ok = true;
    for (const Picture& p : pictures) {
        Canvas canvas(p.width, p.height);
        cairo_save(canvas.Cr());
        p.draw(canvas.Cr());
        cairo_restore(canvas.Cr());
        ok = canvas.Write(ctx.out / "Puzzle" / (std::string(p.name) + ".png")) && ok;
    }
    return ok;
}

const Register reg{"puzzle-art", WritePuzzleArt};

}  // namespace
}  // namespace tp::content
