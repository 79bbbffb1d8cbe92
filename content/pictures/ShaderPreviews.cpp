// The shader buttons' pictures "ShaderPreviews/0" .. "ShaderPreviews/19": one silicone bubble
// wearing the pattern of each projection material, so the player sees what a shader does before
// paying for it. The patterns follow the projection looks of the renderer, evaluated on the
// bubble's dome in object space at the material's own scale and colours.
#include <algorithm>
#include <cmath>
#include <string>

#include <glm/glm.hpp>

#include "content/Generator.h"
#include "content/materials/ProjectionMaterials.h"
#include "content/pictures/Canvas.h"

namespace tp::content {
namespace {

using glm::vec2;
using glm::vec3;

constexpr int kSize = 128;
constexpr float kTau = 6.28318530718f;
// Applied on both sides of an edge, so a blend is 0.06 wide in total.
constexpr float kEdgeWidth = 0.03f;  // the blend of a pattern's edges, in pattern units

// Taking the floor keeps the result at or above 0 for negative input too: -0.25 gives 0.75. The
// patterns need this, as the dome's coordinates run through zero.
float Fract(float x) { return x - std::floor(x); }
vec3 Fract(vec3 x) { return x - glm::floor(x); }
float Smooth(float a, float b, float x) {
    const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}
float Edge(float edge, float x) { return Smooth(edge - kEdgeWidth, edge + kEdgeWidth, x); }
float Step(float edge, float x) { return x < edge ? 0.0f : 1.0f; }
// Unlike std::fmod, the result takes the sign of y: Mod(-1, 6) is 5.
float Mod(float x, float y) { return x - y * std::floor(x / y); }

// Turns a position into a repeatable pseudo-random value from 0 to 1. It holds no state, so all
// pixels of a cell get the same value and a rerun draws the same picture.
float Hash(vec3 p) {
    p = Fract(p * 0.3183099f + vec3(0.71f, 0.113f, 0.419f));
    p *= 17.0f;
    return Fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}
float Hash(vec2 p) { return Hash(vec3(p, 0.0f)); }
// Two different third coordinates give x and y separate values for the same cell.
vec2 Hash2(vec2 p) { return {Hash(vec3(p, 1.7f)), Hash(vec3(p, 8.3f))}; }

// Blends the hashes of the eight surrounding lattice corners. The curve applied to f has zero
// slope at whole numbers, so no creases show where cells meet.
float Noise(vec3 x) {
    const vec3 i = glm::floor(x);
    vec3 f = Fract(x);
    f = f * f * (3.0f - 2.0f * f);
    auto h = [&](float a, float b, float c) { return Hash(i + vec3(a, b, c)); };
    return glm::mix(glm::mix(glm::mix(h(0, 0, 0), h(1, 0, 0), f.x), glm::mix(h(0, 1, 0), h(1, 1, 0), f.x), f.y),
                    glm::mix(glm::mix(h(0, 0, 1), h(1, 0, 1), f.x), glm::mix(h(0, 1, 1), h(1, 1, 1), f.x), f.y), f.z);
}

// Sums four layers of noise, each about twice as fine and half as strong. The weights add up to
// 0.9375, so the result never reaches 1, which matters when choosing the thresholds in Pattern.
// The offset keeps the layers' lattices from lining up.
float Fbm(vec3 p) {
    float sum = 0.0f, amplitude = 0.5f;
    for (int i = 0; i < 4; ++i) {
        sum += amplitude * Noise(p);
        p = p * 2.03f + vec3(1.7f, 9.2f, 3.1f);
        amplitude *= 0.5f;
    }
    return sum;
}

vec3 Hsv(float h, float s, float v) {
    vec3 k;
    for (int i = 0; i < 3; ++i) {
        const float offset = i == 0 ? 0.0f : i == 1 ? 4.0f : 2.0f;
        // Each channel is a clipped triangle wave over the hue. For h = 1/3, h * 6 is 2: red gives
        // |2 - 3| - 1 = 0, green wraps to 0 and clips to 1, blue gives |4 - 3| - 1 = 0, which is
        // green.
        k[i] = std::clamp(std::abs(Mod(h * 6.0f + offset, 6.0f) - 3.0f) - 1.0f, 0.0f, 1.0f);
    }
    return v * glm::mix(vec3(1.0f), k, s);
}

vec2 Turn(vec2 f, float a) { return {std::cos(a) * f.x - std::sin(a) * f.y, std::sin(a) * f.x + std::cos(a) * f.y}; }

// Signed distance to a five-pointed star with a tip at (0, r), negative inside; rf sets how deep
// the notches are. Mirroring in x and across k1 and k2 folds the plane until a single edge is left
// to measure.
float StarDistance(vec2 p, float r, float rf) {
    const vec2 k1(0.809016994375f, -0.587785252292f), k2(-0.809016994375f, -0.587785252292f);
    p.x = std::abs(p.x);
    p -= 2.0f * std::max(glm::dot(k1, p), 0.0f) * k1;
    p -= 2.0f * std::max(glm::dot(k2, p), 0.0f) * k2;
    p.x = std::abs(p.x);
    p.y -= r;
    const vec2 ba = rf * vec2(-k1.y, k1.x) - vec2(0.0f, 1.0f);
    const float h = std::clamp(glm::dot(p, ba) / glm::dot(ba, ba), 0.0f, r);
    // Tells which side of that edge the point is on: straight below the tip it is negative, hence
    // inside.
    const float side = p.y * ba.x - p.x * ba.y;
    return glm::length(p - ba * h) * (side < 0 ? -1.0f : 1.0f);
}

// Distance to the nearest of the scattered points, one per cell. Neighbouring cells are searched
// too, since the nearest point may lie across a border. The start value 8 is larger than any
// distance to the point in the own cell.
float CellDistance(vec2 p) {
    const vec2 cell = glm::floor(p);
    float best = 8.0f;
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x) {
            const vec2 c = cell + vec2(x, y);
            best = std::min(best, glm::length(p - (c + 0.15f + 0.7f * Hash2(c))));
        }
    return best;
}

// A look with its colours already settled; index picks the case in Pattern.
struct Look {
    int index = 0;
    vec3 c1{1.0f}, c2{1.0f}, c3{1.0f};
};

// The colour of the pattern at p (object space times the scale); n the normal, v towards the eye.
vec3 Pattern(const Look& look, vec3 p, vec3 n, vec3 v, float& glow) {
    // Cleared first, so the cases that do not set it are fully lit.
    glow = 0.0f;
    const vec3 c1 = look.c1, c2 = look.c2, c3 = look.c3;
    // The index is a position in kProjectionLooks, so the cases must stay in that table's order;
    // moving an entry there without its case pairs a look with another's pattern.
    switch (look.index) {
        case 0: return Hsv(Fract(p.y * 0.5f + p.x * 0.12f), 0.8f, 1.0f) * c1;
        case 1: {
            const float t = Fract((p.x + p.y) * 0.5f);
            // The second edge blends back to c1 from 0.94 to 1.0, ending just where t wraps, so
            // both sides of the stripe are soft.
            return glm::mix(c1, c2, Edge(0.5f, t) * (1.0f - Edge(0.97f, t)));
        }
        case 2: {
            vec2 g(p.x, p.y);
            // Shifts each second row by half a cell; Mod gives 0 or 1 for negative rows as well.
            g.x += 0.5f * Mod(std::floor(g.y), 2.0f);
            return glm::mix(c2, c1, Edge(0.3f, glm::length(glm::fract(g) - 0.5f)));
        }
        case 3: {
            // The value peaks where the sine crosses zero, and the power thins the peak to a line:
            // a sine of 0.1 leaves about 0.48, one of 0.5 less than 0.01. The noise bends the
            // lines.
            const float vein = std::pow(1.0f - std::abs(std::sin(p.x * 3.0f + p.y + Fbm(p * 2.0f) * 6.0f)), 7.0f);
            return glm::mix(glm::mix(c1, c3, Fbm(p * 1.3f + 4.0f) * 0.6f), c2, vein);
        }
        case 4: {
            vec3 c = glm::mix(c1, c2, Smooth(0.35f, 0.8f, Fbm(p * 1.5f)));
            c = glm::mix(c, c3, Smooth(0.5f, 0.85f, Fbm(p * 3.0f + 7.0f)) * 0.7f);
            const vec3 q = p * 10.0f;
            // Roughly one cell in twenty passes the 0.95 threshold and gets a dot that fades out
            // from its middle.
            const float star = Step(0.95f, Hash(glm::floor(q))) *
                               (1.0f - Smooth(0.0f, 0.3f, glm::length(glm::fract(vec2(q.x, q.y)) - 0.5f)));
            glow = 0.4f + 0.6f * star;
            return c + vec3(star);
        }
        case 5: {
            const float bx = 1.0f - Edge(0.22f, std::abs(Fract(p.x * 0.5f) - 0.5f));
            const float by = 1.0f - Edge(0.22f, std::abs(Fract(p.y * 0.5f) - 0.5f));
            const float lx = 1.0f - Edge(0.04f, std::abs(Fract(p.x * 2.0f) - 0.5f));
            const float ly = 1.0f - Edge(0.04f, std::abs(Fract(p.y * 2.0f) - 0.5f));
            // Where the two bands cross, c2 builds up to 0.55 + 0.45 * 0.55, about 0.8, so
            // crossings look denser than single bands.
            vec3 c = glm::mix(glm::mix(c1, c2, bx * 0.55f), c2, by * 0.55f);
            return glm::mix(c, c3, std::max(lx * (1.0f - bx), ly * (1.0f - by)) * 0.85f);
        }
        case 6: {
            // 0 where the surface faces the eye, 1 at the rim, so the hue shifts with the viewing
            // angle.
            const float f = 1.0f - std::abs(glm::dot(n, v));
            const float h = Fract(f * 1.3f + p.y * 0.2f + p.x * 0.1f + Fbm(p * 2.0f) * 0.35f);
            glow = 0.2f;
            return glm::mix(c1, Hsv(h, 0.5f, 1.0f), 0.8f) * glm::mix(c2, c3, f);
        }
        case 7: {
            // The sum is 1 where just one axis is in its upper half, giving c1, and 0 or 2
            // otherwise, giving c2: a checkerboard of unit squares.
            const float a = Edge(0.5f, Fract(p.x * 0.5f)) + Edge(0.5f, Fract(p.y * 0.5f));
            return glm::mix(c1, c2, std::abs(a - 1.0f));
        }
        case 8: {
            const float t = Fract(p.y + std::sin(p.x * 2.0f) * 0.3f);
            return glm::mix(glm::mix(c1, c2, Smooth(0.2f, 0.8f, t)), c3, 1.0f - Edge(0.06f, std::abs(t - 0.9f)));
        }
        case 9: {
            const vec2 cell = glm::floor(vec2(p.x, p.y));
            // Each cell turns its star by its own angle. With a radius of 0.32 around the cell's
            // centre, the star stays inside the cell at any angle.
            const vec2 f = Turn(glm::fract(vec2(p.x, p.y)) - 0.5f, -Hash(cell) * kTau);
            const float d = StarDistance(f, 0.32f, 0.45f);
            const vec3 star = Hash(cell + 3.1f) > 0.5f ? c2 : c3;
            glow = (1.0f - Edge(0.0f, d)) * 0.35f;
            return glm::mix(star, c1, Edge(0.0f, d));
        }
        case 10: {
            const float t = Fract((p.x + p.y) * 0.5f);
            return glm::mix(glm::mix(c1, c2, Edge(0.4f, t)), c3, Edge(0.72f, t) * (1.0f - Edge(0.8f, t)));
        }
        case 11: {
            const vec2 cell = glm::floor(vec2(p.x, p.y));
            const vec2 f = glm::fract(vec2(p.x, p.y)) - 0.5f + (Hash2(cell) - 0.5f) * 0.25f;
            const float r = glm::length(f);
            // Folds the angle into one sector of 60 degrees centred on zero, so the arm and twigs
            // below are worked out once and appear six times.
            const float a = Mod(std::atan2(f.y, f.x) + Hash(cell) * kTau, kTau / 6.0f) - kTau / 12.0f;
            const vec2 q = vec2(std::cos(a), std::sin(a)) * r;
            const float arm = std::abs(q.y) - 0.02f;
            // Side twigs leave the arm 0.18 from the centre; the absolute value of q.y mirrors
            // them to both sides.
            const float twig = std::abs(std::abs(q.y) - (q.x - 0.18f) * 0.9f) - 0.015f;
            float flake = std::max(1.0f - Edge(0.0f, arm), (1.0f - Edge(0.0f, twig)) * Step(0.18f, q.x)) *
                          (1.0f - Edge(0.3f, r));
            flake = std::max(flake, 1.0f - Edge(0.05f, r));
            const vec3 sky = glm::mix(c1, c3, std::clamp(p.y * 0.1f + 0.5f, 0.0f, 1.0f) * 0.5f);
            return glm::mix(sky, c2, flake);
        }
        case 12: {
            const vec3 cell = glm::floor(p);
            const float h = Hash(cell);
            // Each cell gets its own random facet direction and flashes where the reflected view
            // lines up with it; Step leaves cells with a hash below 0.4 without a flash.
            const vec3 facet =
                glm::normalize(vec3(Hash(cell + 1.3f), Hash(cell + 2.9f), Hash(cell + 4.1f)) - 0.5f);
            const float sparkle = std::pow(std::max(glm::dot(glm::reflect(-v, n), facet), 0.0f), 24.0f) * Step(0.4f, h);
            glow = sparkle * 0.6f;
            return glm::mix(c1, c2, h * 0.6f) + c3 * sparkle;
        }
        case 13: {
            // The angle divided by kTau jumps by one whole turn at the negative x axis, which
            // Fract removes, so no seam shows there.
            const float h = Fract(std::atan2(p.y, p.x) / kTau + glm::length(vec2(p.x, p.y)) * 0.6f + Fbm(p * 1.5f) * 0.45f);
            return Hsv(h, 0.7f, 1.0f) * c1;
        }
        case 14: return glm::mix(c1, c2, Edge(0.15f, std::sin(p.x * 3.0f + p.y * 0.8f + Fbm(p * 1.2f) * 4.0f)));
        case 15: {
            const float d = CellDistance(vec2(p.x, p.y) * 1.5f) + 0.08f * (Noise(p * 6.0f) - 0.5f);
            const vec3 c = glm::mix(c1, c2, 1.0f - Edge(0.28f, d));
            // The second colour fills the spots near the points, and c3 forms a ring around them
            // between about 0.26 and 0.38.
            return glm::mix(c, c3, (1.0f - Edge(0.38f, d)) * Edge(0.26f, d));
        }
        case 16: {
            const vec3 c = glm::mix(c1, c2, Edge(0.5f, Fbm(p)));
            return glm::mix(c, c3, Edge(0.55f, Fbm(p * 1.7f + 5.0f)));
        }
        case 17: {
            const vec2 q(p.x, p.y), s(1.0f, 1.7320508f);
            auto mod2 = [](vec2 a, vec2 m) { return vec2(Mod(a.x, m.x), Mod(a.y, m.y)); };
            // Hexagon centres form two rectangular grids offset by half a step. Each candidate is
            // the offset from its grid's nearest centre, and the shorter one names the cell.
            const vec2 a = mod2(q, s) - s * 0.5f;
            const vec2 b = mod2(q - s * 0.5f, s) - s * 0.5f;
            const vec2 g = glm::dot(a, a) < glm::dot(b, b) ? a : b;
            const vec2 id = q - g;
            const vec2 ag = glm::abs(g);
            // Distance to the cell's border: 0.5 at the centre, 0 on the edge.
            const float edge = 0.5f - std::max(glm::dot(ag, glm::normalize(s)), ag.x);
            const vec3 cellColor = glm::mix(c1, c3, Hash(glm::floor(id * 2.0f)) * 0.5f);
            return glm::mix(c2, cellColor, Edge(0.05f, edge));
        }
        case 18: {
            const float r = glm::length(vec2(p.x, p.y));
            const vec3 c = glm::mix(c1, c2, std::sin(r * kTau) * 0.5f + 0.5f);
            return glm::mix(c, c3, (1.0f - Edge(0.06f, std::abs(Fract(r) - 0.5f))) * 0.6f);
        }
        case 19: {
            const float y = p.y + Fbm(vec3(p.x * 0.8f, 0.0f, 0.0f)) * 1.6f;
            const float t = Fract(y * 0.5f) - 0.5f;
            // Fades to exp(-7.5), below 0.001, at t = -0.5 and 0.5, so the wrap of Fract leaves no
            // visible line.
            const float band = std::exp(-t * t * 30.0f);
            const vec3 curtain = glm::mix(c2, c3, Noise(vec3(p.x * 0.7f, p.y * 0.2f, 3.0f)));
            glow = band * 0.6f;
            return glm::mix(c1, curtain, band);
        }
        case 20: {
            const float heat = Fbm(p * 1.5f + Fbm(p * 0.8f) * 1.5f);
            const vec3 c = glm::mix(glm::mix(c1, c2, Smooth(0.42f, 0.58f, heat)), c3, Smooth(0.62f, 0.78f, heat));
            glow = Smooth(0.45f, 0.7f, heat) * 0.8f;
            return c;
        }
        case 21: {
            const vec2 cell = glm::floor(vec2(p.x, p.y));
            // The centre moves by up to 0.2 on each axis before the turn, which still leaves the
            // small rectangle room within its cell.
            const vec2 f = Turn(glm::fract(vec2(p.x, p.y)) - 0.5f - (Hash2(cell) - 0.5f) * 0.4f,
                                -Hash(cell + 5.0f) * kTau);
            const float piece = (1.0f - Edge(0.16f, std::abs(f.x))) * (1.0f - Edge(0.06f, std::abs(f.y)));
            const float k = Hash(cell + 9.0f);
            const vec3 paper = k < 0.33f ? c2 : (k < 0.66f ? c3 : Hsv(Hash(cell + 2.0f), 0.75f, 1.0f));
            return glm::mix(c1, paper, piece);
        }
        case 22: {
            // The inner term is the distance to the nearest whole number, so the line is brightest
            // there and has dropped to about a quarter 0.1 away.
            const float lineX = std::exp(-(0.5f - std::abs(Fract(p.x) - 0.5f)) * 14.0f);
            const float lineY = std::exp(-(0.5f - std::abs(Fract(p.y) - 0.5f)) * 14.0f);
            glow = std::clamp(std::max(lineX, lineY), 0.0f, 1.0f);
            return c1 + c2 * lineY + c3 * lineX;
        }
        default: {
            // Splits the turn into twelve sectors, each half c1 and half c2. The angle's jump
            // amounts to twelve whole sectors, so it does not show.
            const float a = std::atan2(p.y, p.x);
            const float core = std::exp(-glm::length(vec2(p.x, p.y)) * 2.5f);
            glow = core * 0.5f;
            return glm::mix(glm::mix(c1, c2, Edge(0.5f, Fract(a / kTau * 12.0f))), c3, core);
        }
    }
}

vec3 ToVec3(const Rgba& c) { return {c[0], c[1], c[2]}; }

// A dome seen from the front, lit from the top left like the toys, with a soft highlight.
bool WritePreview(const Context& ctx, size_t index) {
    const ProjectionMaterial& m = kProjectionMaterials[index];
    // An unknown look name gives a negative index; the preview then fails without writing a file.
    const int lookIndex = ProjectionLookIndex(std::string(kProjectionPrefix) + std::string(m.look));
    if (lookIndex < 0) return false;
    const ProjectionLook& defaults = kProjectionLooks[static_cast<size_t>(lookIndex)];
    // A colour set on the material wins over the look's default, each of the three on its own;
    // likewise a scale of 0 or less means the look's scale.
    const Look look{lookIndex, ToVec3(m.color.value_or(defaults.color)), ToVec3(m.color2.value_or(defaults.color2)),
                    ToVec3(m.color3.value_or(defaults.color3))};
    const float scale = m.scale > 0.0f ? m.scale : defaults.scale;
    // A bubble of the toys is about a unit across, so the preview shows the pattern's own grain.
    const float radius = 1.1f;

    art::Canvas canvas(kSize, kSize);
    cairo_surface_t* surface = canvas.Surface();
    // Cairo must finish pending drawing before the pixels are touched directly, and be told of the
    // change afterwards, before it draws the ring.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // The dome's radius is 58 pixels; the margin of 6 leaves room for the ring, whose outer edge
    // reaches 60.
    const float centre = kSize * 0.5f, outer = kSize * 0.5f - 6.0f;
    const vec3 light = glm::normalize(vec3(-0.45f, 0.6f, 0.66f));
    const vec3 eye(0.0f, 0.0f, 1.0f);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Samples at pixel centres and flips y so that up is positive, as the light direction
            // expects.
            const vec2 d((x + 0.5f - centre) / outer, (centre - y - 0.5f) / outer);
            const float r2 = glm::dot(d, d);
            // Pixels outside the dome stay untouched, and the square root below never gets a
            // negative value.
            if (r2 >= 1.0f) continue;
            const vec3 n(d.x, d.y, std::sqrt(1.0f - r2));
            float glow = 0.0f;
            const vec3 base = Pattern(look, n * radius * scale, n, eye, glow);
            const float diffuse = std::max(glm::dot(n, light), 0.0f);
            const float specular = std::pow(std::max(glm::dot(glm::reflect(-light, n), eye), 0.0f), 28.0f);
            const vec3 lit = base * (0.42f + 0.68f * diffuse);
            // Glow moves the colour from lit towards unlit, then the highlight is added. The clamp
            // is needed because light and some patterns go above 1, which would spill into the
            // neighbouring channel when packed.
            const vec3 c = glm::clamp(glm::mix(lit, base, glow) + vec3(specular * 0.55f), 0.0f, 1.0f);
            const float alpha = std::clamp((1.0f - std::sqrt(r2)) * outer, 0.0f, 1.0f);  // a one-pixel rim
            uint32_t* px = reinterpret_cast<uint32_t*>(data + y * stride) + x;
            // Cairo's ARGB32 pixels hold colours already multiplied by alpha: a full channel at
            // alpha 0.5 is stored as 128.
            auto channel = [&](float v) { return static_cast<uint32_t>(std::lround(v * alpha * 255.0f)); };
            *px = (channel(1.0f) << 24) | (channel(c.r) << 16) | (channel(c.g) << 8) | channel(c.b);
        }
    cairo_surface_mark_dirty(surface);
    cairo_t* cr = canvas.Cr();
    cairo_arc(cr, centre, centre, outer, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, art::palette::kInk.r, art::palette::kInk.g, art::palette::kInk.b, 0.85);
    cairo_set_line_width(cr, 4.0);
    cairo_stroke(cr);
    return canvas.Write(ctx.out / "ShaderPreviews" / (std::to_string(index) + ".png"));
}

bool WriteShaderPreviews(const Context& ctx) {
    bool ok = true;
    // The call stands before ok, so the remaining previews are still written after one fails. The
    // file number is the material's position, not the look's.
    for (size_t i = 0; i < kProjectionMaterials.size(); ++i) ok = WritePreview(ctx, i) && ok;
    return ok;
}

const Register reg{"shader-previews", WriteShaderPreviews};

}  // namespace
}  // namespace tp::content
