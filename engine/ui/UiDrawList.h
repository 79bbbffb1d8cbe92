#pragma once
// What the interface looks like this frame, for the renderer: items in draw order (canvases by
// sort order, then hierarchy order), all in screen pixels of the game viewport (origin bottom
// left, y up). Pictures arrive as ready-cut triangles (simple, sliced and filled images alike);
// texts arrive as a rect and a style, and the renderer lays the glyphs out inside the rect.
// The strings stay valid until the next UI pass. UiSystem::DrawList() hands it out.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Material.h"
#include "engine/ui/UiAlign.h"

namespace tp {

class Texture;

struct UiVertex {
    glm::vec2 position{0.0f};            // screen pixels
    glm::vec2 uv{0.0f};                  // 0..1 over the texture, v = 0 at the texture's bottom row
    glm::vec4 color{1.0f};               // straight alpha, group opacity already applied
};

enum class UiDrawKind : uint8_t { Image, Text };

struct UiClip {
    glm::vec2 min{0.0f};                 // screen pixels; only meaningful when enabled
    glm::vec2 max{0.0f};
    bool enabled = false;                // draw only inside [min, max] (a scissor)
};

struct UiDrawItem {
    UiDrawKind kind = UiDrawKind::Image;
    std::array<glm::vec2, 4> corners{};  // the rect: bottom left, top left, top right, bottom right
    UiClip clip;
    StencilState stencil;                // of the graphic; Disabled and no write: drawn everywhere

    // Image
    std::shared_ptr<Texture> texture;    // null: untextured, the vertex colours alone
    uint32_t firstVertex = 0;            // triangle list in UiDrawList::vertices
    uint32_t vertexCount = 0;            // a multiple of 3; triangles of either winding

    // Text (strings live in UiDrawList::strings)
    uint32_t textOffset = 0;
    uint32_t textLength = 0;
    uint32_t fontOffset = 0;
    uint32_t fontLength = 0;
    float fontSize = 0.0f;               // line height in screen pixels
    glm::vec4 color{1.0f};               // straight alpha, group opacity applied
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    float outlineWidth = 0.0f;           // screen pixels; 0 draws no outline
    UiAlignX alignX = UiAlignX::Center;
    UiAlignY alignY = UiAlignY::Middle;
    bool wrap = true;                    // break lines at the rect's width
    float rotation = 0.0f;               // degrees counter-clockwise about the rect's centre
};

struct UiDrawList {
    std::vector<UiDrawItem> items;
    std::vector<UiVertex> vertices;
    std::string strings;                 // texts and font names, back to back

    std::string_view Text(const UiDrawItem& item) const { return {strings.data() + item.textOffset, item.textLength}; }
    std::string_view Font(const UiDrawItem& item) const { return {strings.data() + item.fontOffset, item.fontLength}; }
    void Clear() {                       // keeps the capacity, so a steady frame allocates nothing
        items.clear();
        vertices.clear();
        strings.clear();
    }
};

}  // namespace tp
