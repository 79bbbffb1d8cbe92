// Sections: [utf-8] [pictures] [text layout] [drawing]
#include "backend/sdl/render/UiPass.h"

#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <epoxy/gl.h>

#include "backend/sdl/render/FontLibrary.h"
#include "backend/sdl/render/GlProgram.h"
#include "backend/sdl/render/GpuTextureCache.h"
#include "backend/sdl/render/RenderStats.h"
#include "engine/ui/UiDrawList.h"

namespace tp {
namespace {

// Turns a list of interface items into one vertex array plus a list of batches, then draws the
// batches in list order, so later items blend over earlier ones. Draw copies picture triangles as
// they stand and hands texts to AddText, which decodes them, breaks lines and emits a quad per
// visible glyph and layer. Both describe the pending vertices through the shared current...
// members, and Flush closes those vertices into a batch. Flush therefore has to run before any of
// these members changes, and once more after the last item. The draw loop starts only when the
// whole list is laid out.
constexpr std::string_view kDefaultFont = "Comfortaa-Bold";

// [utf-8] ----------------------------------------------------------------------------------------
// Malformed bytes become U+FFFD rather than stopping the text.
void DecodeUtf8(std::string_view s, std::vector<uint32_t>& out) {
    out.clear();
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the number of continuation bytes; -1 marks a byte that
        // cannot start a character, such as a stray 0x80.
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        // The last continuation byte sits at i + extra, so that index must lie inside the string
        // before the loop below reads it.
        const bool truncated = extra > 0 && i + static_cast<size_t>(extra) >= s.size();
        if (extra < 0 || truncated) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The shift keeps just the payload bits of the lead byte: five, four or three for one, two
        // or three extra bytes. E2 82 AC starts as 0x2, becomes 0x82 and ends as 0x20AC.
        uint32_t cp = extra == 0 ? b : b & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((c & 0xC0) != 0x80) ok = false;
            cp = cp << 6 | (c & 0x3F);
        }
        out.push_back(ok ? cp : 0xFFFD);
        // After a bad continuation byte only the lead byte is consumed, so C3 41 yields U+FFFD and
        // then 'A' instead of swallowing the letter.
        i += ok ? static_cast<size_t>(extra) + 1 : 1;
    }
}

glm::ivec4 ScissorOf(const UiClip& clip) {
    // A negative width means no scissor at all, which Draw tests for. It must stay distinct from
    // width 0, which clips everything away.
    if (!clip.enabled) return {0, 0, -1, -1};
    const glm::ivec2 lo = glm::ivec2(glm::floor(clip.min));
    const glm::ivec2 hi = glm::ivec2(glm::ceil(clip.max));
    // Rounding outward keeps partly covered edge pixels: 10.4 to 20.2 becomes x 10, width 11. An
    // inverted clip ends as size 0, never as the negative "no scissor" value.
    return {lo.x, lo.y, std::max(0, hi.x - lo.x), std::max(0, hi.y - lo.y)};
}

}  // namespace

// [pictures] -------------------------------------------------------------------------------------
bool UiPass::SameStencil(const StencilState& a, const StencilState& b) {
    // Flush merges on this answer, so a stencil field that affects drawing has to be compared
    // here, or items that differ in it would share one batch.
    return a.compare == b.compare && a.reference == b.reference && a.write == b.write;
}

// Batches cover vertices_ without gaps, so the pending range begins where the last batch ends.
// Only that last batch is considered for merging, because joining an earlier one would change the
// order in which things are painted. With nothing pending the call does nothing.
void UiPass::Flush() {
    const uint32_t end = static_cast<uint32_t>(vertices_.size());
    const uint32_t start = batches_.empty() ? 0 : batches_.back().first + batches_.back().count;
    if (end == start) return;
    if (!batches_.empty() && batches_.back().picture == currentPicture_ &&
        batches_.back().glyphPage == currentGlyphPage_ && batches_.back().scissor == currentScissor_ &&
        SameStencil(batches_.back().stencil, currentStencil_) && batches_.back().first + batches_.back().count == start) {
        batches_.back().count += end - start;
        // Minification does not split a batch: one shrunken item makes the whole run ask for the
        // minified texture.
        batches_.back().minified = batches_.back().minified || currentMinified_;
        return;
    }
    batches_.push_back(
        {currentPicture_, currentGlyphPage_, currentMinified_, start, end - start, currentScissor_, currentStencil_});
}

