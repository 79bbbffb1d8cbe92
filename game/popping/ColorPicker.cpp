/*
 * Keeps one colour as hue, saturation and value with a separate alpha, and derives RGB from it
 * whenever something is drawn or reported. A pick changes the HSV parts and then passes through
 * Show, which repaints the square, recolours the preview, moves both markers and calls the change
 * handler. Create and Reset take the same path with reporting off. OnCreated makes the square's
 * texture; until it has run, PaintSquare does nothing.
 */
#include "game/popping/ColorPicker.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Texture.h"
#include "engine/object/GameObject.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"

namespace tp {
namespace {

constexpr int kSquarePixels = 64;
constexpr int kHuePixels = 192;

// Clamps before the cast, so a rounding error such as 1.0001 gives 255 instead of wrapping round.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Moves a marker to a fraction of its parent's rect.
void PlaceMarker(GameObject* marker, glm::vec2 fraction) {
    if (!marker) return;
    UiRect* rect = marker->GetComponent<UiRect>();
    if (!rect) return;
    rect->anchorMin = rect->anchorMax = fraction;
    rect->pivot = glm::vec2(0.5f);
    rect->offset = glm::vec2(0.0f);
}

}  // namespace

glm::vec3 ColorPicker::HsvToRgb(glm::vec3 hsv) {
    // The hue wraps, so 1.0 gives the same red as 0.0, and 1.25 the same colour as 0.25.
    const float h = (hsv.x - std::floor(hsv.x)) * 6.0f;
    const float s = std::clamp(hsv.y, 0.0f, 1.0f);
    const float v = std::clamp(hsv.z, 0.0f, 1.0f);
    // For (0.25, 0.5, 0.8), h is 1.5, c is 0.4 and x is 0.2; sector 1 gives (0.2, 0.4, 0), and
    // adding v - c = 0.4 yields (0.6, 0.8, 0.4).
    const float c = v * s;
    const float x = c * (1.0f - std::fabs(std::fmod(h, 2.0f) - 1.0f));
    glm::vec3 rgb{0.0f};
    switch (static_cast<int>(h) % 6) {
        case 0: rgb = {c, x, 0}; break;
        case 1: rgb = {x, c, 0}; break;
        case 2: rgb = {0, c, x}; break;
        case 3: rgb = {0, x, c}; break;
        case 4: rgb = {x, 0, c}; break;
        default: rgb = {c, 0, x}; break;
    }
    return rgb + glm::vec3(v - c);
}

glm::vec3 ColorPicker::RgbToHsv(glm::vec3 rgb) {
    rgb = glm::clamp(rgb, glm::vec3(0.0f), glm::vec3(1.0f));
    const float hi = std::max({rgb.r, rgb.g, rgb.b});
    const float lo = std::min({rgb.r, rgb.g, rgb.b});
    const float d = hi - lo;
    float h = 0.0f;
    if (d > 0.0f) {
        // Adding 6 keeps hues just below red positive: (1, 0, 0.5) gives -0.5 + 6 = 5.5, a hue of
        // about 0.917. A grey skips this block and gets hue 0.
        if (hi == rgb.r) h = std::fmod((rgb.g - rgb.b) / d + 6.0f, 6.0f);
        else if (hi == rgb.g) h = (rgb.b - rgb.r) / d + 2.0f;
        else h = (rgb.r - rgb.g) / d + 4.0f;
    }
    return {h / 6.0f, hi > 0.0f ? d / hi : 0.0f, hi};
}

void ColorPicker::OnCreated() {
    std::vector<uint8_t> hue(static_cast<size_t>(kHuePixels) * 4);
    for (int x = 0; x < kHuePixels; ++x) {
        // Dividing by the last index lets the final column reach hue 1, so the strip ends in the
        // red it starts with.
        const glm::vec3 c = HsvToRgb({static_cast<float>(x) / (kHuePixels - 1), 1.0f, 1.0f});
        hue[static_cast<size_t>(x) * 4 + 0] = Byte(c.r);
        hue[static_cast<size_t>(x) * 4 + 1] = Byte(c.g);
        hue[static_cast<size_t>(x) * 4 + 2] = Byte(c.b);
        hue[static_cast<size_t>(x) * 4 + 3] = 255;
    }
    hueStrip->sprite.texture = std::make_shared<Texture>(kHuePixels, 1, std::move(hue));
    squareTexture_ = std::make_shared<Texture>(
        kSquarePixels, kSquarePixels, std::vector<uint8_t>(static_cast<size_t>(kSquarePixels * kSquarePixels) * 4, 255));
    square->sprite.texture = squareTexture_;
    PaintSquare();
}

void ColorPicker::Create(glm::vec4 defaultColor, glm::vec4 startColor, Handler onChange, Handler onSelected,
                         bool alpha) {
    default_ = defaultColor;
    onChange_ = std::move(onChange);
    onSelected_ = std::move(onSelected);
    alphaAllowed_ = alpha;
    hsv_ = RgbToHsv(glm::vec3(startColor));
    // Without alpha the handlers get 1, whatever the caller passed in.
    alpha_ = alphaAllowed_ ? startColor.a : 1.0f;
    before->color = glm::vec4(glm::vec3(startColor), 1.0f);
    Show(false);
}

void ColorPicker::Done() {
    if (onSelected_) onSelected_(Color());
}

void ColorPicker::Reset(glm::vec4 color) {
    hsv_ = RgbToHsv(glm::vec3(color));
    alpha_ = alphaAllowed_ ? color.a : 1.0f;
    Show(false);
}

void ColorPicker::PickSaturationValue(glm::vec2 sv) {
    hsv_.y = std::clamp(sv.x, 0.0f, 1.0f);
    hsv_.z = std::clamp(sv.y, 0.0f, 1.0f);
    Show(true);
}

void ColorPicker::PickHue(float hue) {
    // A hue of 1 is kept rather than wrapped to 0, so the marker stays at the far end of the
    // strip.
    hsv_.x = std::clamp(hue, 0.0f, 1.0f);
    Show(true);
}

glm::vec4 ColorPicker::Color() const { return glm::vec4(HsvToRgb(hsv_), alpha_); }

void ColorPicker::Show(bool report) {
    PaintSquare();
    now->color = glm::vec4(glm::vec3(Color()), 1.0f);
    PlaceMarker(squareMarker.Get(), {hsv_.y, hsv_.z});
    PlaceMarker(hueMarker.Get(), {hsv_.x, 0.5f});
    if (report && onChange_) onChange_(Color());
}

// Only a new hue repaints; dragging across the square changes nothing of its picture.
void ColorPicker::PaintSquare() {
    // paintedHue_ starts at -1, outside the range of hsv_.x, so the first call that has a texture
    // does paint.
    if (!squareTexture_ || paintedHue_ == hsv_.x) return;
    paintedHue_ = hsv_.x;
    std::vector<uint8_t>& px = squareTexture_->MutablePixels();
    for (int row = 0; row < kSquarePixels; ++row) {
        const float v = 1.0f - static_cast<float>(row) / (kSquarePixels - 1);  // row 0 is the top
        for (int x = 0; x < kSquarePixels; ++x) {
            const glm::vec3 c = HsvToRgb({hsv_.x, static_cast<float>(x) / (kSquarePixels - 1), v});
            const size_t i = (static_cast<size_t>(row) * kSquarePixels + static_cast<size_t>(x)) * 4;
            px[i] = Byte(c.r);
            px[i + 1] = Byte(c.g);
            px[i + 2] = Byte(c.b);
            px[i + 3] = 255;
        }
    }
}

}  // namespace tp
