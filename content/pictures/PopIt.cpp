/*
 * Builds a toy's silhouette as a cairo path and paints the whole toy from it. The context's
 * current path is the shared state: DrawPopIt first tests bubble positions against it, then
 * strokes it in ink, then clips the colour bands and the light to it. The positions therefore have
 * to be gathered before the path is dropped. Bands and bubbles take their colour from the same
 * function, and the band height equals the row spacing, so a bubble matches the band it sits on.
 */
#include "content/pictures/PopIt.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace tp::content::art {
namespace {

constexpr double kPi = std::numbers::pi;

struct Spot {
    double x = 0, y = 0;
};

}  // namespace

void OutlinePath(cairo_t* cr, Outline outline, double cx, double cy, double size) {
    const double h = size / 2;
    switch (outline) {
        case Outline::Circle: Circle(cr, cx, cy, h); break;
        case Outline::Heart: Heart(cr, cx, cy + 0.04 * size, size * 0.98); break;
        case Outline::Star: Star(cr, cx, cy + 0.05 * size, h * 1.02, h * 0.6, 5); break;
        case Outline::Square: RoundedRect(cr, cx - h * 0.92, cy - h * 0.92, size * 0.92, size * 0.92, size * 0.2); break;
        case Outline::Hexagon: {
            cairo_new_sub_path(cr);
            for (int i = 0; i < 6; ++i) {
                // Corners lie at 0 and 180 degrees, so the hexagon is widest across the middle and
                // has flat edges at top and bottom.
                const double a = kPi / 3 * i;
                cairo_line_to(cr, cx + h * std::cos(a), cy + h * 0.94 * std::sin(a));
            }
            cairo_close_path(cr);
            break;
        }
        case Outline::Drop: {
            cairo_new_sub_path(cr);
            // Starts at the tip on top and goes down the right side; the last two curves mirror
            // the first two back up the left.
            cairo_move_to(cr, cx, cy - h);
            cairo_curve_to(cr, cx + 0.2 * h, cy - 0.6 * h, cx + 0.78 * h, cy - 0.2 * h, cx + 0.78 * h, cy + 0.25 * h);
            cairo_curve_to(cr, cx + 0.78 * h, cy + 0.72 * h, cx + 0.4 * h, cy + h, cx, cy + h);
            cairo_curve_to(cr, cx - 0.4 * h, cy + h, cx - 0.78 * h, cy + 0.72 * h, cx - 0.78 * h, cy + 0.25 * h);
            cairo_curve_to(cr, cx - 0.78 * h, cy - 0.2 * h, cx - 0.2 * h, cy - 0.6 * h, cx, cy - h);
            cairo_close_path(cr);
            break;
        }
        case Outline::Cloud:
            Circle(cr, cx - 0.45 * h, cy + 0.12 * h, 0.5 * h);
            Circle(cr, cx + 0.45 * h, cy + 0.12 * h, 0.5 * h);
            Circle(cr, cx, cy - 0.2 * h, 0.62 * h);
            RoundedRect(cr, cx - 0.9 * h, cy + 0.1 * h, 1.8 * h, 0.52 * h, 0.26 * h);
            break;
        case Outline::Octagon: {
            cairo_new_sub_path(cr);
            for (int i = 0; i < 8; ++i) {
                // The extra 22.5 degrees puts flat edges, not corners, at the top, bottom and
                // sides.
                const double a = kPi / 4 * i + kPi / 8;
                cairo_line_to(cr, cx + h * std::cos(a), cy + h * std::sin(a));
            }
            cairo_close_path(cr);
            break;
        }
    }
}

void DrawPopIt(cairo_t* cr, const PopItStyle& style, double cx, double cy, double size) {
    const double r = style.bubbleShare * size;
    // Leaves a gap of 0.3 r between neighbours. The share and size must be above zero, as pitch is
    // a divisor below. With size 300 and share 0.1, r is 30, pitch 69 and the rows are about 59.8
    // apart.
    const double pitch = 2.3 * r;
    // Bubbles sit where a ring around them still lies inside the slab.
    cairo_new_path(cr);
    OutlinePath(cr, style.outline, cx, cy, size);
    std::vector<Spot> spots;
    const int rows = static_cast<int>(size / (pitch * 0.866)) + 2;
    const int cols = static_cast<int>(size / pitch) + 2;
    for (int j = -rows / 2; j <= rows / 2; ++j) {
        for (int i = -cols / 2 - 1; i <= cols / 2 + 1; ++i) {
            // Odd rows shift by half a pitch; comparing with != 0 also catches negative odd rows,
            // where j % 2 is -1.
            const double x = cx + (i + (j % 2 != 0 ? 0.5 : 0.0)) * pitch;
            const double y = cy + j * pitch * 0.866;
            bool inside = true;
            for (int k = 0; k < 12 && inside; ++k) {
                const double a = 2 * kPi * k / 12;
                inside = cairo_in_fill(cr, x + 1.2 * r * std::cos(a), y + 1.2 * r * std::sin(a));
            }
            if (inside) spots.push_back({x, y});
        }
    }
    // The slab: ink first, then the colour bands clipped to the outline, then a soft top light.
    SetColor(cr, palette::kInk);
    // The stroke is centred on the outline and the bands cover its inner half, so a rim of
    // style.ink remains outside the given size.
    cairo_set_line_width(cr, 2 * style.ink);
    cairo_stroke_preserve(cr);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    cairo_path_extents(cr, &x1, &y1, &x2, &y2);
    cairo_new_path(cr);
    const double band = pitch * 0.866;
    auto colorAt = [&](double y) {
        if (!style.rainbow) return style.body;
        // Row j falls in band j: y = cy gives 0, one row higher gives -1. The double modulo keeps
        // the index in 0..7, so band -1 with no shift takes colour 7, and colorShift is the colour
        // of the middle band.
        const int b = static_cast<int>(std::floor((y - (cy - band / 2)) / band + 100)) - 100;
        return palette::kRainbow[(((b + style.colorShift) % 8) + 8) % 8];
    };
    // Starts on a band edge at or above the outline's top, keeping bands centred on the bubble
    // rows.
    for (double y = cy - band / 2 - band * std::ceil((cy - y1) / band); y < y2; y += band) {
        // The extra half unit overlaps the next band, so no seam shows between them.
        cairo_rectangle(cr, x1 - 2, y, x2 - x1 + 4, band + 0.5);
        SetColor(cr, colorAt(y + band * 0.25));
        cairo_fill(cr);
    }
    cairo_pattern_t* light = cairo_pattern_create_linear(0, y1, 0, y2);
    cairo_pattern_add_color_stop_rgba(light, 0, 1, 1, 1, 0.3);
    cairo_pattern_add_color_stop_rgba(light, 0.5, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(light, 1, 0, 0, 0, 0.14);
    cairo_set_source(cr, light);
    cairo_paint(cr);
    cairo_pattern_destroy(light);
    cairo_restore(cr);
    cairo_new_path(cr);
    // Drawn after the restore, so the clip no longer applies.
    for (const Spot& s : spots) Bubble(cr, s.x, s.y, r, colorAt(s.y), style.press);
}

}  // namespace tp::content::art
