// "ads/0Ad".."ads/28Ad": the icons of the promoted apps, 256 x 256 rounded squares. Even entries
// show a pop-it of their own outline, odd ones a sticker; every background hue is its own.

#include <cmath>
#include <string>

#include "content/Generator.h"
#include "content/pictures/Canvas.h"
#include "content/pictures/PopIt.h"
#include "content/pictures/Stickers.h"

namespace tp::content::art {
namespace {

using namespace palette;
constexpr int kAdCount = 29;  // the game's linkLimit
constexpr int kAdSize = 256;

void AdIcon(cairo_t* cr, int index) {
    const double hue = std::fmod(index * 137.508 + 8, 360.0);  // golden-angle steps keep neighbours apart
    const Color top = Hsv(hue, 0.55, 1.0), low = Hsv(hue + 18, 0.9, 0.78);
    RoundedRect(cr, 6, 6, kAdSize - 12, kAdSize - 12, 56);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 6, 0, kAdSize - 6);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, low.r, low.g, low.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_save(cr);
    cairo_clip(cr);
    // Confetti dots that differ per app.
    for (int k = 0; k < 9; ++k) {
        const double a = (index * 7 + k * 41) % 360 * 3.14159 / 180;
        const double r = 86 + (k * 13 + index * 5) % 30;
        Circle(cr, 128 + r * std::cos(a), 128 + r * std::sin(a), 4 + (k + index) % 4);
        FillOnly(cr, WithAlpha(kWhite, 0.35));
    }
    if (index % 2 == 0) {
        const int shape = (index / 2) % kOutlineCount;
        const PopItStyle style{.outline = static_cast<Outline>(shape), .bubbleShare = 0.072 + 0.008 * (index % 3),
                               .colorShift = index % 8, .ink = 5};
        DrawPopIt(cr, style, 128, 132, 176);
    } else {
        DrawSticker(cr, (index * 5 + 3) % kStickerCount, 22, 22, 212);
    }
    // The glassy sheen of an app icon.
    cairo_new_path(cr);
    cairo_move_to(cr, 6, 6);
    cairo_line_to(cr, kAdSize - 6, 6);
    cairo_line_to(cr, kAdSize - 6, 96);
    cairo_curve_to(cr, 170, 130, 90, 110, 6, 140);
    cairo_close_path(cr);
    FillOnly(cr, WithAlpha(kWhite, 0.14));
    cairo_restore(cr);
    RoundedRect(cr, 6, 6, kAdSize - 12, kAdSize - 12, 56);
    StrokeOnly(cr, WithAlpha(Darker(low, 0.4), 0.9), 4);
}

bool WriteAdIcons(const Context& ctx) {
    bool ok = true;
    for (int i = 0; i < kAdCount; ++i) {
        Canvas canvas(kAdSize, kAdSize);
        AdIcon(canvas.Cr(), i);
        ok = canvas.Write(ctx.out / "ads" / (std::to_string(i) + "Ad.png"), 140, 140) && ok;  // a row icon of the offers
    }
    return ok;
}

const Register reg{"adicons", WriteAdIcons};

}  // namespace
}  // namespace tp::content::art
