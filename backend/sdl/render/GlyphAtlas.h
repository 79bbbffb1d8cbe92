#pragma once
// Glyphs of the interface's text, rasterised once through SDL2_ttf into pages of one picture:
// white with the coverage in alpha, so one page serves every colour. A glyph is keyed by font,
// pixel size, outline width and code point.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>
#include <glm/glm.hpp>

#include "engine/assets/Texture.h"

struct _TTF_Font;

namespace tp {

class FontLibrary;

struct Glyph {
    int page = -1;              // -1: nothing to draw (a space, or a glyph the font lacks)
    glm::ivec2 origin{0, 0};    // top-left corner in the page, pixels from the top
    glm::ivec2 size{0, 0};      // pixels
    glm::ivec2 offset{0, 0};    // of the picture's top left from the pen, at the line's top, y down
    int advance = 0;
};

class GlyphAtlas {
public:
    static constexpr int kPageSize = 1024;

    const Glyph& Get(FontLibrary& fonts, const std::string& font, int pixelSize, int outline, uint32_t codepoint);
    const std::shared_ptr<Texture>& Page(int index) const { return pages_[static_cast<size_t>(index)]; }
    size_t PageCount() const { return pages_.size(); }
    void Clear();

private:
    bool Place(glm::ivec2 size, int& page, glm::ivec2& origin);

    std::map<std::tuple<std::string, int, int, uint32_t>, Glyph> glyphs_;
    std::vector<std::shared_ptr<Texture>> pages_;
    glm::ivec2 cursor_{0, 0};   // next free place on the last page, shelf packing
    int shelfHeight_ = 0;
};

}  // namespace tp
