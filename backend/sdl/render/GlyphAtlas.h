#pragma once
// Glyphs of the interface's text, rasterised once through SDL2_ttf into pages of one channel,
// the coverage: the interface's program draws a page as white with that alpha, so one page serves
// every colour. A page lives on the GPU alone: the glyphs placed on it since it was last drawn go
// up together, each its own rectangle, without smaller levels (a text is rasterised at the size
// it is drawn). A glyph is keyed by font, pixel
// size, outline width and code point. Texts that grow or shrink in a tween ask for a new size
// every frame, so the pages are bounded: past kMaxPages the atlas starts again (see Trim).
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>
#include <glm/glm.hpp>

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
    static constexpr size_t kMaxPages = 4;      // 1 MB each on the GPU

    // Glyphs
    const Glyph& Get(FontLibrary& fonts, const std::string& font, int pixelSize, int outline, uint32_t codepoint);
    size_t PageCount() const { return pages_.size(); }

    // GL (the context current)
    uint32_t PageTexture(int page);             // the page's GL name, its new glyphs uploaded first
    void Trim();                                // between frames: starts again when past kMaxPages
    void Clear();                               // glyphs, pages and their GL names

private:
    struct Waiting {                            // a glyph placed but not yet uploaded
        glm::ivec2 origin, size;
        size_t first = 0;                       // its coverage in Page::waitingCoverage, rows from the top
    };
    struct Page {
        uint32_t texture = 0;                   // made on first use, clear
        std::vector<Waiting> waiting;
        std::vector<uint8_t> waitingCoverage;
    };
    bool Place(glm::ivec2 size, int& page, glm::ivec2& origin);

    std::map<std::tuple<std::string, int, int, uint32_t>, Glyph> glyphs_;
    std::vector<Page> pages_;
    glm::ivec2 cursor_{0, 0};   // next free place on the last page, shelf packing
    int shelfHeight_ = 0;
};

}  // namespace tp
