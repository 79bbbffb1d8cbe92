/*
 * Draws vector pictures with cairo and turns them into PNG files. The shape functions append to
 * the context's current path and the paint functions then consume it, so a shape is always
 * followed by its paint, and a forgotten path would be painted together with the next shape.
 * Lettering goes through fonts that must be checked first, because a missing family is replaced
 * silently. The effects work the other way round: they take a finished surface, spread its alpha
 * into a mask and paint that under or around the art. Drawing errors stay in the cairo context and
 * come to light when Canvas::Write checks it.
 */
#include "content/pictures/Canvas.h"

#include "content/models/CairoPng.h"

#include <cairo-ft.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>

#include "content/Generator.h"
#include "engine/core/Log.h"

namespace tp::content::art {
namespace {

constexpr double kPi = std::numbers::pi;

// Cairo's y axis points down, so angles grow clockwise on screen: -90 is up and 90 is down.
double Rad(double degrees) { return degrees * kPi / 180.0; }

struct FontChoice {
    const char* family;           // the fontconfig family of Debian's font
    cairo_font_slant_t slant;
    cairo_font_weight_t weight;
    const char* expectFamily;     // what the resolved face must call itself
};

// The expected name is the shorter "Lobster" because it is searched for as a part of the resolved
// name. Any value other than Font::Lobster falls through to Comfortaa.
FontChoice ChoiceOf(Font font) {
    if (font == Font::Lobster) return {"Lobster Two", CAIRO_FONT_SLANT_ITALIC, CAIRO_FONT_WEIGHT_BOLD, "Lobster"};
    return {"Comfortaa", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD, "Comfortaa"};
}

// Cairo reports no error for a family that is not installed; it takes a substitute. FontsReady
// exists to notice that.
void SelectFont(cairo_t* cr, Font font, double size) {
    const FontChoice c = ChoiceOf(font);
    cairo_select_font_face(cr, c.family, c.slant, c.weight);
    cairo_set_font_size(cr, size);
}

// Paints the art's silhouette in the current source at every offset of a disc of `radius`.
void Dilate(cairo_t* cr, cairo_surface_t* art, double radius, double dx, double dy) {
    // With no growth a single stamp is enough, and the loop below would never advance with a step
    // of zero.
    if (radius <= 0) {
        cairo_mask_surface(cr, art, dx, dy);
        return;
    }
    // Three rings at a third, two thirds and the full radius. The small tolerance keeps rounding
    // in the repeated addition from dropping the outermost ring.
    for (double r = radius / 3; r <= radius + 1e-6; r += radius / 3) {
        // Stamps sit at most about 2.5 units apart along the ring, so its edge looks smooth: a
        // radius of 10 gives ceil(25.1) = 26 of them. Small rings still get 12.
        const int steps = std::max(12, static_cast<int>(std::ceil(2 * kPi * r / 2.5)));
        for (int i = 0; i < steps; ++i) {
            const double a = 2 * kPi * i / steps;
            cairo_mask_surface(cr, art, dx + r * std::cos(a), dy + r * std::sin(a));
        }
    }
}

// The art's solid parts as an opaque mask: faint glows and halos do not count as silhouette.
cairo_surface_t* Silhouette(cairo_surface_t* art) {
    // Pending drawing must reach the memory before the pixels are read directly.
    cairo_surface_flush(art);
    const int w = cairo_image_surface_get_width(art);
    const int h = cairo_image_surface_get_height(art);
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    cairo_surface_flush(mask);
    const unsigned char* src = cairo_image_surface_get_data(art);
    unsigned char* dst = cairo_image_surface_get_data(mask);
    const int srcStride = cairo_image_surface_get_stride(art);
    const int dstStride = cairo_image_surface_get_stride(mask);
    for (int y = 0; y < h; ++y) {
        // Assumes an ARGB32 surface: each pixel is a native-endian 32-bit word with alpha in the
        // top byte, so the shift below works on either byte order. Rows are stepped by stride,
        // which may be larger than the visible width.
        const auto* row = reinterpret_cast<const uint32_t*>(src + static_cast<ptrdiff_t>(y) * srcStride);
        for (int x = 0; x < w; ++x) {
            const double a = (row[x] >> 24) / 255.0;
            // Alpha up to 0.45 becomes 0, from 0.65 on it becomes 255, and a short ramp between
            // them keeps the edge smooth. An alpha byte of 140 is 0.549, which gives 0.495 on the
            // ramp and 126 in the mask.
            dst[static_cast<ptrdiff_t>(y) * dstStride + x] =
                static_cast<unsigned char>(std::lround(255 * std::clamp((a - 0.45) / 0.2, 0.0, 1.0)));
        }
    }
    // Tells cairo that the pixels were changed behind its back; without it a cached copy could be
    // used.
    cairo_surface_mark_dirty(mask);
    return mask;
}

// The silhouette grown by `radius`, as an A8 mask the size of the art.
cairo_surface_t* DilatedSilhouette(cairo_surface_t* art, double radius) {
    cairo_surface_t* sil = Silhouette(art);
    // The mask does not grow with the radius, so anything spread past the border is cut off. The
    // art needs a transparent margin at least as wide as the radius.
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_A8, cairo_image_surface_get_width(art),
                                                      cairo_image_surface_get_height(art));
    cairo_t* cr = cairo_create(out);
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    Dilate(cr, sil, radius, 0, 0);
    cairo_destroy(cr);
    cairo_surface_destroy(sil);
    cairo_surface_flush(out);
    // Ownership passes to the caller, who must destroy the surface.
    return out;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Colours

Color Mix(Color from, Color to, double t) {
    // Alpha is blended as well, and t is not clamped, so values outside 0 .. 1 overshoot the two
    // colours.
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

// White takes over the colour's own alpha, so mixing leaves the transparency as it was. A channel
// of 0.5 lightened by 0.38 becomes 0.69.
Color Lighter(Color c, double t) { return Mix(c, {1, 1, 1, c.a}, t); }
Color Darker(Color c, double t) { return Mix(c, {0, 0, 0, c.a}, t); }
Color WithAlpha(Color c, double a) { return {c.r, c.g, c.b, a}; }

Color Hsv(double hueDegrees, double saturation, double value) {
    // The double fmod brings any hue into 0 .. 360, negative ones too: -30 becomes 330, hence
    // sector 5.5 of the six.
    const double h = std::fmod(std::fmod(hueDegrees, 360.0) + 360.0, 360.0) / 60.0;
    const double c = value * saturation;
    // The strongest channel gets c, the middle one x, the weakest 0, and m then lifts all three so
    // the strongest equals `value`. Hue 30 at full saturation and value gives h = 0.5 and x = 0.5,
    // so the result is (1, 0.5, 0).
    const double x = c * (1 - std::abs(std::fmod(h, 2.0) - 1));
    const double m = value - c;
    double r = 0, g = 0, b = 0;
    if (h < 1) { r = c; g = x; }
    else if (h < 2) { r = x; g = c; }
    else if (h < 3) { g = c; b = x; }
    else if (h < 4) { g = x; b = c; }
    else if (h < 5) { r = x; b = c; }
    else { r = c; b = x; }
    return {r + m, g + m, b + m, 1};
}

// ---------------------------------------------------------------------------------------------
// Canvas

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
    // Set once for everything drawn on the canvas: round joins keep wide outlines from growing
    // spikes at sharp corners such as star tips.
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

std::vector<unsigned char> Canvas::Png() const { return CairoPng(surface_); }

namespace {

bool WritePng(cairo_t* cr, cairo_surface_t* surface, const std::filesystem::path& path) {
    // A cairo context keeps its first error and ignores later drawing, so this single test covers
    // everything drawn since the canvas was made.
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
        Log::Error("pictures: drawing ", path.string(), " failed: ", cairo_status_to_string(cairo_status(cr)));
        return false;
    }
    const std::vector<unsigned char> png = CairoPng(surface);
    // Empty data means the encoding failed; it must not reach the file.
    if (png.empty() || !WriteIfChanged(path, png)) {
        Log::Error("pictures: cannot write ", path.string());
        return false;
    }
    return true;
}

}  // namespace

bool Canvas::Write(const std::filesystem::path& path) const { return WritePng(cr_, surface_, path); }

bool Canvas::Write(const std::filesystem::path& path, int shownWidth, int shownHeight) const {
    assert(shownWidth > 0 && shownHeight > 0 && shownWidth <= width_ && shownHeight <= height_ &&
           "a picture is only ever shrunk to the size it appears at");
    // At equal size the pixels are written as they are, without resampling.
    if (shownWidth == width_ && shownHeight == height_) return Write(path);
    Canvas shown(shownWidth, shownHeight);
    cairo_t* cr = shown.Cr();
    cairo_scale(cr, static_cast<double>(shownWidth) / width_, static_cast<double>(shownHeight) / height_);
    // Must come after the scale, because cairo ties a source to the transformation in force when
    // it is set. The filter and extend mode below belong to this source, so they must follow it in
    // turn.
    cairo_set_source_surface(cr, surface_, 0, 0);
    // GOOD averages every source pixel a shown one covers when shrinking; PAD keeps the borders
    // from fading into the transparent outside.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    // The error sits in the context that drew the art; the one used for shrinking can look fine
    // even when the drawing failed.
    if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS) return WritePng(cr_, surface_, path);  // reports the drawing's failure
    return WritePng(cr, shown.Surface(), path);
}

// ---------------------------------------------------------------------------------------------
// Paths

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // The radius is capped at half the shorter side, so too large a value gives a pill shape and
    // not crossing arcs.
    const double r = std::min({radius, w / 2, h / 2});
    // Starts a separate piece of path, so the first arc is not joined by a line to whatever was
    // drawn before. The arcs then run clockwise from the top right, and cairo adds the straight
    // sides between them.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, Rad(-90), Rad(0));
    cairo_arc(cr, x + w - r, y + h - r, r, Rad(0), Rad(90));
    cairo_arc(cr, x + r, y + h - r, r, Rad(90), Rad(180));
    cairo_arc(cr, x + r, y + r, r, Rad(180), Rad(270));
    cairo_close_path(cr);
}

