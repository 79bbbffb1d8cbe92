// The slime toy's pictures ("Slime/0..5": glitter, marble, galaxy, candy swirl, rainbow, frost),
// drawn pixel by pixel from smooth noise and then sprinkled with sparkles, and the round button
// that changes them.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <string>

#include "content/Generator.h"
#include "content/pictures/Canvas.h"

namespace tp::content::art {
namespace {

// Paint writes this many rows and columns whatever the canvas size, so a canvas passed to a
// picture function must be at least kSize on both sides.
constexpr int kSize = 512;
constexpr double kPi = std::numbers::pi;

// Smooth value noise over a lattice hashed from the seed; tiles every `period` cells.
double Lattice(int x, int y, uint32_t seed) {
    // The hash works in unsigned arithmetic, where overflow wraps by definition, so large or
    // negative cell numbers are fine.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return ((h ^ (h >> 16)) & 0xffffu) / 65535.0;
}

double Noise(double x, double y, uint32_t seed) {
    // floor rather than a plain cast keeps fx and fy in 0..1 for negative input too: -0.25 falls
    // in cell -1 with fx 0.75.
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    const double fx = x - ix, fy = y - iy;
    // The blend weights have zero slope at 0 and 1, so neighbouring cells join without a crease;
    // fx 0.25 gives 0.156 and 0.5 stays 0.5.
    const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const double a = Lattice(ix, iy, seed), b = Lattice(ix + 1, iy, seed);
    const double c = Lattice(ix, iy + 1, seed), d = Lattice(ix + 1, iy + 1, seed);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

double Fbm(double x, double y, uint32_t seed, int octaves = 5) {
    double sum = 0, amp = 0.5, total = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * Noise(x, y, seed + static_cast<uint32_t>(o) * 17u);
        total += amp;
        x *= 2.03;
        y *= 2.03;
        amp *= 0.5;
    }
    // Dividing by the summed weights (0.96875 for five octaves) brings the result back to 0..1,
    // whatever the octave count.
    return sum / total;
}

// Fills the canvas pixel by pixel with shade(u, v), u and v in 0..1 from the top left.
template <class Shade>
void Paint(Canvas& canvas, Shade&& shade) {
    cairo_surface_t* s = canvas.Surface();
    // Cairo needs a flush before its pixels are touched directly and a mark_dirty afterwards, or
    // it may work from stale contents.
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Sampling at pixel centres runs u from 0.5/512 to 511.5/512, so it never reaches 0 or
            // 1 exactly.
            const Color c = shade((x + 0.5) / kSize, (y + 0.5) / kSize);
            auto byte = [](double v) { return static_cast<uint32_t>(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5); };
            const uint32_t argb = 0xff000000u | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
            *reinterpret_cast<uint32_t*>(data + y * stride + x * 4) = argb;
        }
    cairo_surface_mark_dirty(s);
}

// Bands of three colours from a smooth ramp, t in 0..1.
Color Ramp(Color a, Color b, Color c, double t) {
    // Callers do overshoot: Glitter's t can run from about -0.1 to 1.2.
    t = std::clamp(t, 0.0, 1.0);
    // Each half of t is stretched to a full blend: 0.25 becomes Mix(a, b, 0.5) and 0.75 becomes
    // Mix(b, c, 0.5).
    return t < 0.5 ? Mix(a, b, t * 2) : Mix(b, c, t * 2 - 1);
}

void Sparkles(cairo_t* cr, uint32_t seed, int count, Color a, Color b, double size) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> at(0, kSize), unit(0, 1);
    for (int i = 0; i < count; ++i) {
        const double x = at(random), y = at(random), k = 0.4 + 0.6 * unit(random);
        const Color c = unit(random) < 0.5 ? a : b;
        if (unit(random) < 0.25) {
            // A star takes one more random number than a dot, so changing the 0.25 share or this
            // call moves the sparkles that follow.
            Star(cr, x, y, size * 1.8 * k, size * 0.45 * k, 4, 45 * unit(random));
        } else {
            Circle(cr, x, y, size * 0.45 * k);
        }
        FillOnly(cr, WithAlpha(c, 0.65 + 0.35 * unit(random)));
    }
}

// The arms and twigs gather in one path that is stroked once, so the 0.9 alpha does not build up
// where lines cross. No new path is started here, so the current path must be empty on entry.
void Snowflake(cairo_t* cr, double cx, double cy, double r, double turn) {
    for (int arm = 0; arm < 6; ++arm) {
        const double a = turn + arm * kPi / 3;
        const double ex = cx + r * std::cos(a), ey = cy + r * std::sin(a);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, ex, ey);
        for (const double t : {0.5, 0.75}) {
            const double bx = cx + r * t * std::cos(a), by = cy + r * t * std::sin(a);
            for (const double side : {-1.0, 1.0}) {
                cairo_move_to(cr, bx, by);
                cairo_line_to(cr, bx + 0.28 * r * std::cos(a + side * 0.8), by + 0.28 * r * std::sin(a + side * 0.8));
            }
        }
    }
    StrokeOnly(cr, WithAlpha(palette::kWhite, 0.9), std::max(2.0, r * 0.12));
}

void Glitter(Canvas& canvas) {
    Paint(canvas, [](double u, double v) {
        const double n = Fbm(u * 4, v * 4, 11);
        return Ramp(Rgb(255, 92, 170), Rgb(236, 64, 200), Rgb(160, 70, 230), 0.35 * (u + v) + 0.6 * (n - 0.5) + 0.2);
    });
    // Sparkles must follow Paint, which overwrites the whole picture with opaque pixels.
    Sparkles(canvas.Cr(), 5, 900, palette::kWhite, Rgb(255, 220, 120), 7);
}

