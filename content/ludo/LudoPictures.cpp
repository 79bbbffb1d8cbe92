// The Ludo scene's pictures: the players' avatars (a guest in a Santa hat, a friend in an elf's
// hat, the computer as a tin robot), the die on the roll control and the turn frame.

#include <cmath>

#include "content/Generator.h"
#include "content/pictures/Canvas.h"

namespace tp::content::ludo {
namespace {

using namespace art;
using namespace art::palette;

constexpr double kPi = 3.14159265358979;
constexpr int kAvatarSize = 256;

void Backdrop(cairo_t* cr, Color a, Color b) {
    Circle(cr, 128, 128, 120);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 8, 0, 248);
    cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(p, 1, b.r, b.g, b.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Snowflakes drifting behind the head
    for (const auto& [x, y] : {std::pair{48.0, 70.0}, std::pair{206.0, 92.0}, std::pair{60.0, 190.0},
                               std::pair{200.0, 196.0}}) {
        Circle(cr, x, y, 6);
        FillOnly(cr, WithAlpha(kWhite, 0.7));
    }
}

void Head(cairo_t* cr, Color skin) {
    Circle(cr, 128, 150, 72);
    Candy(cr, skin, 6);
    Face(cr, 128, 156, 100);
}

// A pointed hat with a fluffy brim and bobble; `tilt` leans its point.
void Hat(cairo_t* cr, Color cloth, Color trim, double tilt) {
    Polygon(cr, {58, 104, 198, 104, 150 + tilt, 22});
    Candy(cr, cloth, 6);
    RoundedRect(cr, 48, 92, 160, 34, 17);
    Candy(cr, trim, 6);
    Circle(cr, 150 + tilt, 24, 17);
    Candy(cr, trim, 5);
}

void Guest(cairo_t* cr) {
    Backdrop(cr, Rgb(102, 187, 106), kPine);
    Head(cr, kSkin);
    Hat(cr, kRed, kWhite, 34);
}

void Friend(cairo_t* cr) {
    Backdrop(cr, Rgb(239, 83, 80), Rgb(183, 28, 28));
    // Pointed ears, then the head over them
    Polygon(cr, {62, 140, 30, 116, 70, 170});
    Candy(cr, kSkin, 5);
    Polygon(cr, {194, 140, 226, 116, 186, 170});
    Candy(cr, kSkin, 5);
    Head(cr, kSkin);
    Hat(cr, kPine, kGold, -30);
}

void Robot(cairo_t* cr) {
    Backdrop(cr, Rgb(100, 181, 246), Rgb(21, 101, 192));
    // Antenna with a glowing bauble
    RoundedRect(cr, 122, 38, 12, 40, 6);
    Flat(cr, Rgb(176, 190, 197), 4);
    Circle(cr, 128, 36, 16);
    Candy(cr, kRed, 5);
    RoundedRect(cr, 52, 76, 152, 140, 34);
    Candy(cr, Rgb(207, 216, 220), 6);
    // Screen face
    RoundedRect(cr, 72, 100, 112, 78, 20);
    Flat(cr, kNavy, 4);
    for (double x : {102.0, 154.0}) {
        Circle(cr, x, 128, 12);
        FillOnly(cr, Rgb(0, 229, 255));
    }
    cairo_set_line_width(cr, 7);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_arc(cr, 128, 146, 20, 0.2 * kPi, 0.8 * kPi);
    SetColor(cr, Rgb(0, 229, 255));
    cairo_stroke(cr);
    // Bolts and a holly sprig on the side
    for (double x : {46.0, 210.0}) {
        RoundedRect(cr, x - 10, 130, 20, 36, 8);
        Candy(cr, kGold, 4);
    }
    Circle(cr, 176, 200, 10);
    Candy(cr, kRed, 3);
    Gloss(cr, 92, 92, 26, 12);
}

void DieIcon(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, 128, 128);
    cairo_rotate(cr, -12 * kPi / 180);
    RoundedRect(cr, -92, -92, 184, 184, 40);
    Candy(cr, Rgb(255, 252, 244), 8);
    for (const auto& [x, y] : {std::pair{-46.0, -46.0}, std::pair{46.0, -46.0}, std::pair{0.0, 0.0},
                               std::pair{-46.0, 46.0}, std::pair{46.0, 46.0}}) {
        Circle(cr, x, y, 19);
        FillOnly(cr, Rgb(198, 40, 40));
    }
    cairo_restore(cr);
    Gloss(cr, 92, 82, 34, 16);
}

// Gold tinsel round a player's panel, holly at the corners; clear inside.
void TurnFrame(cairo_t* cr, int w, int h) {
    for (int glow = 5; glow > 0; --glow) {
        RoundedRect(cr, 18, 18, w - 36, h - 36, 44);
        StrokeOnly(cr, WithAlpha(kGold, 0.09 * glow), 10.0 + glow * 7);
    }
    RoundedRect(cr, 18, 18, w - 36, h - 36, 44);
    StrokeOnly(cr, kInk, 22);
    RoundedRect(cr, 18, 18, w - 36, h - 36, 44);
    StrokeOnly(cr, kGold, 14);
    RoundedRect(cr, 18, 18, w - 36, h - 36, 44);
    StrokeOnly(cr, Lighter(kGold, 0.6), 4);
    for (const auto& [x, y] : {std::pair{30.0, 30.0}, std::pair{w - 30.0, 30.0}, std::pair{30.0, h - 30.0},
                               std::pair{w - 30.0, h - 30.0}}) {
        Star(cr, x, y, 26, 11, 5);
        Candy(cr, kGold, 4);
    }
}

bool WriteLudoPictures(const Context& ctx) {
    const std::filesystem::path dir = ctx.out / "Ludo";
    std::filesystem::create_directories(dir);
    bool ok = true;
    const std::pair<const char*, void (*)(cairo_t*)> avatars[] = {
        {"AvatarGuest", Guest}, {"AvatarFriend", Friend}, {"AvatarCpu", Robot}, {"DieIcon", DieIcon}};
    for (const auto& [name, draw] : avatars) {
        Canvas canvas(kAvatarSize, kAvatarSize);
        draw(canvas.Cr());
        ok = canvas.Write(dir / (std::string(name) + ".png")) && ok;
    }
    Canvas frame(800, 240);
    TurnFrame(frame.Cr(), 800, 240);
    ok = frame.Write(dir / "TurnFrame.png") && ok;
    return ok;
}

const Register reg{"ludo-pictures", WriteLudoPictures};

}  // namespace
}  // namespace tp::content::ludo
