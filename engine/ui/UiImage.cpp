/*
 * Turns one image into triangles appended to the draw list. The local rect and the sprite's part
 * of the texture are packed into a frame, whose helpers pair each position with its uv and project
 * it to the screen. A filled image then emits a cropped quad or a radial fan, a sliced one with
 * borders up to nine patches, and the rest a single quad. An empty rect or a zero fill appends
 * nothing.
 */
#include "engine/ui/UiImage.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/ui/UiDrawList.h"

namespace tp {
namespace {

// Maps points of the unit square (0..1 over the rect) to screen positions and texture coordinates.
struct Frame {
    // Held by reference, like the list, so a frame must not outlive the call that builds it.
    const glm::mat3& toScreen;
    glm::vec2 lo, hi;      // local rect
    glm::vec2 uvLo, uvHi;  // the sprite's part of its texture
    glm::vec4 color;
    UiDrawList& list;

    void Vertex(glm::vec2 local, glm::vec2 uv) const {
        list.vertices.push_back({glm::vec2(toScreen * glm::vec3(local, 1.0f)), uv, color});
    }
    // The same fractions drive position and uv, so a partial fill crops the picture instead of
    // squeezing it.
    void Unit(glm::vec2 n) const { Vertex(glm::mix(lo, hi, n), glm::mix(uvLo, uvHi, n)); }
    void Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c) const {
        Unit(a);
        Unit(b);
        Unit(c);
    }
    // A rectangle given in local units and in uv, as two triangles.
    void Quad(glm::vec2 pLo, glm::vec2 pHi, glm::vec2 tLo, glm::vec2 tHi) const {
        // Skips patches without area, such as those of a zero border.
        if (!(pHi.x > pLo.x && pHi.y > pLo.y)) return;
        Vertex(pLo, tLo);
        Vertex({pLo.x, pHi.y}, {tLo.x, tHi.y});
        Vertex(pHi, tHi);
        Vertex(pLo, tLo);
        Vertex(pHi, tHi);
        Vertex({pHi.x, pLo.y}, {tHi.x, tLo.y});
    }
    void UnitQuad(glm::vec2 nLo, glm::vec2 nHi) const {
        Quad(glm::mix(lo, hi, nLo), glm::mix(lo, hi, nHi), glm::mix(uvLo, uvHi, nLo), glm::mix(uvLo, uvHi, nHi));
    }
};

float Wrap360(float degrees) {
    // fmod keeps the sign of its input, so -45 stays -45 here and becomes 315 below.
    float d = std::fmod(degrees, 360.0f);
    return d < 0.0f ? d + 360.0f : d;
}

// The point of the unit square's edge seen from its centre at an angle (degrees, counter-clockwise from +x).
glm::vec2 EdgeAt(float degrees) {
    const float r = glm::radians(degrees);
    const glm::vec2 dir{std::cos(r), std::sin(r)};
    // Stretches the direction until its larger part is 0.5: 0 degrees gives (1, 0.5), 45 degrees
    // the corner (1, 1).
    const float reach = 0.5f / std::max(std::abs(dir.x), std::abs(dir.y));
    return glm::vec2(0.5f) + dir * reach;
}

void Radial(const Frame& f, float amount, UiFillOrigin origin, bool clockwise) {
    constexpr std::array<float, 4> kStart = {270.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
    const float start = kStart[static_cast<size_t>(origin) & 3u];
    const float sweep = 360.0f * amount;
    const float sign = clockwise ? -1.0f : 1.0f;
    // The swept part of the square is star-shaped about the centre: a fan through the corners it passes.
    std::array<float, 6> along{};
    size_t count = 0;
    along[count++] = 0.0f;
    std::array<float, 4> corners{};
    size_t cornerCount = 0;
    for (const float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
        // Distance from the start to the corner, measured in the sweep's direction. Clockwise from
        // the bottom with amount 0.25, start is 270 and sweep 90: corner 225 lies at 45 and is
        // kept, the others at 135, 225 and 315 fall outside. The fan then has two triangles,
        // through the bottom left corner to the middle of the left edge.
        const float off = Wrap360(clockwise ? start - corner : corner - start);
        if (off > 0.0f && off < sweep) corners[cornerCount++] = off;
    }
    // The corners are listed counter-clockwise from 45 degrees, not from the start, so the fan
    // would cross itself without sorting.
    for (size_t i = 1; i < cornerCount; ++i)  // at most four: in order of the sweep
        for (size_t j = i; j > 0 && corners[j - 1] > corners[j]; --j) std::swap(corners[j - 1], corners[j]);
    for (size_t i = 0; i < cornerCount; ++i) along[count++] = corners[i];
    along[count++] = sweep;
    const glm::vec2 centre{0.5f};
    for (size_t i = 0; i + 1 < count; ++i)
        f.Triangle(centre, EdgeAt(start + sign * along[i]), EdgeAt(start + sign * along[i + 1]));
}

}  // namespace

void UiImage::AppendGeometry(UiDrawList& list, const glm::mat3& toScreen, glm::vec2 lo, glm::vec2 hi,
                             glm::vec4 vertexColor) const {
    if (!(hi.x > lo.x && hi.y > lo.y)) return;
    glm::vec2 uvLo{0.0f}, uvHi{1.0f};
    glm::vec2 texSize{0.0f};
    if (const Texture* tex = sprite.texture.get(); tex && tex->Width() > 0 && tex->Height() > 0) {
        texSize = {static_cast<float>(tex->Width()), static_cast<float>(tex->Height())};
        // A sprite rect without size means the whole texture.
        if (sprite.rect.z > 0.0f && sprite.rect.w > 0.0f) {
            uvLo = glm::vec2(sprite.rect.x, sprite.rect.y) / texSize;
            uvHi = glm::vec2(sprite.rect.x + sprite.rect.z, sprite.rect.y + sprite.rect.w) / texSize;
        }
    }
    const Frame f{toScreen, lo, hi, uvLo, uvHi, vertexColor, list};

    if (type == UiImageType::Filled) {
        // A NaN or infinite amount counts as 0, since clamp would let NaN through.
        const float amount = std::isfinite(fillAmount) ? std::clamp(fillAmount, 0.0f, 1.0f) : 0.0f;
        if (amount <= 0.0f) return;
        switch (fillMethod) {
        case UiFillMethod::Horizontal:
            if (fillOrigin == UiFillOrigin::Right) f.UnitQuad({1.0f - amount, 0.0f}, {1.0f, 1.0f});
            else f.UnitQuad({0.0f, 0.0f}, {amount, 1.0f});
            return;
        case UiFillMethod::Vertical:
            if (fillOrigin == UiFillOrigin::Top) f.UnitQuad({0.0f, 1.0f - amount}, {1.0f, 1.0f});
            else f.UnitQuad({0.0f, 0.0f}, {1.0f, amount});
            return;
        case UiFillMethod::Radial360:
            // A full circle is the plain rect, so two triangles replace a fan of five.
            if (amount >= 1.0f) f.UnitQuad({0.0f, 0.0f}, {1.0f, 1.0f});
            else Radial(f, amount, fillOrigin, fillClockwise);
            return;
        }
        return;
    }

    const glm::vec4 border = sprite.border;
    // Slicing needs a texture size, because the border's uv is divided by it below.
    const bool sliced = type == UiImageType::Sliced && texSize.x > 0.0f &&
                        (border.x > 0.0f || border.y > 0.0f || border.z > 0.0f || border.w > 0.0f);
    if (!sliced) {
        f.UnitQuad({0.0f, 0.0f}, {1.0f, 1.0f});
        return;
    }
    // Borders keep their size in canvas units (100 canvas units per sprite unit), shrunk
    // together when the rect is smaller than both.
    const float ppu = sprite.pixelsPerUnit > 0.0f ? sprite.pixelsPerUnit : 100.0f;
    const float mult = pixelsPerUnitMultiplier > 0.0f ? pixelsPerUnitMultiplier : 1.0f;
    // A 20 pixel border at 200 pixels per unit becomes 10 canvas units.
    glm::vec4 b = glm::max(border, glm::vec4(0.0f)) * (100.0f / ppu / mult);  // left, bottom, right, top
    const glm::vec2 size = hi - lo;
    if (b.x + b.z > size.x) {
        // Borders 40 and 80 in a width of 60 give k = 0.5, so they become 20 and 40 and leave the
        // middle column no width.
        const float k = size.x / (b.x + b.z);
        b.x *= k;
        b.z *= k;
    }
    if (b.y + b.w > size.y) {
        const float k = size.y / (b.y + b.w);
        b.y *= k;
        b.w *= k;
    }
    // Taken from the unshrunk border, so a shrunken edge still shows its whole strip of the
    // texture: 16 of 64 pixels is 0.25.
    const glm::vec4 t = glm::max(border, glm::vec4(0.0f)) / glm::vec4(texSize, texSize);
    // Four cuts per axis bound three columns and three rows; positions and uvs share the same
    // indices.
    const std::array<float, 4> xs = {lo.x, lo.x + b.x, hi.x - b.z, hi.x};
    const std::array<float, 4> ys = {lo.y, lo.y + b.y, hi.y - b.w, hi.y};
    const std::array<float, 4> us = {uvLo.x, uvLo.x + t.x, uvHi.x - t.z, uvHi.x};
    const std::array<float, 4> vs = {uvLo.y, uvLo.y + t.y, uvHi.y - t.w, uvHi.y};
    for (size_t row = 0; row < 3; ++row)
        for (size_t col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !fillCenter) continue;
            f.Quad({xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}, {us[col], vs[row]}, {us[col + 1], vs[row + 1]});
        }
}

}  // namespace tp
