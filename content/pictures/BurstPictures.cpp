// The burst game's pictures: the pixel pictures its boards are built from ("Pop It Burst/0..7",
// every opaque pixel a bubble tile, transparent pixels gaps), a thumbnail of each for the model
// bar, the bar's two button faces and the title.
//
// [SECTION] Pixel art: one row a line, top first, one letter a colour
// [SECTION] Writing

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "content/Generator.h"
#include "content/pictures/Canvas.h"
#include "engine/core/Log.h"

namespace tp::content::art {
namespace {

// ---------------------------------------------------------------------------------------------
// [SECTION] Pixel art
// ---------------------------------------------------------------------------------------------

constexpr int kSide = 16;

// One letter of the pixel art and the colour it paints. The dot is deliberately not a key:
// ForPixels treats it as a gap before it looks up an ink.
struct Ink {
    char key;
    Color color;
};

// Saturated candy colours that stay apart after the game rounds them to tenths.
const Ink kInks[] = {
    {'G', Rgb(46, 150, 60)},   {'g', Rgb(120, 200, 80)}, {'R', Rgb(229, 40, 40)},  {'r', Rgb(150, 30, 40)},
    {'Y', Rgb(255, 204, 0)},   {'O', Rgb(255, 140, 0)},  {'W', Rgb(255, 255, 255)}, {'S', Rgb(180, 220, 255)},
    {'B', Rgb(140, 80, 40)},   {'K', Rgb(50, 40, 50)},   {'L', Rgb(205, 130, 60)},  {'P', Rgb(255, 120, 180)},
    {'b', Rgb(30, 120, 255)},  {'p', Rgb(170, 80, 220)},
};

// Both members point at string literals, so copies of this struct are cheap and stay valid for the
// whole run.
struct PixelPicture {
    const char* name;
    std::string_view art;  // kSide rows of kSide letters, each row on its own line
};

// The position in this array becomes the file number: the tree is 0.png and the wreath 7.png, for
// picture and thumbnail alike. Inserting or reordering entries therefore renumbers the files. The
// closing )" stands on a line of its own so that the sixteenth row ends in a line break too, which
// ForPixels needs.
const PixelPicture kPictures[] = {
    {"tree", R"(
.......YY.......
......YYYY......
.......GG.......
......GGGG......
.....GGRGGG.....
....GGGGGYGG....
.....GGGGGG.....
....GGYGGGRGG...
...GGGGGGGGGGG..
....GGGRGGGGbG..
...GGGGGGGYGGG..
..GGGbGGGGGGGGG.
.GGGGGGGGRGGGGGG
.......BB.......
.......BB.......
.....rrrrrr.....
)"},
    {"snowman", R"(
.....KKKKKK.....
.....KKKKKK.....
....KKKKKKKK....
....RRRRRRRR....
.....WWWWWW.....
....WWKWWKWW....
....WWWOOWWW....
.....WKKKKW.....
...RRRRRRRRRR...
....WWWWWWRW....
...WWWWKWWRWW...
..WWWWWWWWWWWW..
..WWWWWKWWWWWW..
..WWWWWWWWWWWW..
...WWWWKWWWWW...
....WWWWWWWW....
)"},
    {"star", R"(
.......YY.......
.......YY.......
......YYYY......
......YOOY......
YYYYYYYOOYYYYYYY
.YYYYYOOOOYYYYY.
..YYYYOOOOYYYY..
...YYYYOOYYYY...
....YYYYYYYY....
....YYYYYYYY....
...YYYYYYYYYY...
...YYYY..YYYY...
..YYYY....YYYY..
..YYY......YYY..
.YY..........YY.
.Y............Y.
)"},
    {"bell", R"(
....GG....GG....
.....GGRRGG.....
.......RR.......
......YYYY......
.....YYYYWY.....
....YYYYYYWY....
....YYYYYYWY....
....YYYYYYYY....
...YYYYYYYYYY...
...YYYYYYYYYY...
..YYYYYYYYYYYY..
.YYYYYYYYYYYYYY.
.OOOOOOOOOOOOOO.
......OOOO......
.......OO.......
................
)"},
    {"candy cane", R"(
....WWRRWW......
..RRWW..RRWW....
..WW......RR....
.RR........WW...
.WW........RR...
...........WW...
...........RR...
...........WW...
...........RR...
...........WW...
...........RR...
...........WW...
...........RR...
...........WW...
...........RR...
...........WW...
)"},
    {"gingerbread", R"(
.....LLLLLL.....
....LLLLLLLL....
....LKLLLLKL....
....LLLLLLLL....
....LLWWWWLL....
.....LLLLLL.....
..LLLLLLLLLLLL..
.LLWLLLRLLLLWLL.
.LLLLLLLLLLLLLL.
..LL.LLRLL.LL...
.....LLLLLL.....
.....LLWWLL.....
....LLLLLLLL....
....LLL..LLL....
...LLLW..WLLL...
...LLL....LLL...
)"},
    {"gift", R"(
.....RR..RR.....
....R..RR..R....
....R..RR..R....
.....RRRRRR.....
.GGGGGGRRGGGGGG.
.GGGGGGRRGGGGGG.
.RRRRRRRRRRRRRR.
.GGGGGGRRGGGGGG.
..gggggRRggggg..
..gggggRRggggg..
..gggggRRggggg..
..gggggRRggggg..
..gggggRRggggg..
..gggggRRggggg..
..gggggRRggggg..
..gggggRRggggg..
)"},
    {"wreath", R"(
.....GGgGGG.....
...GGgGRGGgGG...
..GgGGGGGRGGgG..
.GRGG.....GGGG..
.GGG.......GgG..
GgG.........GRG.
GGR.........GGG.
GGG.........gGG.
GgG.........GGG.
GGG.........GRG.
.GRG.......GGG..
.GGgG.....GgGG..
..GGGRRRRRGGG...
...GGRRYRRGG....
....RR.R.RR.....
...RR..R..RR....
)"},
};

// Case matters: 'G' and 'g' are two different greens. On an unknown letter `out` keeps its old
// value, so use it after a true result only.
bool Lookup(char key, Color& out) {
    for (const Ink& ink : kInks)
        if (ink.key == key) {
            out = ink.color;
            return true;
        }
    return false;
}

// Checks a picture's rows and calls f(x, yFromTop, colour) for every opaque pixel.
template <class F>
bool ForPixels(const PixelPicture& picture, F&& f) {
    // A local view that is eaten from the front row by row; the picture itself is not changed.
    std::string_view art = picture.art;
    if (art.starts_with('\n')) art.remove_prefix(1);  // the line break after the opening R"(
    for (int y = 0; y < kSide; ++y) {
        // A row counts only when a line break ends it, so a last row without one is reported as
        // missing. At that point y equals the number of complete rows found.
        const size_t cut = art.find('\n');
        if (cut == std::string_view::npos) {
            Log::Error("burst pictures: the ", picture.name, " has ", y, " rows, not ", kSide);
            return false;
        }
        const std::string_view row = art.substr(0, cut);
        art.remove_prefix(cut + 1);
        // This check comes before the pixel loop because row[x] below is indexed up to kSide - 1
        // without a test of its own.
        if (static_cast<int>(row.size()) != kSide) {
            Log::Error("burst pictures: row ", y, " of the ", picture.name, " is ", row.size(), " pixels, not ", kSide);
            return false;
        }
        for (int x = 0; x < kSide; ++x) {
            if (row[static_cast<size_t>(x)] == '.') continue;
            Color c;
            if (!Lookup(row[static_cast<size_t>(x)], c)) {
                Log::Error("burst pictures: the ", picture.name, " uses the unknown colour '", row[static_cast<size_t>(x)], "'");
                return false;
            }
            // Pixels are handed out while the art is still being checked, so f may already have
            // drawn the upper rows when a later row fails. Callers must look at the result before
            // they use what was drawn.
            f(x, y, c);
        }
    }
    // After sixteen rows the view must be used up. A seventeenth row, or even spaces before the
    // closing )", leaves something behind and is refused.
    if (!art.empty()) {
        Log::Error("burst pictures: the ", picture.name, " has more than ", kSide, " rows");
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Writing
// ---------------------------------------------------------------------------------------------

bool WritePixelPicture(const Context& ctx, const PixelPicture& picture, int index) {
    // One canvas pixel for each letter, 16 x 16, with no scaling in between.
    Canvas canvas(kSide, kSide);
    cairo_t* cr = canvas.Cr();
    // The game reads opaque pixels as tiles and transparent ones as gaps, so no edge may come out
    // half covered.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    const bool ok = ForPixels(picture, [&](int x, int y, Color c) {
        cairo_rectangle(cr, x, y, 1, 1);
        FillOnly(cr, c);
    });
    // A picture that failed its check is not written, so a half-drawn one never replaces a good
    // file.
    return ok && canvas.Write(ctx.out / "Pop It Burst" / (std::to_string(index) + ".png"));
}

// The bar shows each picture as the bubbles it will become.
bool WriteThumbnail(const Context& ctx, const PixelPicture& picture, int index) {
    constexpr int kSize = 160;
    // Sixteen bubbles with a full pitch of margin before the first centre and after the last: 160
    // / 17 is about 9.41, so centres run from 9.41 to 150.59. With a radius of 0.45 pitch, the
    // ring Bubble adds at 1.12 times that is about 0.504 pitch, so neighbours just touch.
    constexpr double kPitch = kSize / static_cast<double>(kSide + 1);
    Canvas canvas(kSize, kSize);
    cairo_t* cr = canvas.Cr();
    const bool ok = ForPixels(picture, [&](int x, int y, Color c) {
        Bubble(cr, kPitch * (x + 1), kPitch * (y + 1), kPitch * 0.45, c);
    });
    return ok && canvas.Write(ctx.out / "Burst" / "Thumbs" / (std::to_string(index) + ".png"));
}

// The model bar's button faces: the chosen picture stands on gold, the others on cream.
bool WriteBarButton(const Context& ctx, bool selected) {
    constexpr int kSize = 200;
    Canvas canvas(kSize, kSize);
    cairo_t* cr = canvas.Cr();
    // A translucent gold halo that starts 4 pixels from the edge. The face below starts at 14 and
    // its ink reaches out to 8, so a 4-pixel rim of the halo stays visible.
    if (selected) {
        RoundedRect(cr, 4, 4, kSize - 8, kSize - 8, 44);
        FillOnly(cr, WithAlpha(palette::kGold, 0.35));
    }
    RoundedRect(cr, 14, 14, kSize - 28, kSize - 28, 36);
    Candy(cr, selected ? palette::kGold : palette::kCream, 6);
    RoundedRect(cr, 30, 30, kSize - 60, kSize - 60, 26);
    FillOnly(cr, selected ? Lighter(palette::kGold, 0.55) : palette::kWhite);
    Gloss(cr, 62, 44, 34, 10, -12, 0.5);
    if (selected) {
        // Mirrored stars on the two upper corners, drawn last so that they lie over the face and
        // its inner panel.
        for (const double x : {26.0, kSize - 26.0}) {
            Star(cr, x, 26, 16, 7, 5);
            Flat(cr, palette::kRed, 3);
        }
    }
    return canvas.Write(ctx.out / "Burst" / (selected ? "BarOn.png" : "BarOff.png"));
}

bool WriteTitle(const Context& ctx) {
    constexpr int kWidth = 900, kHeight = 300;
    Canvas canvas(kWidth, kHeight);
    cairo_t* cr = canvas.Cr();
    // The plate is 220 high, so the radius of 110 is exactly half of it and the ends become
    // semicircles.
    RoundedRect(cr, 20, 40, kWidth - 40, kHeight - 80, 110);
    Candy(cr, palette::kRed, 7);
    // Nine bubbles 80 apart run from x = 130 to 770, which leaves 130 on both sides of the 900.
    // The ninth reuses the first colour, and the shift of three in the lower row keeps every pair
    // above one another in different colours.
    for (int i = 0; i < 9; ++i) {
        Bubble(cr, 130 + i * 80, 66, 13, palette::kRainbow[i % 8]);
        Bubble(cr, 130 + i * 80, kHeight - 66, 13, palette::kRainbow[(i + 3) % 8]);
    }
    // The lettering shrinks if it is wider than 740. Text measures the glyphs without their
    // outline, so the outline comes on top of that width, still inside the 860-wide plate.
    Text(cr, "Pop Burst!", kWidth / 2.0, kHeight / 2.0 + 4,
         {.font = Font::Lobster, .size = 128, .fill = palette::kWhite, .outline = palette::kInk, .outlineWidth = 8},
         kWidth - 160);
    Gloss(cr, 200, 78, 110, 16, -6, 0.35);
    return canvas.Write(ctx.out / "Burst" / "Title.png");
}

bool WriteBurstPictures(const Context& ctx) {
    // Checked before anything is written, so missing fonts leave all the files untouched, although
    // the title is the one picture here with lettering.
    if (!RequireFonts("burst pictures")) return false;
    bool ok = true;
    int index = 0;
    for (const PixelPicture& picture : kPictures) {
        // The call stands before `&& ok` on purpose: after a failure the remaining pictures are
        // still attempted, and their errors are logged in the same run.
        ok = WritePixelPicture(ctx, picture, index) && ok;
        ok = WriteThumbnail(ctx, picture, index) && ok;
        ++index;
    }
    ok = WriteBarButton(ctx, true) && ok;
    ok = WriteBarButton(ctx, false) && ok;
    ok = WriteTitle(ctx) && ok;
    return ok;
}

// Hands the generator's name and function to Register when the globals are initialised; nothing in
// this file calls WriteBurstPictures directly.
const Register reg{"burst-pictures", WriteBurstPictures};

}  // namespace
}  // namespace tp::content::art