void Marble(Canvas& canvas) {
    Paint(canvas, [](double u, double v) {
        const double warp = Fbm(u * 3, v * 3, 23) * 9;
        const double vein = 0.5 + 0.5 * std::sin((u * 2.2 + v * 1.4) * 2 * kPi + warp);
        // The sixth power thins the sine wave into narrow veins: 0.9 becomes 0.53 but 0.5 only
        // 0.016.
        const double sharp = std::pow(vein, 6);
        return Mix(Mix(Rgb(120, 230, 220), Rgb(250, 252, 255), 0.35 + 0.4 * Fbm(u * 6, v * 6, 29)), Rgb(20, 130, 150),
                   sharp * 0.85);
    });
}

void Galaxy(Canvas& canvas) {
    Paint(canvas, [](double u, double v) {
        // One noise field shifts the x coordinate of another, which bends the clouds into wisps.
        const double cloud = Fbm(u * 3 + Fbm(u * 2, v * 2, 41) * 2, v * 3, 43);
        const double dust = std::pow(Fbm(u * 5, v * 5, 47), 2.2);
        const Color deep = Mix(Rgb(12, 14, 48), Rgb(60, 20, 110), cloud);
        return Mix(deep, Rgb(255, 90, 190), dust * 0.9);
    });
    Sparkles(canvas.Cr(), 9, 420, palette::kWhite, Rgb(170, 220, 255), 5);
}

void CandySwirl(Canvas& canvas) {
    Paint(canvas, [](double u, double v) {
        const double x = u - 0.5, y = v - 0.5;
        const double r = std::sqrt(x * x + y * y), a = std::atan2(y, x);
        // fmod keeps the sign of its input, so 8 is added to outweigh the angle term, which can
        // reach -2. The factor 4 must stay whole, or a seam shows where atan2 jumps from pi to
        // -pi.
        const double t = std::fmod(a / (2 * kPi) * 4 + r * 7 + 8, 1.0);
        const double soft = 0.5 + 0.5 * std::cos(t * 2 * kPi);
        const Color stripe = t < 0.5 ? Rgb(229, 40, 60) : Rgb(255, 150, 190);
        return Mix(stripe, palette::kWhite, std::pow(soft, 3) * 0.95);
    });
    Sparkles(canvas.Cr(), 13, 160, palette::kWhite, palette::kWhite, 4);
}

void Rainbow(Canvas& canvas) {
    Paint(canvas, [](double u, double v) {
        // The terms are non-negative and sum to at most 2.3, so the hue wraps into 0..360 without
        // a sign check.
        const double h = std::fmod((u * 0.6 + v * 0.9 + Fbm(u * 3, v * 3, 53) * 0.8) * 360, 360);
        return Mix(Hsv(h, 0.62, 1.0), palette::kWhite, 0.12);
    });
    Sparkles(canvas.Cr(), 17, 300, palette::kWhite, Rgb(255, 240, 180), 5);
}

void Frost(Canvas& canvas) {
    Paint(canvas, [](double u, double v) {
        const double n = Fbm(u * 5, v * 5, 61);
        return Ramp(Rgb(230, 246, 255), Rgb(140, 205, 250), Rgb(60, 140, 230), 0.3 + 0.5 * v + 0.5 * (n - 0.5));
    });
    std::mt19937 random(67);
    std::uniform_real_distribution<double> at(30, kSize - 30), unit(0, 1);
    // A flake looks the same after a turn of pi/3, about 1.05, so a turn of 0..1 radian covers
    // nearly every distinct orientation.
    for (int i = 0; i < 26; ++i) Snowflake(canvas.Cr(), at(random), at(random), 14 + 26 * unit(random), unit(random));
    Sparkles(canvas.Cr(), 71, 260, palette::kWhite, palette::kWhite, 4);
}

// The picture button: a round green button holding three swirls of slime colour.
bool WriteButton(const Context& ctx) {
    Canvas canvas(200, 200);
    cairo_t* cr = canvas.Cr();
    Circle(cr, 100, 100, 88);
    Candy(cr, Rgb(67, 160, 71), 7);
    const Color blobs[] = {Rgb(255, 92, 170), Rgb(120, 230, 220), Rgb(255, 204, 0)};
    for (int i = 0; i < 3; ++i) {
        // The angles are -90, 30 and 150 degrees; y points down, so the first blob sits at the
        // top.
        const double a = -kPi / 2 + i * 2 * kPi / 3;
        Circle(cr, 100 + 30 * std::cos(a), 102 + 30 * std::sin(a), 30);
        Candy(cr, blobs[i], 4);
    }
    Gloss(cr, 70, 52, 34, 12, -30, 0.6);
    return canvas.Write(ctx.out / "Slime" / "Button.png");
}

bool WriteSlimePictures(const Context& ctx) {
    // The position in this array is the file number: Glitter becomes 0.png and Frost 5.png.
    void (*const pictures[])(Canvas&) = {Glitter, Marble, Galaxy, CandySwirl, Rainbow, Frost};
    bool ok = true;
    int index = 0;
    for (auto draw : pictures) {
        Canvas canvas(kSize, kSize);
        draw(canvas);
        // Write stands before && so that an earlier failure does not skip the remaining pictures.
        ok = canvas.Write(ctx.out / "Slime" / (std::to_string(index++) + ".png")) && ok;
    }
    return WriteButton(ctx) && ok;
}

const Register reg{"slime-pictures", WriteSlimePictures};

}  // namespace
}  // namespace tp::content::art
