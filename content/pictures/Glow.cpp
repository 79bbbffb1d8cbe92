// The glow game's pictures:
//   "Glow/NeonColors.json"  the neon colour table as data: entry x holds the glow and body colour
//                           of the row named x, the same values as the glow toys' "Glow/NeonTable"
//                           picture (the game's neonTexture), which the toy generator writes
//   "Glow/Pattern0..1"      the two frames of the blinking pattern-button icon, 160 x 160

#include <array>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "content/Generator.h"
#include "content/models/Palette.h"
#include "content/pictures/Canvas.h"
#include "engine/core/Log.h"

namespace tp::content::art {
namespace {

using namespace palette;

std::array<int, 3> Bytes(glm::vec3 c) {
    return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
            static_cast<int>(std::lround(c.b * 255))};
}

Color ColorOf(glm::vec3 c) { return {c.r, c.g, c.b, 1}; }

// One table for toys and game alike: the data file is written from the toys' own table.
bool WriteNeonTable(const Context& ctx) {
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (const NeonColor& neon : kNeonTable) rows.push_back({{"glow", Bytes(neon.glow)}, {"body", Bytes(neon.body)}});
    const nlohmann::ordered_json file = {{"picture", "Glow/NeonTable"}, {"colors", rows}};
    if (!WriteIfChanged(ctx.out / "Glow" / "NeonColors.json", file.dump(2) + "\n")) {
        Log::Error("glow: cannot write Glow/NeonColors.json");
        return false;
    }
    return true;
}

// The pattern button's icon: a bulb whose rays and colour swap between the two frames.
void PatternIcon(cairo_t* cr, int frame) {
    const Color lit = ColorOf(frame == 0 ? kNeonTable[0].glow : kNeonTable[7].glow);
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
