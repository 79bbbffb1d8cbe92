#pragma once
// Where a frame is drawn: a multisampled colour + depth/stencil buffer when the GL offers it,
// resolved at the end of the frame into a plain colour texture. Without multisampling the world
// may be drawn into a colour texture of its own that the edge filter reads into the resolved
// frame, the interface going straight onto that. The resolved frame is what the window shows
// (scaled into its letterbox) and what a screen capture reads.
//
// Without multisampling, every buffer (8 MB each at 1080 x 1920) is made on the first frame that
// needs it and kept. A frame that the window shows pixel for pixel and that has no interface
// masks needs no resolved frame at all: it is drawn into the window, the world (when filtered)
// through its own picture, and the interface straight over it.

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

    // Starts again when the size or sample count changes (the multisampled buffers made at once);
    // false if the GL refuses.
    bool Ensure(glm::ivec2 size, int samples, bool filterEdges = false);
    // What this frame draws: 3D objects (depth, and the edge filter's picture when filtering) and
    // interface masks (stencil), and whether it may go into the window (`window`: the window
    // shows the frame pixel for pixel). False if there is nowhere to draw it; a refused depth or
    // filter picture only leaves the frame without them.
    bool Prepare(bool world, bool masks, bool window = false);
    void BindForDrawing() const;                // where the world is drawn
    void BindForInterface() const;              // where the interface is drawn over it
    void Resolve() const;                       // multisampled buffer into the colour texture
    void ReadPixels(std::vector<uint8_t>& rgbaBottomUp) const;
    void Release();

    glm::ivec2 Size() const { return size_; }
    int Samples() const { return samples_; }
    uint32_t ResolvedFramebuffer() const { return toWindow_ ? 0 : resolveFbo_; }   // where the frame ends up
    bool ToWindow() const { return toWindow_; }                // this frame goes into the window
    bool FiltersEdges() const { return filterThisFrame_; }   // the world goes through the filter this frame
    bool HasDepth() const { return resolveDepth_ != 0 || msaaDepth_ != 0; }
    bool HasWorldPicture() const { return worldColor_ != 0; }
    uint32_t WorldFramebuffer() const { return worldFbo_; }   // 0 until a frame filters
    uint32_t WorldTexture() const { return worldColor_; }
    bool Valid() const { return resolveFbo_ != 0; }          // a resolved frame exists (the last drawn, unless ToWindow)

private:
    bool MakeResolved();
    bool MakeDepth();
    bool MakeWorldPicture();

    glm::ivec2 size_{0, 0};
    int samples_ = 0;              // 0: drawn straight into the resolve buffers
    uint32_t msaaFbo_ = 0;
    uint32_t msaaColor_ = 0;
    uint32_t msaaDepth_ = 0;
    uint32_t resolveFbo_ = 0;
    uint32_t resolveColor_ = 0;    // texture
    uint32_t resolveDepth_ = 0;    // renderbuffer, used when not multisampled, by both framebuffers
    uint32_t worldFbo_ = 0;        // the edge filter's input
    uint32_t worldColor_ = 0;      // texture
    bool filterEdges_ = false;     // asked for, and not multisampled
    bool worldRefused_ = false;    // the GL would not make the filter's picture: drawn unfiltered
    bool filterThisFrame_ = false;
    bool toWindow_ = false;
};

}  // namespace tp
