#pragma once
// The binary half of every model file the content tools write: buffer views, accessors and the
// bytes behind them, each accessor with a view of its own as PackGlb expects. A writer puts its
// meshes in here, names the accessors from its own JSON (materials, meshes, nodes, scenes) and
// gets the packed file back from Write.
//
// Meshes come in the engine's space (left-handed, the front toward -z, triangles clockwise seen
// from their front); `place` takes a point or direction there to glTF's space, which is
// right-handed with +z toward the viewer, and the triangles are turned to glTF's winding.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "content/models/ToyMesh.h"

namespace tp::content {

// The engine's space mirrored into glTF's.
inline glm::vec3 ToGltf(glm::vec3 v) { return {v.x, v.y, -v.z}; }

// A number as the files write it: five decimals are finer than anything the game can show.
double Tidy(double x);

struct MeshAccessors {
    int position = -1, normal = -1, uv = -1;
    int color = -1;                         // or -1 when the mesh has no vertex colours
    int morphPosition = -1, morphNormal = -1;  // of blend shape 0, or -1 when it has none
    std::vector<int> parts;                 // the triangles of each part, -1 for an empty part

    // The glTF primitive that draws part `part` with `material`.
    nlohmann::json Primitive(size_t part, int material) const;
};

class GlbBuilder {
public:
    // Buffer
    MeshAccessors Mesh(MeshData mesh, const std::function<glm::vec3(glm::vec3)>& place = ToGltf);
    int Vec3(const std::vector<glm::vec3>& values, bool bounds);
    int Vec2(const std::vector<glm::vec2>& values);
    int Vec4(const std::vector<glm::vec4>& values);
    // Triangles of a mesh with `vertexCount` vertices, turned from the engine's winding to glTF's.
    int Triangles(std::vector<uint32_t> indices, size_t vertexCount);

    // File: `doc` with this buffer, packed; empty with `error` set when it cannot be made.
    std::vector<uint8_t> Write(nlohmann::json doc, std::string& error) const;

private:
    int Add(const void* data, size_t size, int target, int componentType, const char* type, size_t count);

    nlohmann::json views_ = nlohmann::json::array();
    nlohmann::json accessors_ = nlohmann::json::array();
    std::vector<uint8_t> bin_;
    std::vector<std::pair<MeshData, MeshAccessors>> stored_;  // in glTF's space
};

}  // namespace tp::content
