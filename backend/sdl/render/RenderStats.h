#pragma once
// What the renderer did in its last frame, for benchmarks and tests.

#include <cstdint>

namespace tp {

struct RenderStats {
    int cameras = 0;          // camera passes drawn
    int drawCalls = 0;        // GL draw calls, the interface included
    int meshInstances = 0;    // mesh submeshes drawn (instanced draws count each instance)
    int triangles = 0;
    int particles = 0;
    int uiDrawCalls = 0;
    int glowDrawCalls = 0;    // of the halo around emissive surfaces (in drawCalls too)
    uint64_t meshUploads = 0;     // since the renderer started
    uint64_t textureUploads = 0;  // since the renderer started
};

// What the renderer has spent since it started, for the start-up report.
struct RenderTotals {
    int programsBuilt = 0;
    int programsFromCache = 0;    // of those, taken from binaries kept by an earlier run
    double programSeconds = 0.0;
    uint64_t textureUploads = 0;
    uint64_t textureBytes = 0;    // RGBA bytes uploaded
    double textureSeconds = 0.0;  // flipping, uploading and mipmapping
    int fontsOpened = 0;          // font and outline pairs
    double fontSeconds = 0.0;
    int frames = 0;               // frames drawn, each wholly (a frame that could not draw is not counted)
    double frameSeconds = 0.0;    // asking the GL for them, the driver's own work at draw time included
};

}  // namespace tp
