/*
 * Keeps a GL copy of each mesh, keyed by the mesh's address. Get decides whether the copy is still
 * good and calls Upload when it is not; Upload interleaves the vertices, filters the triangles and
 * records the attribute layout in a vertex array. Only a weak reference to the mesh is held, so
 * the cache does not keep it alive, and Sweep must be called to free copies whose mesh is gone. A
 * pointer from Get lasts until Sweep removes that entry or Release empties the cache.
 */
#include "backend/sdl/render/GpuMeshCache.h"

#include <algorithm>
#include <epoxy/gl.h>

#include "engine/core/Log.h"

namespace tp {
namespace {

// Attribute locations of the mesh programs.
constexpr GLuint kPosition = 0, kNormal = 1, kUv = 2, kColor = 3, kShape0 = 4;

}  // namespace

const GpuMesh* GpuMeshCache::Get(const std::shared_ptr<Mesh>& mesh) {
    if (!mesh || mesh->positions.empty()) return nullptr;
    auto [it, added] = meshes_.try_emplace(mesh.get());
    GpuMesh& gpu = it->second;
    // Another mesh at the address of one that died: its copy is stale.
    if (!added && gpu.source.expired()) Free(gpu);
    // Free zeroes the vertex array's name, so a new mesh at an old address is uploaded even if its
    // version number equals the old one.
    if (gpu.vao == 0 || gpu.version != mesh->Version()) {
        gpu.source = mesh;
        Upload(gpu, *mesh);
    }
    return &gpu;
}

void GpuMeshCache::Upload(GpuMesh& gpu, const Mesh& mesh) {
    ++uploads_;
    const size_t n = mesh.VertexCount();
    const int shapes = std::min(static_cast<int>(mesh.blendShapes.size()), kMaxGpuShapes);
    if (static_cast<int>(mesh.blendShapes.size()) > kMaxGpuShapes && Log::FirstTime("mesh shapes " + mesh.name))
        Log::Warn("mesh ", mesh.name, ": only its first ", kMaxGpuShapes, " of ", mesh.blendShapes.size(),
                  " blend shapes are drawn");
    // Position 3, normal 3, uv 2 and colour 4 make 12 floats; each shape adds 3 for position and 3
    // for normal deltas. Two shapes give 24 floats, or 96 bytes a vertex.
    const size_t stride = 12 + 6 * static_cast<size_t>(shapes);  // floats per vertex
    scratch_.assign(n * stride, 0.0f);
    for (size_t v = 0; v < n; ++v) {
        float* o = &scratch_[v * stride];
        const glm::vec3 p = mesh.positions[v];
        // Lists shorter than the positions are filled in for each vertex: a normal along -z, uv
        // zero, white, and no movement for blend shapes.
        const glm::vec3 nn = v < mesh.normals.size() ? mesh.normals[v] : glm::vec3(0, 0, -1);
        const glm::vec2 uv = v < mesh.uvs.size() ? mesh.uvs[v] : glm::vec2(0.0f);
        const glm::vec4 c = v < mesh.colors.size() ? mesh.colors[v] : glm::vec4(1.0f);
        const float base[12] = {p.x, p.y, p.z, nn.x, nn.y, nn.z, uv.x, uv.y, c.r, c.g, c.b, c.a};
        std::copy(base, base + 12, o);
        for (int s = 0; s < shapes; ++s) {
            const BlendShape& shape = mesh.blendShapes[static_cast<size_t>(s)];
            const glm::vec3 dp = v < shape.positionDeltas.size() ? shape.positionDeltas[v] : glm::vec3(0.0f);
            const glm::vec3 dn = v < shape.normalDeltas.size() ? shape.normalDeltas[v] : glm::vec3(0.0f);
            const float delta[6] = {dp.x, dp.y, dp.z, dn.x, dn.y, dn.z};
            std::copy(delta, delta + 6, o + 12 + 6 * s);
        }
    }
    // Indices past the vertex list would read outside the buffer: such triangles are dropped.
    indices_.clear();
    gpu.submeshes.clear();
    bool dropped = false;
    for (const auto& sub : mesh.submeshes) {
        GpuMesh::Range r{static_cast<uint32_t>(indices_.size()), 0};
        // Written as i + 2 < size so that an empty list does not wrap below zero; one or two
        // indices left over at the end are ignored.
        for (size_t i = 0; i + 2 < sub.size(); i += 3) {
            if (sub[i] >= n || sub[i + 1] >= n || sub[i + 2] >= n) {
                dropped = true;
                continue;
            }
            indices_.insert(indices_.end(), {sub[i], sub[i + 1], sub[i + 2]});
        }
        r.count = static_cast<uint32_t>(indices_.size()) - r.first;
        // Pushed even when no triangle was kept, so that range i still belongs to the mesh's
        // submesh i.
        gpu.submeshes.push_back(r);
    }
    if (dropped && Log::FirstTime("mesh indices " + mesh.name))
        Log::Warn("mesh ", mesh.name, ": triangles with indices past its ", n, " vertices are not drawn");

    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vertexBuffer);
        glGenBuffers(1, &gpu.indexBuffer);
    }
    // Bound before the index buffer, because the vertex array remembers that binding; drawing then
    // needs only the vertex array.
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * sizeof(float)), scratch_.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(uint32_t)),
                 indices_.data(), GL_STATIC_DRAW);
    const GLsizei bytes = static_cast<GLsizei>(stride * sizeof(float));
    // Each pointer also captures the buffer bound to GL_ARRAY_BUFFER at the time, so this must run
    // after the vertex buffer is bound.
    auto attrib = [&](GLuint location, int size, size_t offsetFloats) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, bytes,
                              reinterpret_cast<const void*>(offsetFloats * sizeof(float)));
    };
    attrib(kPosition, 3, 0);
    attrib(kNormal, 3, 3);
    attrib(kUv, 2, 6);
    attrib(kColor, 4, 8);
    // Covers all possible shapes, not just the present ones: the vertex array is reused, so a mesh
    // that lost a shape would keep its old attributes enabled. Shape 0 uses locations 4 and 5,
    // shape 1 uses 6 and 7.
    for (int s = 0; s < kMaxGpuShapes; ++s) {
        const GLuint at = kShape0 + 2 * static_cast<GLuint>(s);
        if (s < shapes) {
            attrib(at, 3, 12 + 6 * static_cast<size_t>(s));
            attrib(at + 1, 3, 15 + 6 * static_cast<size_t>(s));
        } else {
            // Without the shape the attribute reads its constant value, zero.
            glDisableVertexAttribArray(at);
            glDisableVertexAttribArray(at + 1);
        }
    }
    // Unbound so that a later index buffer binding does not alter this mesh's vertex array.
    glBindVertexArray(0);
    gpu.gpuShapes = shapes;
    gpu.version = mesh.Version();
}

void GpuMeshCache::Free(GpuMesh& gpu) {
    if (gpu.vao) glDeleteVertexArrays(1, &gpu.vao);
    if (gpu.vertexBuffer) glDeleteBuffers(1, &gpu.vertexBuffer);
    if (gpu.indexBuffer) glDeleteBuffers(1, &gpu.indexBuffer);
    gpu = GpuMesh{};
}

void GpuMeshCache::Sweep() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.source.expired()) {
            Free(it->second);
            // Erasing invalidates the iterator, so the loop goes on from the one that erase
            // returns.
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

void GpuMeshCache::Release() {
    for (auto& [key, gpu] : meshes_) Free(gpu);
    meshes_.clear();
}

}  // namespace tp
