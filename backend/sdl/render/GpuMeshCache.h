#pragma once
// Meshes on the GPU: one vertex array per mesh, uploaded the first time it is drawn and again only
// when Mesh::Version moves on; dropped when the mesh itself is gone.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Mesh.h"

namespace tp {

struct GpuMesh {
    struct Range {
        uint32_t first = 0;   // index offset
        uint32_t count = 0;   // indices
    };
    uint32_t vao = 0;
    uint32_t vertexBuffer = 0;
    uint32_t indexBuffer = 0;
    std::vector<Range> submeshes;
    uint64_t version = 0;
    int gpuShapes = 0;             // blend shapes mixed on the GPU (at most kMaxGpuShapes)
    std::weak_ptr<Mesh> source;
};

class GpuMeshCache {
public:
    static constexpr int kMaxGpuShapes = 2;

    GpuMeshCache() = default;
    ~GpuMeshCache() { Release(); }
    GpuMeshCache(const GpuMeshCache&) = delete;
    GpuMeshCache& operator=(const GpuMeshCache&) = delete;

    // The GPU copy of a mesh, uploaded when new or changed; null for an empty mesh.
    const GpuMesh* Get(const std::shared_ptr<Mesh>& mesh);
    void Sweep();              // frees the copies of meshes that are gone
    void Release();            // frees everything (the GL context is going)
    size_t Count() const { return meshes_.size(); }
    uint64_t Uploads() const { return uploads_; }

private:
    void Upload(GpuMesh& gpu, const Mesh& mesh);
    static void Free(GpuMesh& gpu);

    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    std::vector<float> scratch_;      // interleaved vertices while uploading
    std::vector<uint32_t> indices_;
    uint64_t uploads_ = 0;
};

}  // namespace tp
