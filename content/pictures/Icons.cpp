// The gallery's cells: "Category/0..8" (one per toy category, in category order) and
// "PuzzleIcons/0..8" (one per mini-game entry, in the list's order: puzzles, quick play, step
// game, match pairs, maze, Ludo, endless, burst, slime). Each is a 384 x 384 rounded card with a
// die-cut pictogram and its name, on a transparent surround.
//
// [Card]         the shared card
// [Categories]   pictograms of the categories that have no sticker of their own
// [MiniGames]    pictograms of the mini-games
// [Generator]

#include <cmath>
#include <numbers>
#include <string>

#include "content/Generator.h"
#include "content/pictures/Canvas.h"
#include "content/pictures/PopIt.h"
#include "content/pictures/Stickers.h"

namespace tp::content::art {
namespace {

using namespace palette;
constexpr double kPi = std::numbers::pi;
// Side of the square card in pixels. Card derives its frame from it, but the snow, the pictogram
// placement and the name band use fixed coordinates, so a new size means moving those too.
constexpr int kIconSize = 384;

// Cairo's y axis points down, so a positive angle turns clockwise on screen: Rad(-90) points
// straight up and Rad(30) towards four o'clock.
double Rad(double degrees) { return degrees * kPi / 180.0; }

// ---------------------------------------------------------------------------------------------
// [Card]

void Card(cairo_t* cr, Color theme, const std::string& label, const Art& art) {
    // The margins keep the shadow on the canvas: the card's lower edge is at 14 + 344 = 358, and
    // the widest shadow layer ends at 26 + 348 = 374 of 384.
    const double x = 18, y = 14, w = kIconSize - 36, h = kIconSize - 40, r = 64;
    // Soft shadow under the card.
    for (int i = 4; i >= 1; --i) {
        // The layers grow with i and overlap, so their 7% tints add up to about 25% (1 - 0.93^4)
        // next to the card and thin out to one tint at the rim.
        RoundedRect(cr, x - i, y + 6 + i * 1.5, w + 2 * i, h + i, r + i);
        FillOnly(cr, {0.1, 0.05, 0.08, 0.07});
    }
    RoundedRect(cr, x, y, w, h, r);
    Flat(cr, kWhite, 3);
    // Inset by 10 to leave a white frame. The radius shrinks by the same 10, which keeps the two
    // corner curves concentric.
    RoundedRect(cr, x + 10, y + 10, w - 20, h - 20, r - 10);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
    const Color top = Lighter(theme, 0.3), low = Darker(theme, 0.18);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, low.r, low.g, low.b);
    cairo_set_source(cr, g);
    // The path is preserved because the clip below reuses it; a plain fill would clear it and
    // leave an empty clip that hides the light and the snow.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_save(cr);
    // Holds the light and the flakes inside the coloured panel. The cairo_restore further down
    // lifts the clip, so the pictogram may reach over the white frame.
    cairo_clip(cr);
    cairo_pattern_t* light = cairo_pattern_create_radial(kIconSize / 2.0, 150, 10, kIconSize / 2.0, 150, 190);
    cairo_pattern_add_color_stop_rgba(light, 0, 1, 1, 1, 0.45);
    cairo_pattern_add_color_stop_rgba(light, 1, 1, 1, 1, 0);
    cairo_set_source(cr, light);
    cairo_paint(cr);
    cairo_pattern_destroy(light);
    // A little falling snow in the card's corners.
    const double flakes[][3] = {{52, 50, 5}, {90, 34, 3}, {322, 48, 4}, {300, 86, 3}, {46, 120, 3},
                                {336, 140, 5}, {60, 200, 4}, {326, 220, 3}};
    for (const auto& f : flakes) {
        Circle(cr, f[0], f[1], f[2]);
        FillOnly(cr, WithAlpha(kWhite, 0.55));
    }
    cairo_restore(cr);
    DrawDieCut(cr, art, 70, 22, 244);
    // The name on a darker band near the foot of the card.
    RoundedRect(cr, 40, 270, kIconSize - 80, 64, 32);
    FillOnly(cr, WithAlpha(Darker(theme, 0.45), 0.55));
    TextStyle style{.font = Font::ComfortaaBold, .size = 40, .outlineWidth = 6, .shadowOffset = 3};
    // y = 302 is the middle of the band (270 + 64 / 2). The width limit of 274 against a band of
    // 304 leaves at least 15 pixels free at either end, since longer names are shrunk.
    Text(cr, label, kIconSize / 2.0, 302, style, kIconSize - 110);
}

// ---------------------------------------------------------------------------------------------
// [Categories]

void SantaFace(cairo_t* cr) {
    Circle(cr, 128, 132, 70);
    Candy(cr, kSkin, 7);
    // Builds one path from ten circles along the lower arc, from 10 to about 170 degrees, and an
    // ellipse that fills the middle. It is a lambda because StrokeOnly clears the path and the
    // same shape is needed again for the fill.
    auto beard = [&] {
        cairo_new_path(cr);
        for (int i = 0; i <= 9; ++i) {
            const double a = Rad(10 + i * 17.8);
            Circle(cr, 128 + 70 * std::cos(a), 150 + 64 * std::sin(a), 26);
        }
        Ellipse(cr, 128, 180, 62, 46);
    };
    beard();
    // Ink goes first at 14 wide; the white fill then hides its inner half and the lines between
    // the circles, leaving a 7 pixel outline around the whole beard.
    StrokeOnly(cr, kInk, 14);
    beard();
    FillOnly(cr, kWhite);
    // Drawn after the beard, which would otherwise cover the smile.
    Face(cr, 128, 128, 88, true);
    for (const double s : {-1.0, 1.0}) {
        cairo_save(cr);
        cairo_translate(cr, 128 + s * 22, 160);
        cairo_rotate(cr, Rad(s * 12));
        Ellipse(cr, 0, 0, 26, 12);
        // Cairo stores path points already transformed, so the ellipse stays tilted after the
        // restore while Candy paints with the upright axes. The other tilted shapes here rely on
        // the same order.
        cairo_restore(cr);
        Candy(cr, kWhite, 5);
    }
    // The nose covers the middle, where the two moustache halves overlap between x = 124 and 132.
    Circle(cr, 128, 150, 12);
    Candy(cr, Rgb(255, 138, 128), 4);
    cairo_new_path(cr);
    cairo_move_to(cr, 58, 92);
    cairo_curve_to(cr, 70, 30, 150, 6, 198, 44);
    cairo_curve_to(cr, 214, 58, 222, 84, 220, 110);
    cairo_line_to(cr, 196, 96);
    cairo_line_to(cr, 198, 92);
    cairo_close_path(cr);
    Candy(cr, kRed, 7);
    // The brim comes after the hat to hide its lower edge, and the bobble after both to sit on the
    // tip near (220, 110).
    RoundedRect(cr, 46, 78, 164, 34, 17);
    Candy(cr, kWhite, 6);
    Circle(cr, 220, 114, 20);
    Candy(cr, kWhite, 6);
}

void NeonStar(cairo_t* cr) {
    // The tubes get a transparent canvas of their own because Glow works from a silhouette; drawn
    // straight onto the navy tile, they would have none to give.
    Canvas tube(256, 256);
    cairo_t* t = tube.Cr();
    Star(t, 128, 134, 100, 46, 5);
    StrokeOnly(t, Rgb(255, 64, 200), 14);
    Circle(t, 128, 134, 24);
    StrokeOnly(t, Rgb(0, 229, 255), 10);
    // Cairo may hold back drawing, so the surface is flushed before its pixels are used as a
    // source.
    cairo_surface_flush(tube.Surface());
    RoundedRect(cr, 16, 20, 224, 224, 40);
    Flat(cr, kNavy, 7);
    Glow(cr, tube.Surface(), Rgb(255, 100, 220, 0.9), 14);
    cairo_set_source_surface(cr, tube.Surface(), 0, 0);
    cairo_paint(cr);
    // Retraces the same star with a stroke of 4 over the tube's 14, which gives the tube a bright
    // core. The geometry must match the star above or the core drifts off the tube.
    Star(cr, 128, 134, 100, 46, 5);
    StrokeOnly(cr, WithAlpha(kWhite, 0.8), 4);
    Circle(cr, 128, 134, 24);
    StrokeOnly(cr, WithAlpha(kWhite, 0.8), 3);
}

void SimpleDimple(cairo_t* cr) {
    RoundedRect(cr, 14, 74, 228, 108, 54);
    Candy(cr, Rgb(255, 64, 129), 7);
    Bubble(cr, 60, 128, 30, Rgb(255, 64, 129));
    // The middle bubble is pushed in between two raised ones, so the toy shows both states.
    Bubble(cr, 128, 128, 30, Rgb(255, 64, 129), 1.0);
    Bubble(cr, 196, 128, 30, Rgb(255, 64, 129));
}

void Mandala(cairo_t* cr) {
    // The long outer petals come first so that the shorter inner ring lies on top of them, turned
    // by a further 0.2 radians to keep the two rings out of step.
    for (int ring = 0; ring < 2; ++ring) {
        const int petals = ring == 0 ? 12 : 8;
        const double len = ring == 0 ? 104 : 70;
        for (int i = 0; i < petals; ++i) {
            cairo_save(cr);
            cairo_translate(cr, 128, 128);
            cairo_rotate(cr, 2 * kPi * i / petals + ring * 0.2);
            cairo_new_path(cr);
            cairo_move_to(cr, 0, 0);
            cairo_curve_to(cr, len * 0.35, -len * 0.32, len * 0.8, -len * 0.22, len, 0);
            cairo_curve_to(cr, len * 0.8, len * 0.22, len * 0.35, len * 0.32, 0, 0);
            cairo_close_path(cr);
            cairo_restore(cr);
            // The outer ring steps by 2 and repeats the colours 0, 2, 4, 6 three times over twelve
            // petals. The inner ring steps by 3 from 1 and gives 1, 4, 7, 2, 5, 0, 3, 6, so its
            // eight petals all differ.
            Candy(cr, kRainbow[(i * (ring == 0 ? 2 : 3) + ring) % 8], 5);
        }
    }
    Circle(cr, 128, 128, 26);
    Candy(cr, kGold, 6);
    Circle(cr, 128, 128, 10);
    FillOnly(cr, kWhite);
}

// ---------------------------------------------------------------------------------------------
// [MiniGames]

void LetterBubbles(cairo_t* cr) {
    RoundedRect(cr, 18, 44, 220, 168, 40);
    Candy(cr, Rgb(255, 149, 0), 7);
    const char* labels[] = {"A", "B", "C", "1", "2", "3"};
    for (int i = 0; i < 6; ++i) {
        const double x = 64 + (i % 3) * 64, y = 92 + (i / 3) * 72;
        // Stepping by 3 from 2 gives the indices 2, 5, 0, 3, 6, 1, six different colours with
        // neighbours far apart in the rainbow.
        const Color c = kRainbow[(i * 3 + 2) % 8];
        Bubble(cr, x, y, 26, c, i == 0 ? 1.0 : 0.0);
        Text(cr, labels[i], x, y + 1, {.font = Font::ComfortaaBold, .size = 34, .outlineWidth = 4, .shadowOffset = 0});
    }
}

void Stopwatch(cairo_t* cr) {
    RoundedRect(cr, 112, 16, 32, 30, 6);
    Candy(cr, kGold, 6);
    cairo_save(cr);
    cairo_translate(cr, 188, 58);
    cairo_rotate(cr, Rad(40));
    RoundedRect(cr, -12, -10, 24, 20, 5);
    cairo_restore(cr);
    Candy(cr, kGold, 5);
    // The case follows the crown and the side button so that it covers the button's inner end.
    Circle(cr, 128, 142, 96);
    Candy(cr, kRed, 7);
    Circle(cr, 128, 142, 74);
    Candy(cr, kWhite, 5);
    cairo_new_path(cr);
    for (int i = 0; i < 12; ++i) {
        const double a = 2 * kPi * i / 12;
        // The move_to before every line keeps the twelve ticks separate. They run from radius 62
        // to 70, inside the dial's 74.
        cairo_move_to(cr, 128 + 62 * std::cos(a), 142 + 62 * std::sin(a));
        cairo_line_to(cr, 128 + 70 * std::cos(a), 142 + 70 * std::sin(a));
    }
    StrokeOnly(cr, kInk, 4);
    cairo_new_path(cr);
    cairo_move_to(cr, 128, 142);
    // Starting from the centre makes cairo join it to the start of the arc, and closing the path
    // gives a wedge. It runs clockwise from twelve to four o'clock, a third of the dial, and the
    // hand below lies along its end.
    cairo_arc(cr, 128, 142, 60, Rad(-90), Rad(30));
    cairo_close_path(cr);
    FillOnly(cr, WithAlpha(kGold, 0.55));
    cairo_new_path(cr);
    cairo_move_to(cr, 128, 142);
    cairo_line_to(cr, 128 + 54 * std::cos(Rad(30)), 142 + 54 * std::sin(Rad(30)));
    StrokeOnly(cr, kInk, 8);
    Circle(cr, 128, 142, 9);
    FillOnly(cr, kInk);
    Polygon(cr, {52, 18, 26, 76, 46, 76, 30, 122, 78, 58, 56, 58, 74, 18});
    Candy(cr, kGold, 5);
}

void Steps(cairo_t* cr) {
    for (int i = 0; i < 4; ++i) {
        const double x = 20 + i * 54, y = 196 - i * 44;
        // Steps are 56 wide but 54 apart, so neighbours overlap by 2 and leave no gap. The height
        // 236 - y stands them on one base line: the first is 40 tall, the last 172.
        RoundedRect(cr, x, y, 56, 236 - y, 12);
        Candy(cr, kRainbow[(i * 2) % 8], 6);
        // The two lower steps are pushed in, as if already climbed.
        Bubble(cr, x + 28, y + 22, 15, kRainbow[(i * 2) % 8], i < 2 ? 1.0 : 0.0);
    }
    cairo_new_path(cr);
    // The pole stands on the middle of the top step: x = 182 + 28 = 210, y = 64.
    cairo_move_to(cr, 210, 64);
    cairo_line_to(cr, 210, 14);
    StrokeOnly(cr, kInk, 8);
    Polygon(cr, {212, 14, 250, 26, 212, 40});
    Candy(cr, kRed, 4);
}

void MatchCards(cairo_t* cr) {
    for (const double s : {-1.0, 1.0}) {
        cairo_save(cr);
        cairo_translate(cr, 128 + s * 52, 130);
        cairo_rotate(cr, Rad(s * 12));
        RoundedRect(cr, -56, -80, 112, 160, 22);
        cairo_restore(cr);
        Candy(cr, kCream, 6);
        cairo_save(cr);
        cairo_translate(cr, 128 + s * 52, 130);
        cairo_rotate(cr, Rad(s * 12));
        // Bubble paints at once, so it has to be called while the card's tilt is in force.
        Bubble(cr, 0, 0, 40, Rgb(255, 45, 85));
        Heart(cr, 0, 2, 40);
        // The restore brings back the axes but leaves the heart's path in place, since the path is
        // not part of cairo's saved state; Flat then paints it.
        cairo_restore(cr);
        Flat(cr, kWhite, 3);
    }
}

void MazeBoard(cairo_t* cr) {
    RoundedRect(cr, 20, 20, 216, 216, 30);
    Candy(cr, kCream, 7);
    cairo_new_path(cr);
    // Wall segments as x1, y1, x2, y2. The right wall stops at y = 170 while the bottom wall lies
    // at 212, which leaves the way out in the lower right corner.
    const double walls[][4] = {{44, 44, 212, 44}, {44, 44, 44, 212}, {44, 212, 212, 212}, {212, 44, 212, 170},
                               {86, 44, 86, 128}, {86, 170, 170, 170}, {128, 86, 212, 86}, {128, 86, 128, 128},
                               {170, 128, 170, 170}, {44, 170, 86, 170}};
    for (const auto& w : walls) {
        cairo_move_to(cr, w[0], w[1]);
        cairo_line_to(cr, w[2], w[3]);
    }
    SetColor(cr, kInk);
    cairo_set_line_width(cr, 20);
    // The walls are stroked twice from one path, ink at 20 and then red at 12, leaving 4 pixels of
    // ink on either side. Stroking wall by wall would draw ink across the junctions.
    cairo_stroke_preserve(cr);
    StrokeOnly(cr, Rgb(255, 0, 0), 12);
    Bubble(cr, 150, 128, 14, Rgb(52, 199, 89));
    Bubble(cr, 108, 192, 14, Rgb(255, 204, 0));
    Circle(cr, 66, 108, 17);
    Candy(cr, Rgb(0, 122, 255), 5);
    Gloss(cr, 60, 101, 6, 4);
}

void LudoBoard(cairo_t* cr) {
    RoundedRect(cr, 20, 20, 216, 216, 24);
    Candy(cr, kWhite, 7);
    const Color corners[] = {Rgb(255, 59, 48), Rgb(52, 199, 89), Rgb(0, 122, 255), Rgb(255, 204, 0)};
    // Top left corners of the yards, clockwise from the top left and in the order of the colours
    // above. The 40 pixels between them (108 to 148) stay white as the board's cross.
    const double spots[][2] = {{30, 30}, {148, 30}, {148, 148}, {30, 148}};
    for (int i = 0; i < 4; ++i) {
        RoundedRect(cr, spots[i][0], spots[i][1], 78, 78, 16);
        Candy(cr, corners[i], 4);
        Circle(cr, spots[i][0] + 39, spots[i][1] + 39, 22);
        FillOnly(cr, WithAlpha(kWhite, 0.9));
        Circle(cr, spots[i][0] + 39, spots[i][1] + 39, 13);
        FillOnly(cr, corners[i]);
    }
    cairo_save(cr);
    cairo_translate(cr, 150, 150);
    cairo_rotate(cr, Rad(-14));
    RoundedRect(cr, -46, -46, 92, 92, 20);
    cairo_restore(cr);
    Candy(cr, kWhite, 6);
    cairo_save(cr);
    cairo_translate(cr, 150, 150);
    cairo_rotate(cr, Rad(-14));
    for (const auto& [x, y] : {std::pair{-22.0, -22.0}, std::pair{22.0, -22.0}, std::pair{0.0, 0.0},
                               std::pair{-22.0, 22.0}, std::pair{22.0, 22.0}}) {
        // The five pips gather in one path under the die's tilt and are filled together after the
        // restore.
        Circle(cr, x, y, 8.5);
    }
    cairo_restore(cr);
    FillOnly(cr, kRed);
}

void Infinity(cairo_t* cr) {
    auto loop = [&] {
        cairo_new_path(cr);
        for (int i = 0; i <= 120; ++i) {
            const double t = 2 * kPi * i / 120;
            const double d = 1 + std::sin(t) * std::sin(t);
            // A figure of eight traced by angle: t = 0 gives the right end (228, 128), t = pi / 2
            // the crossing at (128, 128) and t = pi the left end (28, 128). The first line_to acts
            // as a move_to because the path is empty.
            cairo_line_to(cr, 128 + 100 * std::cos(t) / d, 128 + 130 * std::sin(t) * std::cos(t) / d);
        }
        cairo_close_path(cr);
    };
    loop();
    StrokeOnly(cr, kInk, 54);
    cairo_pattern_t* g = cairo_pattern_create_linear(20, 0, 236, 0);
    for (int i = 0; i < 8; ++i) {
        const Color c = kRainbow[i];
        // Dividing by 7 puts the first colour at offset 0 and the eighth at exactly 1.
        cairo_pattern_add_color_stop_rgb(g, i / 7.0, c.r, c.g, c.b);
    }
    // StrokeOnly cleared the path, so it is built again. The 40 wide rainbow over the 54 wide ink
    // leaves an outline of 7.
    loop();
    cairo_set_source(cr, g);
    cairo_set_line_width(cr, 40);
    cairo_stroke(cr);
    cairo_pattern_destroy(g);
    for (int i = 0; i < 6; ++i) {
        // This works out to 60, 120, 180, 240, 300 and 360 degrees, which keeps bubbles off the
        // crossing at 90 and 270.
        const double t = 2 * kPi * (i + 0.5) / 6 + kPi / 6;
        const double d = 1 + std::sin(t) * std::sin(t);
        const double x = 128 + 100 * std::cos(t) / d, y = 128 + 130 * std::sin(t) * std::cos(t) / d;
        // Picks the colour by the bubble's place along the gradient: x = 28 gives index 0, x =
        // 156.6 gives 5 and x = 228 gives 7. The factor 7.99 instead of 8 would hold the index at
        // 7 even at x = 236.
        Bubble(cr, x, y, 13, kRainbow[static_cast<int>((x - 20) / 216 * 7.99)], i == 2 ? 1.0 : 0.0);
    }
}

void BurstGrid(cairo_t* cr) {
    // A little tree in bubble pixels, the way burst boards are drawn.
    const char* rows[] = {"...Y...", "..GGG..", ".GGRGG.", "..GGG..", ".GBGGG.", "GGGGYGG", "...T...", "...T..."};
    RoundedRect(cr, 20, 14, 216, 228, 28);
    Candy(cr, Rgb(232, 244, 253), 7);
    for (int j = 0; j < 8; ++j) {
        for (int i = 0; i < 7; ++i) {
            Color c = Rgb(207, 216, 220);
            switch (rows[j][i]) {
                case 'Y': c = kGold; break;
                case 'G': c = Rgb(52, 199, 89); break;
                case 'R': c = kRed; break;
                case 'B': c = Rgb(0, 122, 255); break;
                case 'T': c = kBrown; break;
                default: break;
            }
            // Pushes in the bubbles on every fifth diagonal, such as column 0 with row 0 or column
            // 4 with row 1.
            Bubble(cr, 44 + i * 28, 40 + j * 26.5, 11, c, (i + j) % 5 == 0 ? 1.0 : 0.0);
        }
    }
    Star(cr, 214, 34, 22, 9, 8);
    Candy(cr, kGold, 4);
}

void SlimeBlob(cairo_t* cr) {
    const Color lime = Rgb(118, 255, 3);
    cairo_new_path(cr);
    // One closed outline: up the left side, over the top and down the right, then back along the
    // bottom, where the curves dipping towards y = 236 and 240 form two drips.
    cairo_move_to(cr, 30, 200);
    cairo_curve_to(cr, 20, 120, 70, 48, 128, 48);
    cairo_curve_to(cr, 192, 48, 236, 120, 226, 200);
    cairo_curve_to(cr, 226, 214, 212, 212, 206, 206);
    cairo_curve_to(cr, 200, 236, 176, 236, 172, 210);
    cairo_curve_to(cr, 150, 220, 110, 222, 92, 214);
    cairo_curve_to(cr, 88, 240, 58, 240, 56, 212);
    cairo_curve_to(cr, 44, 218, 32, 214, 30, 200);
    cairo_close_path(cr);
    Candy(cr, Darker(lime, 0.15), 7);
    Gloss(cr, 84, 90, 24, 12, -35, 0.8);
    Circle(cr, 170, 96, 9);
    FillOnly(cr, WithAlpha(kWhite, 0.7));
    Face(cr, 128, 150, 110);
    Bubble(cr, 184, 168, 13, Darker(lime, 0.1));
    Bubble(cr, 68, 176, 9, Darker(lime, 0.1));
}

// What sets one card apart from the next; Card supplies the rest.
struct Entry {
    const char* label;
    Color theme;
    Art art;
};

Art StickerArt(int index) {
    // The index is captured by value because the returned function runs after this call has ended,
    // when a reference to the parameter would dangle.
    return [index](cairo_t* cr) { DrawStickerArt(cr, index); };
}

// ---------------------------------------------------------------------------------------------
// [Generator]

bool WriteIcons(const Context& ctx) {
    // Checked before anything is drawn, so missing fonts leave the existing icons untouched.
    if (!RequireFonts("icons")) return false;
    // The position in the list is the file name: Santa becomes Category/0.png. Inserting or moving
    // an entry renumbers the pictures after it.
    const Entry categories[] = {
        {"Santa", kRed, SantaFace},
        {"Characters", Rgb(0, 151, 167), StickerArt(10)},
        {"Gifts", Rgb(142, 68, 173), StickerArt(5)},
        {"Ornaments", Rgb(245, 124, 0), StickerArt(2)},
        {"Stockings", kPine, StickerArt(7)},
        {"Others", Rgb(236, 64, 122), StickerArt(8)},
        {"Xmas Glow", Rgb(40, 53, 147), NeonStar},
        {"Simple Dimple", Rgb(3, 155, 229), SimpleDimple},
        {"Artistic", Rgb(171, 71, 188), Mandala},
    };
    const Entry miniGames[] = {
        {"Puzzles", Rgb(0, 137, 123), LetterBubbles},
        {"Quick Play", kRed, Stopwatch},
        {"Pop Step", Rgb(94, 53, 177), Steps},
        {"Match Pairs", Rgb(236, 64, 122), MatchCards},
        {"Maze", Rgb(255, 143, 0), MazeBoard},
        {"Ludo", kPine, LudoBoard},
        {"Endless", Rgb(30, 136, 229), Infinity},
        {"Pop Burst", Rgb(0, 172, 193), BurstGrid},
        {"Slime", Rgb(67, 160, 71), SlimeBlob},
    };
    bool ok = true;
    // Taking a reference to an array of exactly nine makes a list of another length a compile
    // error instead of a read past its end.
    auto write = [&](const Entry (&list)[9], const char* folder) {
        for (int i = 0; i < 9; ++i) {
            Canvas canvas(kIconSize, kIconSize);
            Card(canvas.Cr(), list[i].theme, list[i].label, list[i].art);
            // Write stands before ok so that it still runs after an earlier failure: one bad file
            // does not stop the rest, yet the result stays false.
            ok = canvas.Write(ctx.out / folder / (std::to_string(i) + ".png")) && ok;
        }
    };
    write(categories, "Category");
    write(miniGames, "PuzzleIcons");
    return ok;
}

// The constructor of this object hands WriteIcons over under its name, so nothing in the file
// calls it directly.
const Register reg{"icons", WriteIcons};

}  // namespace
}  // namespace tp::content::art
