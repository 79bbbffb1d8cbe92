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

}  // namespace tp