void Circle(cairo_t* cr, double cx, double cy, double radius) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, radius, 0, 2 * kPi);
    cairo_close_path(cr);
}

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    Circle(cr, 0, 0, 1);
    // The path survives the restore but the scaling does not, so a later stroke has the same width
    // all round. A zero radius would make the scale invalid and put the context into its error
    // state.
    cairo_restore(cr);
}

void Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turnDegrees) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Corners alternate between the outer and inner radius, 180 / points degrees apart: 36 for
        // a five-pointed star. The -90 puts the first tip straight up before the turn is added.
        const double a = Rad(turnDegrees - 90 + 180.0 * i / points);
        const double r = i % 2 == 0 ? outer : inner;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void Heart(cairo_t* cr, double cx, double cy, double size) {
    // `size` is the full width: the curves reach s to either side of the centre. For a size of 100
    // the tip lies 45 below the centre and the notch 25 above it.
    const double s = size / 2;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + 0.9 * s);
    cairo_curve_to(cr, cx - 0.2 * s, cy + 0.7 * s, cx - 1.0 * s, cy + 0.25 * s, cx - 1.0 * s, cy - 0.3 * s);
    cairo_curve_to(cr, cx - 1.0 * s, cy - 0.85 * s, cx - 0.25 * s, cy - 1.05 * s, cx, cy - 0.5 * s);
    cairo_curve_to(cr, cx + 0.25 * s, cy - 1.05 * s, cx + 1.0 * s, cy - 0.85 * s, cx + 1.0 * s, cy - 0.3 * s);
    cairo_curve_to(cr, cx + 1.0 * s, cy + 0.25 * s, cx + 0.2 * s, cy + 0.7 * s, cx, cy + 0.9 * s);
    cairo_close_path(cr);
}

