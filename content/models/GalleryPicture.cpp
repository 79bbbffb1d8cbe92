/*
 * Paints a toy's layout as a small PNG, working from back to front: shadow, coloured slab, prints,
 * edge, then bubbles. The slab's contour loops are traced once and drawn again for each effect,
 * shifted, clipped or stroked, with View turning layout coordinates into pixels. Toys with neon
 * colours take their own path through the bubble step, with halos and a lit rim in place of shaded
 * domes. Later layers cover earlier ones, so the order of the steps is part of the result.
 */
#include "content/models/GalleryPicture.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <numbers>

#include "content/models/CairoPng.h"
#include "content/models/Palette.h"
#include "content/models/ToyMesh.h"

namespace tp::content {
namespace {

constexpr double kPi = std::numbers::pi;

// Maps layout coordinates, where y grows upward, to cairo pixels, where y grows downward; hence
// the minus in Y. The point `centre` lands on pixel (cx, cy).
struct View {
    double scale = 1, cx = 128, cy = 128;
    glm::vec2 centre{0.0f};
    double X(float x) const { return cx + (x - centre.x) * scale; }
    double Y(float y) const { return cy - (y - centre.y) * scale; }
};

// Replaces the current path with the loops, leaving the caller to fill, stroke or clip it. The
// offset dx, dy is in pixels, not layout units. Each loop needs at least one point, since loop[0]
// is read unchecked.
void Outline(cairo_t* cr, const std::vector<std::vector<glm::vec2>>& loops, const View& v, double dx = 0, double dy = 0) {
    cairo_new_path(cr);
    for (const auto& loop : loops) {
        cairo_move_to(cr, v.X(loop[0].x) + dx, v.Y(loop[0].y) + dy);
        for (size_t i = 1; i < loop.size(); ++i) cairo_line_to(cr, v.X(loop[i].x) + dx, v.Y(loop[i].y) + dy);
        cairo_close_path(cr);
    }
}

// Blends from a at t = 0 to b at t = 1, without clamping.
glm::vec3 Mix(glm::vec3 a, glm::vec3 b, float t) { return a + (b - a) * t; }
void Source(cairo_t* cr, glm::vec3 c, double alpha = 1.0) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

}  // namespace

std::vector<unsigned char> DrawGalleryPicture(const ToyLayout& toy) {
    const int size = kGalleryPictureSize;
    const glm::vec2 lo = toy.boundsMin, hi = toy.boundsMax;
    // The longer side sets the scale for both axes, so the toy keeps its proportions. It is
    // divided by below and must be above zero.
    const float span = std::max(hi.x - lo.x, hi.y - lo.y);
    // The step of span / 220 is just under one pixel, since the span is drawn 216 pixels long.
    const auto loops = Contours(toy.shape, lo, hi, span / 220.0f);
    View view;
    view.scale = (size - 40.0) / span;
    view.centre = (lo + hi) / 2.0f;
    // Moving the centre 3 pixels up and left makes room for the shadow. The longer side runs from
    // pixel 17 to 233; the shadow's widest stroke adds 8 and its offset 7, reaching 248 of 256 at
    // the bottom.
    view.cx = size / 2.0 - 3;
    view.cy = size / 2.0 - 3;

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    // Makes loops inside other loops count as holes, both in fills and in clips. The ring bands
    // below depend on it too.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);

    // Soft shadow toward the bottom right: wide faint strokes narrowing to the shape.
    for (double w : {16.0, 11.0, 7.0, 3.5, 0.0}) {
        Outline(cr, loops, view, 5, 7);
        cairo_set_source_rgba(cr, 0.1, 0.05, 0.1, 0.07);
        cairo_set_line_width(cr, w);
        // The stroke must preserve the path, because the fill after it uses the same one. Well
        // inside the shape the five fills at 0.07 add up to 1 - 0.93^5, about 0.30 opacity.
        if (w > 0) cairo_stroke_preserve(cr);
        cairo_fill(cr);
    }

    // The slab, banded by group; glow toys are dark silicone lit by their neon bubbles.
    const bool glow = !toy.def->neon.empty();
    // A glow toy's group names are indices into the neon table written as text, so this may be
    // called only when glow is set; stoi throws on a name that isn't a number.
    auto neon = [&](int group) { return kNeonTable[static_cast<size_t>(std::stoi(toy.groups[static_cast<size_t>(group)].name))].glow; };
    const auto thresholds = toy.Thresholds();
    const bool rings = toy.def->arrangement == Arrangement::Rings;
    for (size_t g = 0; g < toy.groups.size(); ++g) {
        // Band g lies between thresholds g - 1 and g. The first and last are left open by huge
        // limits, so the bands cover the whole slab.
        const float from = g == 0 ? -1e6f : thresholds[g - 1];
        const float to = g + 1 < toy.groups.size() ? thresholds[g] : 1e6f;
        cairo_save(cr);
        cairo_new_path(cr);
        if (rings) {
            const double x = view.X(toy.ringCentre.x), y = view.Y(toy.ringCentre.y);
            cairo_arc(cr, x, y, std::min(to * view.scale, 4.0 * size), 0, 2 * kPi);
            // Starts the inner circle apart from the outer one, which would otherwise be joined to
            // it by a line. Even-odd clipping then leaves the ring between them; the first band
            // has a negative `from` and stays a full disc.
            cairo_new_sub_path(cr);
            if (from > 0) cairo_arc(cr, x, y, from * view.scale, 0, 2 * kPi);
        } else {
            // Row thresholds are measured downward, so they are negated before Y. With scale 54
            // and centre 0, a threshold of 0.5 falls at 125 + 27 = 152. The clamps cut the open
            // ends to just outside the picture.
            const double top = std::max(view.Y(-from), -10.0), bottom = std::min(view.Y(-to), size + 10.0);
            cairo_rectangle(cr, -10, top, size + 20, bottom - top);
        }
        cairo_clip(cr);
        Outline(cr, loops, view);
        const glm::vec3 body = glm::vec3(toy.groups[g].color);
        Source(cr, glow ? Mix(body, glm::vec3(0.05f, 0.03f, 0.12f), 0.8f) : body * 0.93f);
        cairo_fill(cr);
        cairo_restore(cr);
    }

    // Printed features, tinting the band beneath them as the slab's vertex colours do.
    for (const auto& print : toy.prints) {
        const glm::vec2 span2 = print.boundsMax - print.boundsMin;
        const auto shape = Contours(print.shape, print.boundsMin, print.boundsMax, std::max(span2.x, span2.y) / 60.0f);
        // One band colour serves the whole print, taken at the middle of its bounds, even where
        // the print crosses into another band.
        const glm::vec3 under = glm::vec3(toy.groups[static_cast<size_t>(toy.GroupAt((print.boundsMin + print.boundsMax) / 2.0f))].color);
        cairo_save(cr);
        Outline(cr, loops, view);
        cairo_clip(cr);
        Outline(cr, shape, view);
        Source(cr, under * print.color * 0.93f);
        cairo_fill(cr);
        cairo_restore(cr);
    }

    // Rounded edge: light on the top-left rim, shade on the bottom-right one.
    cairo_save(cr);
    Outline(cr, loops, view);
    cairo_clip(cr);
    cairo_set_line_width(cr, 5.0);
    // With the clip on the slab, an outline moved down and right shows mainly along the top-left
    // edge. The opposite shift below shades the other side.
    Outline(cr, loops, view, 2.2, 2.2);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_stroke(cr);
    Outline(cr, loops, view, -2.2, -2.2);
    cairo_set_source_rgba(cr, 0.15, 0.05, 0.1, 0.28);
    cairo_stroke(cr);
    cairo_restore(cr);
    Outline(cr, loops, view);
    cairo_set_source_rgba(cr, 0.2, 0.1, 0.15, 0.35);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);

