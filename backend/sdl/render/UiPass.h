#pragma once
// Draws the interface's draw list over the frame: pictures as they come, texts laid out here
// (wrapped and aligned in their rect, an outline behind the face) from the glyph atlas. Vertices
// of the whole list go up in one buffer; a draw call is made per run of one picture and one clip.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "backend/sdl/render/GlyphAtlas.h"
#include "engine/render/Material.h"

namespace tp {

class GlProgram;
class GpuTextureCache;
class FontLibrary;
struct RenderStats;
struct UiDrawList;
struct UiDrawItem;

class UiPass {
public:
    UiPass() = default;
    ~UiPass() { Release(); }
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    void Draw(const UiDrawList& list, glm::vec2 screenSize, GlProgram& program, GpuTextureCache& textures,
              FontLibrary& fonts, RenderStats& stats);
    void Release();

private:
    struct Vertex {
        glm::vec2 position;
        glm::vec2 uv;
        glm::vec4 color;
    };
    struct Batch {
        std::shared_ptr<Texture> picture;  // null: plain white; its GL copy is fetched at draw time
        int glyphPage = -1;                // >= 0: a page of the glyph atlas instead of the picture
        bool minified = false;             // some of it is drawn smaller than the picture: it needs mips
        uint32_t first = 0;
        uint32_t count = 0;
        glm::ivec4 scissor{0};     // x, y, width, height; width < 0: none
        StencilState stencil;
    };
    void AddText(const UiDrawList& list, const UiDrawItem& item, FontLibrary& fonts);
    void AddQuad(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d, glm::vec4 uv, glm::vec4 color);
    void Flush();                          // the vertices added since the last batch, as the current state says
    static bool SameStencil(const StencilState& a, const StencilState& b);
    static bool Minified(const UiDrawList& list, const UiDrawItem& item, size_t first, size_t count);

    GlyphAtlas atlas_;
    std::shared_ptr<Texture> currentPicture_;  // of the vertices added since the last batch
    int currentGlyphPage_ = -1;
    bool currentMinified_ = false;
    glm::ivec4 currentScissor_{0, 0, -1, -1};
    StencilState currentStencil_;              // of the vertices added since the last batch
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    std::vector<uint32_t> codepoints_;
    std::vector<uint32_t> lineBreaks_;     // index into codepoints_ where each line starts
    std::vector<float> lineWidths_;
    uint32_t vao_ = 0;
    uint32_t buffer_ = 0;
};

}  // namespace tp
