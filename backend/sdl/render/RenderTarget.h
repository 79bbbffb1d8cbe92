#pragma once
// Where a frame is drawn: a multisampled colour + depth/stencil buffer when the GL offers it,
// resolved at the end of the frame into a plain colour texture. The resolved frame is what the
// window shows (scaled into its letterbox) and what a screen capture reads.

#include <cstdint>
#include <vector>
#include <glm/glm.hpp>

namespace tp {

class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget() { Release(); }
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // (Re)creates the buffers when the size or sample count changes; false if the GL refuses.
    bool Ensure(glm::ivec2 size, int samples);
    void BindForDrawing() const;
    void Resolve() const;                       // multisampled buffer into the colour texture
    void ReadPixels(std::vector<uint8_t>& rgbaBottomUp) const;
    void Release();

    glm::ivec2 Size() const { return size_; }
    int Samples() const { return samples_; }
    uint32_t ResolvedFramebuffer() const { return resolveFbo_; }
    bool Valid() const { return resolveFbo_ != 0; }

private:
    glm::ivec2 size_{0, 0};
    int samples_ = 0;              // 0: drawn straight into the resolve buffers
    uint32_t msaaFbo_ = 0;
    uint32_t msaaColor_ = 0;
    uint32_t msaaDepth_ = 0;
    uint32_t resolveFbo_ = 0;
    uint32_t resolveColor_ = 0;    // texture
    uint32_t resolveDepth_ = 0;    // renderbuffer, used when not multisampled
};

}  // namespace tp
