// The glow game's pictures:
//   "Glow/NeonColors.json"  the neon colour table, row name -> glow and body colour
//   "Glow/NeonColors.png"   the same table as the game's neonTexture: 16 x 2, pixel (x, 0) counted
//                           from the bottom is the glow colour of row x, pixel (x, 1) its body colour
//   "Glow/Pattern0..1"      the two frames of the blinking pattern-button icon, 160 x 160

#include <array>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "content/Generator.h"
#include "content/pictures/Canvas.h"
#include "engine/core/Log.h"

namespace tp::content::art {
namespace {

using namespace palette;

struct Neon {
    const char* name;
    Color glow;
};

// Bright tube colours; a glow model names each row by its index here.
constexpr Neon kNeons[] = {
    {"hot pink", Rgb(255, 20, 147)},   {"electric blue", Rgb(0, 140, 255)}, {"lime", Rgb(118, 255, 3)},
    {"tangerine", Rgb(255, 120, 0)},   {"violet", Rgb(170, 60, 255)},      {"cyan", Rgb(0, 240, 255)},
    {"lemon", Rgb(255, 238, 0)},       {"cherry", Rgb(255, 23, 68)},       {"magenta", Rgb(255, 0, 230)},
    {"mint", Rgb(0, 255, 160)},        {"gold", Rgb(255, 196, 0)},         {"ice", Rgb(200, 240, 255)},
    {"coral", Rgb(255, 90, 90)},       {"aqua", Rgb(0, 200, 200)},         {"grape", Rgb(120, 80, 255)},
    {"spring", Rgb(190, 255, 60)},
};
constexpr int kNeonCount = static_cast<int>(std::size(kNeons));

// The unlit tube: the glow colour deepened and greyed, so dark rows still read as their colour.
Color BodyOf(Color glow) { return Mix(Darker(glow, 0.35), Rgb(90, 90, 110), 0.2); }

std::array<int, 3> Bytes(Color c) {
    return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
            static_cast<int>(std::lround(c.b * 255))};
}

bool WriteNeonTable(const Context& ctx) {
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    Canvas table(kNeonCount, 2);
    cairo_t* cr = table.Cr();
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    for (int x = 0; x < kNeonCount; ++x) {
        const Color glow = kNeons[x].glow;
        const Color body = BodyOf(glow);
        rows.push_back({{"name", kNeons[x].name}, {"glow", Bytes(glow)}, {"body", Bytes(body)}});
        // PNG rows run top first: the top row is y = 1 (body), the bottom row y = 0 (glow).
        cairo_rectangle(cr, x, 0, 1, 1);
        FillOnly(cr, body);
        cairo_rectangle(cr, x, 1, 1, 1);
        FillOnly(cr, glow);
    }
    const nlohmann::ordered_json file = {{"colors", rows}};
    bool ok = WriteIfChanged(ctx.out / "Glow" / "NeonColors.json", file.dump(2) + "\n");
    if (!ok) Log::Error("glow: cannot write Glow/NeonColors.json");
    return table.Write(ctx.out / "Glow" / "NeonColors.png") && ok;
}

// The pattern button's icon: a bulb whose rays and colour swap between the two frames.
void PatternIcon(cairo_t* cr, int frame) {
    const Color lit = frame == 0 ? kNeons[0].glow : kNeons[5].glow;
    Circle(cr, 80, 80, 74);
    Flat(cr, kNavy, 4);
    Canvas bulb(160, 160);
    cairo_t* b = bulb.Cr();
    for (int k = 0; k < 8; ++k) {
        if (k % 2 != frame) continue;
        const double a = k * 3.14159265 / 4;
        cairo_move_to(b, 80 + 40 * std::cos(a), 74 + 40 * std::sin(a));
        cairo_line_to(b, 80 + 58 * std::cos(a), 74 + 58 * std::sin(a));
    }
    StrokeOnly(b, lit, 8);
    Circle(b, 80, 70, 26);
    StrokeOnly(b, lit, 8);
    RoundedRect(b, 68, 98, 24, 18, 5);
    StrokeOnly(b, Lighter(lit, 0.3), 7);
    cairo_surface_flush(bulb.Surface());
    Glow(cr, bulb.Surface(), WithAlpha(lit, 0.9), 10);
    cairo_set_source_surface(cr, bulb.Surface(), 0, 0);
    cairo_paint(cr);
    Circle(cr, 80, 70, 26);
    StrokeOnly(cr, WithAlpha(kWhite, 0.85), 3);
}

bool WriteGlow(const Context& ctx) {
    bool ok = WriteNeonTable(ctx);
    for (int frame = 0; frame < 2; ++frame) {
        Canvas canvas(160, 160);
        PatternIcon(canvas.Cr(), frame);
        ok = canvas.Write(ctx.out / "Glow" / ("Pattern" + std::to_string(frame) + ".png")) && ok;
    }
    return ok;
}

const Register reg{"glow", WriteGlow};

}  // namespace
}  // namespace tp::content::art