void Polygon(cairo_t* cr, std::initializer_list<double> xy) {
    cairo_new_sub_path(cr);
    // Coordinates are taken in pairs, and a leftover odd number is ignored. The first line_to acts
    // as a move, since the new sub-path has no current point yet.
    for (auto it = xy.begin(); it + 1 < xy.end(); it += 2) cairo_line_to(cr, it[0], it[1]);
    cairo_close_path(cr);
}

// ---------------------------------------------------------------------------------------------
// Paint

void SetColor(cairo_t* cr, Color c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

namespace {

void InkThenFill(cairo_t* cr, Color base, double ink, bool candy) {
    if (ink > 0) {
        SetColor(cr, palette::kInk);
        // A stroke is centred on the path, so twice the ink is drawn and the fill then covers the
        // inner half, leaving `ink` visible outside the shape. With a translucent base that inner
        // half shows through.
        cairo_set_line_width(cr, 2 * ink);
        cairo_stroke_preserve(cr);
    }
    if (candy) {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        // The gradient spans the shape's own height, so its bounds must be read before the fill
        // consumes the path.
        cairo_path_extents(cr, &x1, &y1, &x2, &y2);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, y1, 0, y2);
        const Color top = Lighter(base, 0.38);
        const Color low = Darker(base, 0.16);
        cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, top.a);
        cairo_pattern_add_color_stop_rgba(g, 0.5, base.r, base.g, base.b, base.a);
        cairo_pattern_add_color_stop_rgba(g, 1, low.r, low.g, low.b, low.a);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    } else {
        SetColor(cr, base);
        cairo_fill(cr);
    }
}

}  // namespace