bool UiPass::Minified(const UiDrawList& list, const UiDrawItem& item, size_t first, size_t count) {
    // As the GL picks a level: the longer of the picture's two steps in texels for one pixel
    // across or up the screen, from each triangle's mapping (sliced borders and a stretched middle
    // map differently).
    const glm::vec2 texels(static_cast<float>(item.texture->Width()), static_cast<float>(item.texture->Height()));
    // A step longer than this many texels per pixel counts as minified. A picture 100 texels wide
    // shown over 50 pixels has a step of 2.
    constexpr float kLimit = 1.0f / GpuTextureCache::kMipsBelow;
    for (size_t i = first; i + 2 < first + count; i += 3) {
        const UiVertex& a = list.vertices[i];
        const glm::vec2 e1 = list.vertices[i + 1].position - a.position, e2 = list.vertices[i + 2].position - a.position;
        const float det = e1.x * e2.y - e1.y * e2.x;
        // The determinant is twice the triangle's signed area. A triangle with almost none covers
        // no useful pixels and would make the divisions below blow up.
        if (std::abs(det) < 1e-6f) continue;
        const glm::vec2 t1 = (list.vertices[i + 1].uv - a.uv) * texels, t2 = (list.vertices[i + 2].uv - a.uv) * texels;
        // Texels per pixel along screen x and y: [t1 t2] times the inverse of [e1 e2].
        const glm::vec2 perX = (t1 * e2.y - t2 * e1.y) / det;
        const glm::vec2 perY = (t2 * e1.x - t1 * e2.x) / det;
        if (glm::dot(perX, perX) > kLimit * kLimit || glm::dot(perY, perY) > kLimit * kLimit) return true;
    }
    return false;
}

void UiPass::AddQuad(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d, glm::vec4 uv, glm::vec4 color) {
    // a bottom left, b top left, c top right, d bottom right; uv: u0, v0 (bottom), u1, v1 (top)
    const Vertex va{a, {uv.x, uv.y}, color}, vb{b, {uv.x, uv.w}, color}, vc{c, {uv.z, uv.w}, color},
        vd{d, {uv.z, uv.y}, color};
    // Two triangles share the diagonal from a to c. Corners are repeated because the pass draws
    // without an index buffer.
    vertices_.insert(vertices_.end(), {va, vb, vc, va, vc, vd});
}

