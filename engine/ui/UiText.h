#pragma once
// A text of the interface. The renderer lays the glyphs out inside the rect with the alignment,
// wrapping at its width when asked, and draws the outline around each glyph.

#include <string>
#include <glm/glm.hpp>

#include "engine/ui/UiAlign.h"
#include "engine/ui/UiGraphic.h"

namespace tp {

class UiText : public Cloneable<UiText, UiGraphic> {
public:
    UiText() { hitTarget = false; }

    std::string text;
    std::string font = "Comfortaa-Bold";              // a file of "Fonts/" without extension
    float fontSize = 48.0f;                           // line height, canvas units
    UiAlignX alignX = UiAlignX::Center;
    UiAlignY alignY = UiAlignY::Middle;
    bool wrap = true;
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    float outlineWidth = 0.0f;                        // canvas units; 0 draws no outline
};

}  // namespace tp