void Candy(cairo_t* cr, Color base, double ink) { InkThenFill(cr, base, ink, true); }
void Flat(cairo_t* cr, Color base, double ink) { InkThenFill(cr, base, ink, false); }

void FillOnly(cairo_t* cr, Color c) {
    SetColor(cr, c);
    cairo_fill(cr);
}

void StrokeOnly(cairo_t* cr, Color c, double width) {
    SetColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void Gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double turnDegrees, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, Rad(turnDegrees));
    // Gradient and circle are both built at unit size in the turned, stretched space, so the
    // highlight fades evenly towards the rim of the ellipse. A path still pending from before is
    // consumed by the fill below.
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(g, 0.6, 1, 1, 1, alpha * 0.75);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    cairo_set_source(cr, g);
    Circle(cr, 0, 0, 1);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

void Bubble(cairo_t* cr, double cx, double cy, double radius, Color base, double press) {
    // The ring the bubble stands in, a shade darker than the toy.
    Circle(cr, cx, cy, radius * 1.12);
    FillOnly(cr, Darker(base, 0.22));
    Circle(cr, cx, cy, radius * 1.02);
    FillOnly(cr, Lighter(base, 0.12));
    // `press` runs from 0, raised, to 1, pushed in. The bright spot slides from the upper left
    // through the centre to the lower right, which makes the same dome read as a hollow.
    const double off = -0.35 + 0.7 * press;
    cairo_pattern_t* g = cairo_pattern_create_radial(cx + off * radius, cy + off * radius, radius * 0.1, cx, cy, radius);
    // Light and dark ends move towards the base as the bubble goes in: the top tint drops from 0.5
    // to 0.05 and the shade from 0.28 to 0.05, so a pressed bubble looks flatter.
    const Color hi = Lighter(base, 0.5 - 0.45 * press);
    const Color mid = Mix(base, Darker(base, 0.18), press);
    const Color lo = Darker(base, 0.28 - 0.23 * press);
    cairo_pattern_add_color_stop_rgba(g, 0, hi.r, hi.g, hi.b, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.55, mid.r, mid.g, mid.b, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, lo.r, lo.g, lo.b, 1);
    Circle(cr, cx, cy, radius * 0.96);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Both highlights fade to nothing at 0.5, so the switch between them is not visible. At 0.25
    // the upper one has an alpha of 0.425, at 0.75 the lower one 0.175.
    if (press < 0.5) {
        Gloss(cr, cx - 0.36 * radius, cy - 0.4 * radius, radius * 0.34, radius * 0.2, -40, 0.85 * (1 - 2 * press));
    } else {
        Gloss(cr, cx + 0.35 * radius, cy + 0.42 * radius, radius * 0.32, radius * 0.14, -30, 0.35 * (2 * press - 1));
    }
}