// [text layout] ----------------------------------------------------------------------------------
void UiPass::AddText(const UiDrawList& list, const UiDrawItem& item, FontLibrary& fonts) {
    // Pending vertices belong to the previous item's stencil and must be closed before it is
    // replaced. The other state is switched per glyph further down.
    if (!SameStencil(item.stencil, currentStencil_)) {
        Flush();
        currentStencil_ = item.stencil;
    }
    std::string_view fontName = list.Font(item);
    if (fontName.empty()) fontName = kDefaultFont;
    const std::string font(fontName);
    // Sizes are whole pixels within 4 to 512, and the outline is at most half of that: a size of 3
    // becomes 4, and its outline of 5 becomes 2.
    const int px = std::clamp(static_cast<int>(std::lround(item.fontSize)), 4, 512);
    const int outline = std::clamp(static_cast<int>(std::lround(item.outlineWidth)), 0, px / 2);
    TTF_Font* face = fonts.Get(font, px, 0);
    if (!face) return;

    // The rect's own frame: x along its bottom edge, y up its left edge (rotation included).
    glm::vec2 origin = item.corners[0];
    glm::vec2 ax = item.corners[3] - item.corners[0];
    glm::vec2 ay = item.corners[1] - item.corners[0];
    const float width = glm::length(ax), height = glm::length(ay);
    // An empty rect has no direction to normalise, so the text is dropped before the divisions.
    if (width <= 0.0f || height <= 0.0f) return;
    ax /= width;
    ay /= height;
    // A bottom edge that already slopes means the corners carry the turn, and applying the angle
    // again would double it. For a 100 by 20 rect at (0, 0) turned by 90 degrees, the centre (50,
    // 10) stays put and the origin moves to (60, -40).
    if (item.rotation != 0.0f && std::abs(ax.y) < 1e-4f) {
        // Corners of an unturned rect: the turn about its centre is applied here.
        const float r = glm::radians(item.rotation), cs = std::cos(r), sn = std::sin(r);
        const glm::vec2 centre = origin + ax * width * 0.5f + ay * height * 0.5f;
        ax = {cs, sn};
        ay = {-sn, cs};
        origin = centre - ax * width * 0.5f - ay * height * 0.5f;
    }

    DecodeUtf8(list.Text(item), codepoints_);
    // Greedy line breaking at spaces; a word longer than the rect breaks where it overflows.
    lineBreaks_.clear();
    lineWidths_.clear();
    lineBreaks_.push_back(0);
    float lineWidth = 0.0f;
    size_t lastSpace = SIZE_MAX;
    float widthAtSpace = 0.0f;
    for (size_t i = 0; i < codepoints_.size(); ++i) {
        const uint32_t cp = codepoints_[i];
        if (cp == '\n') {
            lineWidths_.push_back(lineWidth);
            lineBreaks_.push_back(static_cast<uint32_t>(i + 1));
            lineWidth = 0.0f;
            lastSpace = SIZE_MAX;
            continue;
        }
        const float advance = static_cast<float>(atlas_.Get(fonts, font, px, 0, cp).advance);
        // A space may hang over the edge, so it does not open the next line. Requiring a positive
        // width lets a glyph wider than the rect stay on its line instead of producing an empty
        // line before it.
        if (item.wrap && lineWidth + advance > width && lineWidth > 0.0f && cp != ' ') {
            // With every advance 10 and a width of 60, "abc defg" overflows at 'f'. The first line
            // gets width 30, without its space, the next starts at 'd', and lineWidth becomes 60 -
            // (30 + 10) = 20 for the "de" carried over.
            if (lastSpace != SIZE_MAX && lastSpace >= lineBreaks_.back()) {
                lineWidths_.push_back(widthAtSpace);
                lineBreaks_.push_back(static_cast<uint32_t>(lastSpace + 1));
                lineWidth -= widthAtSpace + static_cast<float>(atlas_.Get(fonts, font, px, 0, ' ').advance);
            } else {
                lineWidths_.push_back(lineWidth);
                lineBreaks_.push_back(static_cast<uint32_t>(i));
                lineWidth = 0.0f;
            }
            lastSpace = SIZE_MAX;
        }
        if (cp == ' ') {
            lastSpace = i;
            widthAtSpace = lineWidth;
        }
        lineWidth += advance;
    }
    // Closes the last line, so lineWidths_ and lineBreaks_ have equal length. Empty text still
    // counts as one line, and a trailing newline adds an empty one to the height.
    lineWidths_.push_back(lineWidth);

    const float skip = static_cast<float>(TTF_FontLineSkip(face));
    const float total = skip * static_cast<float>(lineWidths_.size());
    // Height of the block's top above the rect's bottom edge. For a rect of 100 and a block of 40
    // this is 100, 40 or 70 when centred; a block that is too tall spills equally at both ends
    // when centred.
    const float top = item.alignY == UiAlignY::Top ? height
                      : item.alignY == UiAlignY::Bottom ? total
                                                        : (height + total) * 0.5f;
    const float inv = 1.0f / static_cast<float>(GlyphAtlas::kPageSize);
    const glm::ivec4 scissor = ScissorOf(item.clip);

    // Outlines of every glyph first, so no outline covers a neighbour's face.
    for (int layer = outline > 0 ? 0 : 1; layer < 2; ++layer) {
        const int outlineNow = layer == 0 ? outline : 0;
        const glm::vec4 color = layer == 0 ? item.outlineColor : item.color;
        for (size_t line = 0; line < lineWidths_.size(); ++line) {
            const uint32_t begin = lineBreaks_[line];
            const uint32_t end = line + 1 < lineBreaks_.size() ? lineBreaks_[line + 1] : static_cast<uint32_t>(codepoints_.size());
            const float lw = lineWidths_[line];
            // Uses the measured line width, so a line wider than the rect gets a negative start
            // when right-aligned or centred.
            float pen = item.alignX == UiAlignX::Left ? 0.0f : item.alignX == UiAlignX::Right ? width - lw : (width - lw) * 0.5f;
            const float lineTop = top - skip * static_cast<float>(line);
            for (uint32_t i = begin; i < end; ++i) {
                const uint32_t cp = codepoints_[i];
                if (cp == '\n') continue;
                // The pen moves by the plain glyph's advance in both layers, matching the widths
                // measured above and keeping outlines and faces in step.
                const Glyph& advanceGlyph = atlas_.Get(fonts, font, px, 0, cp);
                const Glyph& g = outlineNow ? atlas_.Get(fonts, font, px, outlineNow, cp) : advanceGlyph;
                if (g.page >= 0) {
                    const float left = pen + static_cast<float>(g.offset.x);
                    const float gTop = lineTop - static_cast<float>(g.offset.y);
                    const float right = left + static_cast<float>(g.size.x), bottom = gTop - static_cast<float>(g.size.y);
                    auto at = [&](float x, float y) { return origin + ax * x + ay * y; };
                    // The page's rows count from its top, as the glyph's origin does.
                    const glm::vec4 uv{static_cast<float>(g.origin.x) * inv,
                                       static_cast<float>(g.origin.y + g.size.y) * inv,
                                       static_cast<float>(g.origin.x + g.size.x) * inv,
                                       static_cast<float>(g.origin.y) * inv};
                    // Closes the previous glyph under its own state. Neighbouring glyphs on one
                    // page merge again in Flush, so this does not cost a draw call per glyph.
                    Flush();
                    currentPicture_.reset();
                    currentGlyphPage_ = g.page;
                    currentMinified_ = false;
                    currentScissor_ = scissor;
                    AddQuad(at(left, bottom), at(left, gTop), at(right, gTop), at(right, bottom), uv, color);
                }
                pen += static_cast<float>(advanceGlyph.advance);
            }
        }
    }
}