    // Bubbles: ring, glossy dome, highlight.
    const double rp = toy.radius * view.scale;
    if (glow) {
        // Neon: a soft halo of each bubble's light, a hot white-tinted core and a bright ring.
        for (const auto& b : toy.bubbles) {
            const glm::vec3 c = neon(b.group);
            const double x = view.X(b.position.x), y = view.Y(b.position.y);
            cairo_pattern_t* halo = cairo_pattern_create_radial(x, y, 0.5 * rp, x, y, 1.9 * rp);
            cairo_pattern_add_color_stop_rgba(halo, 0.0, c.r, c.g, c.b, 0.55);
            cairo_pattern_add_color_stop_rgba(halo, 1.0, c.r, c.g, c.b, 0.0);
            cairo_new_path(cr);
            cairo_arc(cr, x, y, 1.9 * rp, 0, 2 * kPi);
            cairo_set_source(cr, halo);
            cairo_fill(cr);
            cairo_pattern_destroy(halo);
        }
        for (const auto& b : toy.bubbles) {
            const glm::vec3 c = neon(b.group);
            const double x = view.X(b.position.x), y = view.Y(b.position.y);
            cairo_new_path(cr);
            cairo_arc(cr, x, y, rp * kRingRadius, 0, 2 * kPi);
            Source(cr, Mix(c, glm::vec3(1), 0.25f));
            cairo_set_line_width(cr, std::max(rp * kRingTube * 2.2, 1.0));
            cairo_stroke(cr);
            cairo_pattern_t* core = cairo_pattern_create_radial(x - 0.2 * rp, y - 0.25 * rp, 0.05 * rp, x, y, rp);
            const glm::vec3 hot = Mix(c, glm::vec3(1), 0.75f);
            cairo_pattern_add_color_stop_rgb(core, 0.0, hot.r, hot.g, hot.b);
            cairo_pattern_add_color_stop_rgb(core, 0.55, c.r, c.g, c.b);
            cairo_pattern_add_color_stop_rgb(core, 1.0, c.r * 0.75, c.g * 0.75, c.b * 0.75);
            cairo_new_path(cr);
            cairo_arc(cr, x, y, rp * 0.97, 0, 2 * kPi);
            cairo_set_source(cr, core);
            cairo_fill(cr);
            cairo_pattern_destroy(core);
        }
        // The rim glows in the colour of the top row.
        const glm::vec3 rim = neon(0);
        // Three strokes on the same line, each narrower and stronger than the last, build the
        // glow; only the thinnest is mixed with white.
        for (const auto& [w, a] : {std::pair{7.0, 0.18}, {4.0, 0.35}, {1.8, 0.9}}) {
            Outline(cr, loops, view);
            Source(cr, Mix(rim, glm::vec3(1), w < 2 ? 0.3f : 0.0f), a);
            cairo_set_line_width(cr, w);
            cairo_stroke(cr);
        }
    }
    for (const auto& b : toy.bubbles) {
        if (glow) break;
        const glm::vec3 c = toy.groups[static_cast<size_t>(b.group)].color;
        const double x = view.X(b.position.x), y = view.Y(b.position.y);
        cairo_new_path(cr);
        cairo_arc(cr, x + 0.12 * rp, y + 0.16 * rp, rp * 1.02, 0, 2 * kPi);
        cairo_set_source_rgba(cr, 0.1, 0.0, 0.05, 0.22);
        cairo_fill(cr);
        cairo_new_path(cr);
        cairo_arc(cr, x, y, rp * kRingRadius, 0, 2 * kPi);
        Source(cr, c * 0.8f);
        cairo_set_line_width(cr, std::max(rp * kRingTube * 2, 1.0));
        cairo_stroke(cr);
        cairo_new_path(cr);
        // Cairo's angles run clockwise on screen, so this arc goes from just above the left point
        // to just past the top, on the lit side.
        cairo_arc(cr, x, y, rp * kRingRadius, kPi * 1.05, kPi * 1.55);
        Source(cr, Mix(c, glm::vec3(1), 0.55f), 0.8);
        cairo_set_line_width(cr, std::max(rp * kRingTube, 0.7));
        cairo_stroke(cr);

        cairo_pattern_t* dome = cairo_pattern_create_radial(x - 0.35 * rp, y - 0.4 * rp, 0.05 * rp, x, y, rp);
        const glm::vec3 light = Mix(c, glm::vec3(1), 0.55f), dark = c * 0.72f;
        cairo_pattern_add_color_stop_rgb(dome, 0.0, light.r, light.g, light.b);
        cairo_pattern_add_color_stop_rgb(dome, 0.5, c.r, c.g, c.b);
        cairo_pattern_add_color_stop_rgb(dome, 1.0, dark.r, dark.g, dark.b);
        cairo_new_path(cr);
        cairo_arc(cr, x, y, rp, 0, 2 * kPi);
        cairo_set_source(cr, dome);
        cairo_fill(cr);
        cairo_pattern_destroy(dome);

        cairo_save(cr);
        cairo_translate(cr, x - 0.33 * rp, y - 0.42 * rp);
        cairo_rotate(cr, -0.6);
        cairo_scale(cr, 0.32 * rp, 0.18 * rp);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        // The path keeps its device coordinates through the restore, so the tilted ellipse is
        // still there to fill, while the bubble's scaling is gone before the next one is drawn.
        cairo_restore(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.65);
        cairo_fill(cr);
    }

    cairo_destroy(cr);
    // Finishes pending drawing before the surface is encoded; the surface may be released only
    // after that.
    cairo_surface_flush(surface);
    auto png = CairoPng(surface);
    cairo_surface_destroy(surface);
    return png;
}

}  // namespace tp::content
