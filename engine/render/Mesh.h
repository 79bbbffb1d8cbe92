#pragma once
// Triangle mesh with several submeshes (one per material slot) and blend shapes: per-vertex
// position and normal deltas, mixed by the renderer's weights (0 to 100).

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace tp {

struct BlendShape {
    std::string name;
    std::vector<glm::vec3> positionDeltas;  // one per vertex
    std::vector<glm::vec3> normalDeltas;    // one per vertex, or empty
};

class Mesh {
public:
    // Vertex data
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;       // may be empty
    std::vector<glm::vec4> colors;    // may be empty
    // One index list per material slot; triangles wound clockwise seen from their front
    std::vector<std::vector<uint32_t>> submeshes;
    std::vector<BlendShape> blendShapes;
    std::string name;

    size_t VertexCount() const { return positions.size(); }
    void RecalculateNormals();
    void RecalculateBounds();
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};

    // The renderer uploads a mesh once and again only when this moves on.
    uint64_t Version() const { return version_; }
    void MarkChanged() { ++version_; }

private:
    uint64_t version_ = 1;
};

}  // namespace tp
