#pragma once
// Smooths the stair-steps along the edges of the drawn world in one full-screen pass, for frames
// drawn without multisampling: a 4x multisampled colour and depth buffer at 1080 x 1920 takes
// about 66 MB, this pass one plain colour texture more (8 MB). Where the brightness changes
// sharply, each pixel is blended along the edge's direction; flat areas come out unchanged. The
// interface is drawn after it, so letters and pictures stay sharp.
//
//   filter.Apply(target, dialect);   // the target's world picture into its resolved frame

#include <cstdint>

#include "backend/sdl/render/GlProgram.h"
#include "backend/sdl/render/ShaderLibrary.h"

namespace tp {

class RenderTarget;

class EdgeFilter {
public:
    EdgeFilter() = default;
    ~EdgeFilter() { Release(); }
    EdgeFilter(const EdgeFilter&) = delete;
    EdgeFilter& operator=(const EdgeFilter&) = delete;

    // Draws the target's world picture, filtered, into its resolved frame and leaves that bound;
    // false (logged once) when the program does not build, and the picture is copied unfiltered.
    bool Apply(const RenderTarget& target, ShaderDialect dialect);
    void Release();                              // the GL objects; the context is about to go

    static ProgramSource Program();              // for checking it in both dialects

private:
    GlProgram program_;
    uint32_t emptyVao_ = 0;                      // the full-screen triangle takes no attributes
    int texelLocation_ = -1;
    bool built_ = false;
    bool failed_ = false;
};

}  // namespace tp