void Face(cairo_t* cr, double cx, double cy, double size, bool cheeks) {
    // All the measures below are for a face of 100 units and scale with `size`.
    const double s = size / 100;
    for (const double side : {-1.0, 1.0}) {
        Ellipse(cr, cx + side * 20 * s, cy - 6 * s, 7 * s, 9 * s);
        FillOnly(cr, palette::kInk);
        // The glint is moved to the left in both eyes, not mirrored, so the light seems to come
        // from one side.
        Circle(cr, cx + side * 20 * s - 2.5 * s, cy - 9.5 * s, 2.6 * s);
        FillOnly(cr, palette::kWhite);
        if (cheeks) {
            Ellipse(cr, cx + side * 34 * s, cy + 8 * s, 9 * s, 5.5 * s);
            FillOnly(cr, WithAlpha(palette::kPink, 0.75));
        }
    }
    cairo_new_sub_path(cr);
    // With y pointing down, the arc from 20 to 160 degrees passes through the bottom, which makes
    // it a smile.
    cairo_arc(cr, cx, cy + 4 * s, 10 * s, Rad(20), Rad(160));
    StrokeOnly(cr, palette::kInk, 4.5 * s);
}

// ---------------------------------------------------------------------------------------------
// Lettering

bool FontsReady(std::string* problem) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
    cairo_t* cr = cairo_create(s);
    bool ok = true;
    for (const Font font : {Font::Lobster, Font::ComfortaaBold}) {
        SelectFont(cr, font, 20);
        cairo_scaled_font_t* scaled = cairo_get_scaled_font(cr);
        std::string family;
        // A font of another kind leaves `family` empty, so it fails the comparison below and is
        // reported as well.
        if (cairo_scaled_font_get_type(scaled) == CAIRO_FONT_TYPE_FT) {
            if (FT_Face face = cairo_ft_scaled_font_lock_face(scaled)) {
                // Copied while the face is locked, because the name belongs to FreeType's face.
                if (face->family_name) family = face->family_name;
                cairo_ft_scaled_font_unlock_face(scaled);
            }
        }
        if (family.find(ChoiceOf(font).expectFamily) == std::string::npos) {
            ok = false;
            // Appended, not assigned, so one run names every font that is wrong. A caller that
            // needs no details may pass null.
            if (problem) *problem += std::string(ChoiceOf(font).family) + " resolves to \"" + family + "\"; ";
        }
    }
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    return ok;
}

bool RequireFonts(std::string_view generator) {
    std::string problem;
    if (FontsReady(&problem)) return true;
    Log::Error(generator, ": the Lobster and Comfortaa fonts are not installed (", problem,
               "); install fonts-lobster and fonts-comfortaa");
    return false;
}

