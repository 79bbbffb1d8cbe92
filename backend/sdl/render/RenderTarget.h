#pragma once
// Where a frame is drawn: a multisampled colour + depth/stencil buffer when the GL offers it,
// resolved at the end of the frame into a plain colour texture. Without multisampling the world
// may be drawn into a colour texture of its own that the edge filter reads into the resolved
// frame, the interface going straight onto that. The resolved frame is what the window shows
// (scaled into its letterbox) and what a screen capture reads.
//
// Without multisampling, the depth/stencil buffer and the world's own picture (8 MB each at
// 1080 x 1920) are made on the first frame that needs them and kept: a screen of interface only,
// as the home menu is, clears its backdrop colour straight into the resolved frame.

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
    bool Ensure(glm::ivec2 size, int samples, bool filterEdges = false);
    // What this frame draws: 3D objects (depth, and the edge filter's picture when filtering) and
    // interface masks (stencil). False if the GL refuses a buffer; the frame then draws without it.
    bool Prepare(bool world, bool masks);
    void BindForDrawing() const;                // where the world is drawn
    void BindForInterface() const;              // where the interface is drawn over it
    void Resolve() const;                       // multisampled buffer into the colour texture
    void ReadPixels(std::vector<uint8_t>& rgbaBottomUp) const;
    void Release();

    glm::ivec2 Size() const { return size_; }
    int Samples() const { return samples_; }
    uint32_t ResolvedFramebuffer() const { return resolveFbo_; }
    bool FiltersEdges() const { return filterThisFrame_; }   // the world goes through the filter this frame
    bool HasDepth() const { return resolveDepth_ != 0 || msaaDepth_ != 0; }
    bool HasWorldPicture() const { return worldColor_ != 0; }
    uint32_t WorldFramebuffer() const { return worldFbo_; }   // 0 until a frame filters
    uint32_t WorldTexture() const { return worldColor_; }
    bool Valid() const { return resolveFbo_ != 0; }

private:
    bool MakeDepth();
    bool MakeWorldPicture();

    glm::ivec2 size_{0, 0};
    int samples_ = 0;              // 0: drawn straight into the resolve buffers
    uint32_t msaaFbo_ = 0;
    uint32_t msaaColor_ = 0;
    uint32_t msaaDepth_ = 0;
    uint32_t resolveFbo_ = 0;
    uint32_t resolveColor_ = 0;    // texture
    uint32_t resolveDepth_ = 0;    // renderbuffer, used when not multisampled
    uint32_t worldFbo_ = 0;        // the edge filter's input, sharing resolveDepth_
    uint32_t worldColor_ = 0;      // texture
    bool filterEdges_ = false;     // asked for, and not multisampled
    bool worldRefused_ = false;    // the GL would not make the filter's picture: drawn unfiltered
    bool filterThisFrame_ = false;
};

}  // namespace tp
