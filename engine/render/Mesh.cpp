/*
 * Derives a mesh's normals and bounding box from its positions and triangle lists.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

namespace tp {

void Mesh::RecalculateNormals() {
    normals.assign(positions.size(), glm::vec3(0.0f));
    for (const auto& sub : submeshes)
        for (size_t i = 0; i + 2 < sub.size(); i += 3) {
            const glm::vec3 a = positions[sub[i]], b = positions[sub[i + 1]], c = positions[sub[i + 2]];
            // Left unnormalized: its length is twice the triangle's area, so larger triangles
            // weigh more in a shared vertex's normal.
            const glm::vec3 n = glm::cross(b - a, c - a);
            normals[sub[i]] += n;
            normals[sub[i + 1]] += n;
            normals[sub[i + 2]] += n;
        }
    for (auto& n : normals) {
        const float len = glm::length(n);
        // Unused vertices and cancelled sums have no direction; dividing by zero would give NaN.
        n = len > 0 ? n / len : glm::vec3(0, 0, -1);
    }
    MarkChanged();
}

void Mesh::RecalculateBounds() {
    if (positions.empty()) {
        boundsMin = boundsMax = glm::vec3(0.0f);
        return;
    }
    boundsMin = boundsMax = positions[0];
    for (const auto& p : positions) {
        boundsMin = glm::min(boundsMin, p);
        boundsMax = glm::max(boundsMax, p);
    }
}

}  // namespace tp
