/*
 * Derives one scale from the screen size and uses it for the canvas size and both point
 * conversions, so they agree with each other. It is worked out anew at each call, so a resized
 * screen needs no notice. While enabled, the canvas is registered with the UI system, if there is
 * one.
 */
#include "engine/ui/UiCanvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/UiSystem.h"

namespace tp {

float UiCanvas::ScaleFor(glm::vec2 screen) const {
    // The negated test also catches NaN.
    if (!(referenceResolution.x > 0.0f && referenceResolution.y > 0.0f && screen.x > 0.0f && screen.y > 0.0f)) {
        if (Log::FirstTime("UiCanvas.badSize"))
            Log::Warn("UiCanvas: reference ", referenceResolution.x, " x ", referenceResolution.y, " or screen ",
                      screen.x, " x ", screen.y, " is not a size; scaling by 1");
        return 1.0f;
    }
    // A logarithmic blend keeps a screen twice as wide and half as high at scale 1 when matching half-way.
    const float match = std::clamp(std::isfinite(matchWidthOrHeight) ? matchWidthOrHeight : 0.0f, 0.0f, 1.0f);
    const float byWidth = std::log2(screen.x / referenceResolution.x);
    const float byHeight = std::log2(screen.y / referenceResolution.y);
    // A 2160 x 1920 screen at match 0.5 gives logs 1 and 0, so the scale is 2^0.5, about 1.41.
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

float UiCanvas::Scale() const { return ScaleFor(Engine::Current().ScreenSize()); }

glm::vec2 UiCanvas::Size() const { return Engine::Current().ScreenSize() / Scale(); }

glm::vec2 UiCanvas::ScreenToCanvas(glm::vec2 screenPoint) const { return screenPoint / Scale(); }

glm::vec2 UiCanvas::CanvasToScreen(glm::vec2 canvasPoint) const { return canvasPoint * Scale(); }

void UiCanvas::OnEnabled() {
    if (UiSystem* ui = UiSystem::Current()) ui->Register(*this);
}

void UiCanvas::OnDisabled() {
    if (UiSystem* ui = UiSystem::Current()) ui->Unregister(*this);
}

}  // namespace tp