double Text(cairo_t* cr, std::string_view text, double cx, double cy, const TextStyle& style, double maxWidth) {
    // Cairo wants a zero-terminated string, which a string_view does not promise.
    const std::string str(text);
    cairo_save(cr);
    SelectFont(cr, style.font, style.size);
    cairo_text_extents_t ext{};
    cairo_text_extents(cr, str.c_str(), &ext);
    double size = style.size;
    // Text is shrunk to fit but never enlarged. A width of 925 against a limit of 740 turns size
    // 128 into 102.4; the extents are then measured again, as the centring below depends on them.
    if (maxWidth > 0 && ext.width > maxWidth) {
        size *= maxWidth / ext.width;
        cairo_set_font_size(cr, size);
        cairo_text_extents(cr, str.c_str(), &ext);
    }
    // Outline, halo and shadow offset shrink with the letters, by 0.8 in that example.
    const double k = size / style.size;
    // Centres the visible ink, not the advance width or the baseline, so a word with descenders
    // sits higher than one without.
    const double x = cx - ext.x_bearing - ext.width / 2;
    const double y = cy - ext.y_bearing - ext.height / 2;
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    auto path = [&](double dx, double dy) {
        // Each layer rebuilds the glyph path because painting consumes it. This also drops any
        // path the caller had pending, which the final restore does not bring back.
        cairo_new_path(cr);
        cairo_move_to(cr, x + dx, y + dy);
        cairo_text_path(cr, str.c_str());
    };
    // Layers go from back to front: shadow, halo, outline, letters. The shadow is widened by
    // outline and halo together so that it matches the full silhouette above it.
    if (style.shadowOffset > 0 && style.shadow.a > 0) {
        path(0, style.shadowOffset * k);
        SetColor(cr, style.shadow);
        cairo_set_line_width(cr, 2 * (style.outlineWidth + style.haloWidth) * k);
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
    }
    if (style.haloWidth > 0 && style.halo.a > 0) {
        path(0, 0);
        SetColor(cr, style.halo);
        cairo_set_line_width(cr, 2 * (style.outlineWidth + style.haloWidth) * k);
        cairo_stroke(cr);
    }
    if (style.outlineWidth > 0) {
        path(0, 0);
        SetColor(cr, style.outline);
        cairo_set_line_width(cr, 2 * style.outlineWidth * k);
        cairo_stroke(cr);
    }
    path(0, 0);
    if (style.gradient) {
        cairo_pattern_t* g = cairo_pattern_create_linear(0, cy - ext.height / 2, 0, cy + ext.height / 2);
        const Color top = Lighter(style.fill, 0.45);
        const Color low = Darker(style.fill, 0.1);
        cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, style.fill.a);
        cairo_pattern_add_color_stop_rgba(g, 0.55, style.fill.r, style.fill.g, style.fill.b, style.fill.a);
        cairo_pattern_add_color_stop_rgba(g, 1, low.r, low.g, low.b, style.fill.a);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    } else {
        SetColor(cr, style.fill);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // The width of the ink after any shrinking, without the outline or halo.
    return ext.width;
}

// ---------------------------------------------------------------------------------------------
// Effects

void DieCut(cairo_t* cr, cairo_surface_t* art, Color edge, double edgeWidth, double shadowAlpha) {
    cairo_surface_t* outline = DilatedSilhouette(art, edgeWidth);
    cairo_save(cr);
    if (shadowAlpha > 0) {
        // A soft shadow: the outline painted a few times, each a little lower and fainter.
        for (int i = 1; i <= 4; ++i) {
            // All four copies have the same alpha; the fade comes from fewer of them overlapping
            // towards the bottom. An edge width of 10 puts them 2.2 to 8.8 lower.
            cairo_set_source_rgba(cr, 0.12, 0.05, 0.1, shadowAlpha / 2.2);
            cairo_mask_surface(cr, outline, 0, edgeWidth * 0.22 * i);
        }
    }
    SetColor(cr, edge);
    cairo_mask_surface(cr, outline, 0, 0);
    // The art goes on last and hides the middle of the edge colour, so what remains visible is the
    // border around it.
    cairo_set_source_surface(cr, art, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(outline);
}

void Glow(cairo_t* cr, cairo_surface_t* art, Color glow, double radius) {
    cairo_save(cr);
    for (int i = 4; i >= 1; --i) {
        // The overlapping stamps are collected at full opacity in a group and then painted once
        // with a low alpha; painted directly, they would add up to blotches.
        cairo_push_group(cr);
        SetColor(cr, {glow.r, glow.g, glow.b, 1});
        Dilate(cr, art, radius * i / 4.0, 0, 0);
        cairo_pop_group_to_source(cr);
        // Four layers of decreasing radius overlap close to the art, so the glow is strongest
        // there: with glow.a at 1 they add up to 1 - 0.72^4, about 0.73, and the outermost ring
        // has 0.28. The art itself is not drawn here; the caller paints it on top.
        cairo_paint_with_alpha(cr, glow.a * 0.28);
    }
    cairo_restore(cr);
}

}  // namespace tp::content::art
