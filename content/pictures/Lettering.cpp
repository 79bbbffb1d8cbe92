// Festive lettering in Lobster on transparent backgrounds:
//   "CategoryTitle/0..8"  the title over each category's model list, 768 x 192
//   "Appreciation/0..7"   the praise pictures of a completion, 768 x 320
//   "Title/0..2"          the poppable title "Tinsel Pop": raised, half-way, popped in; 1024 x 440

#include <cmath>
#include <numbers>
#include <string>

#include "catalogue/Catalogue.h"
#include "content/Generator.h"
#include "content/pictures/Canvas.h"
#include "content/pictures/Stickers.h"

namespace tp::content::art {
namespace {

using namespace palette;
// Both tables are indexed by the picture number in WritePraise, whose loop runs to a fixed 8, so
// they must keep eight entries each and stay in step.
constexpr double kPi = std::numbers::pi;

constexpr const char* kPraise[] = {"Awesome!", "Great!",   "Super!",    "Well Done!",
                                   "Amazing!", "Fantastic!", "Excellent!", "Perfect!"};
constexpr Color kPraiseFill[] = {Rgb(255, 193, 7), Rgb(255, 82, 82), Rgb(105, 240, 174), Rgb(255, 171, 64),
                                 Rgb(234, 128, 252), Rgb(64, 196, 255), Rgb(255, 215, 64), Rgb(255, 110, 150)};

// A four-point twinkle.
void Twinkle(cairo_t* cr, double x, double y, double size, Color c) {
    // Both control points of each curve sit at the same spot, 0.12 of the size from the centre on
    // each axis, which pulls the sides inward and leaves four thin points.
    cairo_new_path(cr);
    cairo_move_to(cr, x, y - size);
    cairo_curve_to(cr, x + size * 0.12, y - size * 0.12, x + size * 0.12, y - size * 0.12, x + size, y);
    cairo_curve_to(cr, x + size * 0.12, y + size * 0.12, x + size * 0.12, y + size * 0.12, x, y + size);
    cairo_curve_to(cr, x - size * 0.12, y + size * 0.12, x - size * 0.12, y + size * 0.12, x - size, y);
    cairo_curve_to(cr, x - size * 0.12, y - size * 0.12, x - size * 0.12, y - size * 0.12, x, y - size);
    cairo_close_path(cr);
    SetColor(cr, kInk);
    // The width follows the size, with a floor of 2: size 26 gives 4.16, while a size below 12.5
    // would get the floor.
    cairo_set_line_width(cr, std::max(2.0, size * 0.16));
    // The path is kept for the fill, which then covers the inner half of the stroke; filling first
    // would let the ink eat into the thin points.
    cairo_stroke_preserve(cr);
    FillOnly(cr, c);
}

bool WriteCategoryTitles(const Context& ctx) {
    bool ok = true;
    for (size_t i = 0; i < catalogue::kCategoryNames.size(); ++i) {
        Canvas canvas(768, 192);
        cairo_t* cr = canvas.Cr();
        const TextStyle style{.font = Font::Lobster, .size = 132, .fill = kWhite, .outline = Rgb(183, 28, 28),
                              .outlineWidth = 9, .halo = kGold, .haloWidth = 6, .shadow = {0.2, 0.02, 0.05, 0.35},
                              .shadowOffset = 7};
        // The text's width decides where the holly goes. Capped at 480, reach is at most 240 + 58
        // = 298, so the left sticker starts at 28 and the right one at 624, ending at 740 on the
        // 768 canvas.
        const double width = Text(cr, catalogue::kCategoryNames[i], 384, 92, style, 480);
        const double reach = std::min(480.0, width) / 2 + 58;
        DrawSticker(cr, 3, 384 - reach - 58, 38, 116);   // holly on both ends
        DrawSticker(cr, 3, 384 + reach - 58, 38, 116);
        // Write stands before ok, so a failed picture does not keep the later ones from being
        // written.
        ok = canvas.Write(ctx.out / "CategoryTitle" / (std::to_string(i) + ".png")) && ok;
    }
    return ok;
}

bool WritePraise(const Context& ctx) {
    bool ok = true;
    for (int i = 0; i < 8; ++i) {
        Canvas canvas(768, 320);
        cairo_t* cr = canvas.Cr();
        // Rays of light behind the word.
        cairo_pattern_t* rays = cairo_pattern_create_radial(384, 168, 20, 384, 168, 300);
        cairo_pattern_add_color_stop_rgba(rays, 0, 1, 0.95, 0.7, 0.55);
        cairo_pattern_add_color_stop_rgba(rays, 1, 1, 0.9, 0.5, 0);
        for (int k = 0; k < 16; ++k) {
            // Sixteen rays stand 22.5 degrees apart and each is 0.14 radians, about 8 degrees,
            // wide. The term i * 0.1 turns the fan a little from picture to picture.
            const double a = 2 * kPi * k / 16 + i * 0.1;
            cairo_move_to(cr, 384, 168);
            // The wedges gather in one path and are filled together. They end at 320, beyond the
            // gradient's end at 300 where alpha is 0, so their outer edge does not show.
            cairo_arc(cr, 384, 168, 320, a - 0.07, a + 0.07);
            cairo_close_path(cr);
        }
        cairo_set_source(cr, rays);
        cairo_fill(cr);
        cairo_pattern_destroy(rays);
        const TextStyle style{.font = Font::Lobster, .size = 170, .fill = kPraiseFill[i], .outline = kInk,
                              .outlineWidth = 8, .halo = kWhite, .haloWidth = 10, .shadow = {0.15, 0.02, 0.08, 0.4},
                              .shadowOffset = 9};
        // With the cap of 660 the outermost twinkles are centred at x = 36 and x = 724, which
        // keeps their points on the canvas.
        const double width = std::min(660.0, Text(cr, kPraise[i], 384, 160, style, 660));
        Twinkle(cr, 384 - width / 2 - 18, 70, 26, kGold);
        Twinkle(cr, 384 + width / 2 + 10, 246, 22, kWhite);
        Twinkle(cr, 384 + width / 2 - 30, 48, 16, kWhite);
        Twinkle(cr, 384 - width / 2 + 20, 262, 14, kGold);
        ok = canvas.Write(ctx.out / "Appreciation" / (std::to_string(i) + ".png")) && ok;
    }
    return ok;
}

// The title as a pop-it plaque: press 0 stands the letters and bubbles up, 1 pushes them in.
void TitleFrame(cairo_t* cr, double press) {
    const double w = 1024, h = 440;
    // The height of the letters' sides: 16 when raised, 8 half-way, 0 when pushed in.
    const double depth = 16 * (1 - press);
    RoundedRect(cr, 24, 44, w - 48, h - 80, 150);
    Candy(cr, kRed, 8);
    RoundedRect(cr, 52, 70, w - 104, h - 132, 124);
    StrokeOnly(cr, WithAlpha(kGold, 0.9), 6);
    // Bubbles around the rim, pressed with the title.
    for (int i = 0; i < 9; ++i) {
        const double x = 196 + i * 79;
        // Nine bubbles share eight colours, so the last repeats the first; the lower row runs four
        // colours ahead of the upper one.
        Bubble(cr, x, 58 + 14, 15, kRainbow[i % 8], press);
        Bubble(cr, x, h - 36 - 14, 15, kRainbow[(i + 4) % 8], press);
    }
    for (const double x : {92.0, w - 92}) Bubble(cr, x, h / 2 + 2, 17, kGold, press);
    const double k = 1 - 0.04 * press;
    // Scales about the canvas centre, down to 0.96 at full press. The plaque and bubbles are
    // already drawn, so just the words shrink.
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_scale(cr, k, k);
    cairo_translate(cr, -w / 2, -h / 2);
    // The face is lifted by half the depth so that face and sides together stay centred on 222:
    // raised, the face is at 214 and the lowest copy at 230.
    const double y = h / 2 - depth / 2 + 2;
    auto word = [&](const char* text, double cx, Color fill) {
        // The letters' sides: the word repeated downwards in a darker tone.
        for (double d = depth; d > 0; d -= 2) {
            // Copies run from the deepest upwards, eight at depth 16 and none at 0, and the face
            // is drawn last so that it covers them.
            Text(cr, text, cx, y + d, {.font = Font::Lobster, .size = 176, .fill = Darker(fill, 0.45),
                                       .outline = kInk, .outlineWidth = 7, .shadowOffset = 0, .gradient = false});
        }
        const Color face = Mix(fill, Darker(fill, 0.25), press);
        Text(cr, text, cx, y, {.font = Font::Lobster, .size = 176, .fill = face, .outline = kInk, .outlineWidth = 7,
                               .shadow = {0, 0, 0, 0.3}, .shadowOffset = press > 0.9 ? 0 : 0.0, .gradient = press < 0.5});
    };
    word("Tinsel", 356, kGold);
    word("Pop", 766, kWhite);
    cairo_restore(cr);
    // The half-way frame takes the else branch, where the gloss alpha comes to 0.35 * (1 - 2 *
    // 0.5) = 0; a press above 0.5 would make it negative.
    if (press > 0.5) {
        // Popped in: the plaque's light falls into the letters from below.
        RoundedRect(cr, 24, 44, w - 48, h - 80, 150);
        // The gradient spans the plaque from its top at 44 to its bottom at 404, darkest at the
        // top.
        cairo_pattern_t* shade = cairo_pattern_create_linear(0, 44, 0, h - 36);
        cairo_pattern_add_color_stop_rgba(shade, 0, 0, 0, 0, 0.16);
        cairo_pattern_add_color_stop_rgba(shade, 1, 0, 0, 0, 0);
        cairo_set_source(cr, shade);
        cairo_fill(cr);
        cairo_pattern_destroy(shade);
    } else {
        Gloss(cr, 210, 112, 90, 18, -8, 0.35 * (1 - 2 * press));
    }
}

bool WriteTitle(const Context& ctx) {
    bool ok = true;
    const double presses[] = {0.0, 0.5, 1.0};
    for (int i = 0; i < 3; ++i) {
        Canvas canvas(1024, 440);
        TitleFrame(canvas.Cr(), presses[i]);
        ok = canvas.Write(ctx.out / "Title" / (std::to_string(i) + ".png")) && ok;
    }
    return ok;
}

bool WriteLettering(const Context& ctx) {
    if (!RequireFonts("lettering")) return false;
    // Each result is stored before they are combined; chaining the calls with && would skip the
    // later sets after a failure.
    const bool titles = WriteCategoryTitles(ctx);
    const bool praise = WritePraise(ctx);
    const bool title = WriteTitle(ctx);
    return titles && praise && title;
}

const Register reg{"lettering", WriteLettering};

}  // namespace
}  // namespace tp::content::art