// [drawing] --------------------------------------------------------------------------------------
void UiPass::Draw(const UiDrawList& list, glm::vec2 screenSize, GlProgram& program, GpuTextureCache& textures,
                  FontLibrary& fonts, RenderStats& stats) {
    vertices_.clear();
    batches_.clear();
    // Done before layout because batches store bare page numbers until the draw loop; pages must
    // not be dropped or renumbered in between.
    atlas_.Trim();
    currentPicture_.reset();
    currentGlyphPage_ = -1;
    currentMinified_ = false;
    currentScissor_ = {0, 0, -1, -1};
    currentStencil_ = {};
    for (const UiDrawItem& item : list.items) {
        if (item.kind == UiDrawKind::Text) {
            AddText(list, item, fonts);
            continue;
        }
        // Leftover vertices that do not complete a triangle are ignored: 8 becomes 6.
        const size_t first = item.firstVertex, count = item.vertexCount - item.vertexCount % 3;
        // Comparing against the remaining space avoids a sum that could wrap around. An item
        // reaching outside the vertex array is skipped whole.
        if (first > list.vertices.size() || count > list.vertices.size() - first) continue;
        Flush();
        currentPicture_ = item.texture;
        currentGlyphPage_ = -1;
        currentMinified_ = item.texture && Minified(list, item, first, count);
        currentScissor_ = ScissorOf(item.clip);
        currentStencil_ = item.stencil;
        for (size_t i = first; i < first + count; ++i) {
            const UiVertex& v = list.vertices[i];
            vertices_.push_back({v.position, v.uv, v.color});
        }
    }
    Flush();
    // Drops only the member's reference; batches_ keeps its pictures alive through drawing and
    // until the next Draw clears it.
    currentPicture_.reset();
    if (vertices_.empty()) return;

    // Created on first use and again after Release, so a current GL context is needed. The vertex
    // array remembers buffer_ for each attribute, which is why later frames refill that same
    // buffer rather than making a new one.
    if (!vao_) {
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &buffer_);
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, buffer_);
        const GLsizei stride = sizeof(Vertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, uv)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, color)));
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glUseProgram(program.Id());
    glUniform2f(program.Location(Uniform::ScreenSize), screenSize.x, screenSize.y);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    // The interface's masks start from a clear stencil, whatever the 3D view left in it.
    glDisable(GL_SCISSOR_TEST);
    // glClear obeys both the scissor test and the stencil write mask, so both are opened up before
    // clearing.
    glStencilMask(0xff);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_BLEND);
    // Alpha uses GL_ONE for the source so coverage accumulates: 0.5 drawn over 0.5 gives 0.75,
    // where GL_SRC_ALPHA would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    const int coverageLocation = program.Location(Uniform::Coverage);
    bool coverage = false;
    // Uniforms persist in the program between frames, so the value is set to match the local flag
    // before the loop starts skipping redundant updates.
    glUniform1f(coverageLocation, 0.0f);
    for (const Batch& b : batches_) {
        if (b.scissor.z >= 0) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(b.scissor.x, b.scissor.y, b.scissor.z, b.scissor.w);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        const StencilState& st = b.stencil;
        // An item that writes without comparing still needs the stencil test on, since GL updates
        // the stencil only then. It takes GL_ALWAYS and stamps its reference, which later items
        // can test with Equal or NotEqual.
        if (st.compare == StencilCompare::Disabled && !st.write) {
            glDisable(GL_STENCIL_TEST);
        } else {
            glEnable(GL_STENCIL_TEST);
            const GLenum func = st.compare == StencilCompare::Equal      ? GL_EQUAL
                                : st.compare == StencilCompare::NotEqual ? GL_NOTEQUAL
                                                                         : GL_ALWAYS;
            glStencilFunc(func, std::clamp(st.reference, 0, 255), 0xff);
            glStencilOp(GL_KEEP, GL_KEEP, st.write ? GL_REPLACE : GL_KEEP);
            glStencilMask(st.write ? 0xff : 0x00);
        }
        if (coverage != (b.glyphPage >= 0)) {
            coverage = b.glyphPage >= 0;
            glUniform1f(coverageLocation, coverage ? 1.0f : 0.0f);
        }
        // Glyph pages grow while the texts are laid out: fetched now, their new rows go up once a frame at most.
        glBindTexture(GL_TEXTURE_2D, coverage ? atlas_.PageTexture(b.glyphPage) : textures.Get(b.picture, b.minified));
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
        ++stats.drawCalls;
        ++stats.uiDrawCalls;
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    // Restores a full write mask, as a batch may have left it at 0 and later stencil clears would
    // then do nothing. Depth test, depth writes and face culling stay off and blending stays on,
    // so code drawing next has to set what it needs.
    glStencilMask(0xff);
    glBindVertexArray(0);
}

void UiPass::Release() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (buffer_) glDeleteBuffers(1, &buffer_);
    // Zeroed names make a second Release harmless for these objects, including the one from the
    // destructor, and let Draw build them anew.
    vao_ = buffer_ = 0;
    atlas_.Clear();
}

}  // namespace tp
