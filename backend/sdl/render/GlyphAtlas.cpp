/*
 * Turns a font's code points into rectangles on shared texture pages, in two stages. Get
 * rasterises a glyph on its first request, finds it a place on the last page and keeps its
 * coverage in ordinary memory; PageTexture later sends what is waiting to the GL. A page's texture
 * must therefore be asked for after the Get calls whose glyphs will be drawn from it. References
 * and page numbers from Get hold until Clear, which Trim may call.
 */
#include "backend/sdl/render/GlyphAtlas.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <epoxy/gl.h>

#include "backend/sdl/render/FontLibrary.h"
#include "engine/core/Log.h"

namespace tp {

void GlyphAtlas::Clear() {
    for (Page& p : pages_)
        if (p.texture) glDeleteTextures(1, &p.texture);
    glyphs_.clear();
    pages_.clear();
    cursor_ = {0, 0};
    shelfHeight_ = 0;
}

void GlyphAtlas::Trim() {
    // Going past the limit is allowed within a frame, since glyphs already fetched still point at
    // their pages; a fifth page is only dropped here.
    if (pages_.size() > kMaxPages) Clear();
}

uint32_t GlyphAtlas::PageTexture(int index) {
    Page& p = pages_[static_cast<size_t>(index)];
    // Rows are tightly packed single bytes. With the GL's default alignment of 4, a glyph 5 pixels
    // wide would be read as 8 bytes a row and come out slanted.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (!p.texture) {
        glGenTextures(1, &p.texture);
        glBindTexture(GL_TEXTURE_2D, p.texture);
        // Cleared, as the gaps between glyphs that the filter reads at their edges must be. Zeroed
        // memory never written costs no resident page.
        const std::vector<uint8_t> clear(static_cast<size_t>(kPageSize) * kPageSize, 0);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kPageSize, kPageSize, 0, GL_RED, GL_UNSIGNED_BYTE, clear.data());
        // One level only: the sampler's mipmap filter then reads level 0 and the page stays complete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    }
    if (!p.waiting.empty()) {
        // Rows go up as stored, top first: the glyph's uv counts from the page's top.
        glBindTexture(GL_TEXTURE_2D, p.texture);
        for (const Waiting& w : p.waiting)
            glTexSubImage2D(GL_TEXTURE_2D, 0, w.origin.x, w.origin.y, w.size.x, w.size.y, GL_RED, GL_UNSIGNED_BYTE,
                            p.waitingCoverage.data() + w.first);
        // Glyphs arrive in the first frames of a screen: the staging goes with them.
        std::vector<Waiting>().swap(p.waiting);
        std::vector<uint8_t>().swap(p.waitingCoverage);
    }
    return p.texture;
}

// Fills rows from left to right, each as tall as its tallest glyph, and looks only at the last
// page. A glyph too large for an empty page is refused before anything changes.
bool GlyphAtlas::Place(glm::ivec2 size, int& page, glm::ivec2& origin) {
    constexpr int kGap = 1;
    if (size.x + kGap > kPageSize || size.y + kGap > kPageSize) return false;
    // The row is full: from x = 1000 a glyph 30 wide needs 1031 of 1024 pixels, so it starts a new
    // row below the tallest glyph so far.
    if (pages_.empty() || cursor_.x + size.x + kGap > kPageSize) {
        cursor_.x = 0;
        cursor_.y += shelfHeight_;
        shelfHeight_ = 0;
    }
    if (pages_.empty() || cursor_.y + size.y + kGap > kPageSize) {
        pages_.push_back(Page{});
        cursor_ = {0, 0};
        shelfHeight_ = 0;
    }
    page = static_cast<int>(pages_.size()) - 1;
    origin = cursor_;
    cursor_.x += size.x + kGap;
    shelfHeight_ = std::max(shelfHeight_, size.y + kGap);
    return true;
}

const Glyph& GlyphAtlas::Get(FontLibrary& fonts, const std::string& fontName, int pixelSize, int outline,
                             uint32_t codepoint) {
    const auto key = std::make_tuple(fontName, pixelSize, outline, codepoint);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    // Stored before rasterising, so a glyph that fails stays cached as blank and is not tried
    // again at each request.
    Glyph& g = glyphs_[key];
    TTF_Font* font = fonts.Get(fontName, pixelSize, outline);
    if (!font) return g;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, codepoint, &minX, &maxX, &minY, &maxY, &advance) != 0) return g;
    // Set before the early return for spaces, which draw nothing but still move the pen.
    g.advance = advance;
    if (codepoint == ' ' || !TTF_GlyphIsProvided32(font, codepoint)) return g;
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* s = TTF_RenderGlyph32_Blended(font, codepoint, white);
    if (!s) return g;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) return g;
    int page = -1;
    glm::ivec2 origin{0};
    if (Place({rgba->w, rgba->h}, page, origin)) {
        Page& p = pages_[static_cast<size_t>(page)];
        // The coverage's present length is where this glyph's bytes will begin, so it is recorded
        // before they are appended.
        p.waiting.push_back({origin, {rgba->w, rgba->h}, p.waitingCoverage.size()});
        SDL_LockSurface(rgba);
        for (int y = 0; y < rgba->h; ++y) {
            // Rows are stepped by pitch, which may exceed four bytes a pixel times the width; byte
            // 3 of each pixel is its alpha.
            const uint8_t* src = static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
            for (int x = 0; x < rgba->w; ++x) p.waitingCoverage.push_back(src[x * 4 + 3]);
        }
        SDL_UnlockSurface(rgba);
        g.page = page;
        g.origin = origin;
        g.size = {rgba->w, rgba->h};
        // The outlined font's glyph grows by the outline on every side.
        g.offset = {std::min(minX, 0) - outline, -outline};
    } else if (Log::FirstTime("glyph too large")) {
        Log::Warn("text: a glyph of ", rgba->w, " x ", rgba->h, " pixels does not fit the glyph atlas");
    }
    SDL_FreeSurface(rgba);
    return g;
}

}  // namespace tp
