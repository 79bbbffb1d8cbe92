#pragma once
// The three meshes of a toy, in the engine's space (left-handed, the front toward -z, triangles
// clockwise seen from their front) with the toy standing upright:
//   the slab: the silhouette extruded with a rounded bevel, holes where the bubbles sit, one part
//             (material slot) per bubble group; printed features lie just over both faces, in
//             the part of the group beneath them, tinted by vertex colour;
//   a bubble: a thin dome membrane standing out at the front, with the wall of its hole; its morph
//             pushes the membrane through to the back, the mirror of the raised dome;
//   a ring:   a torus round the bubble on each face of the slab.

#include <cstdint>
#include <vector>
#include <glm/glm.hpp>

#include "content/models/ToyLayout.h"

namespace tp::content {

struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;                  // v = 0 at the top of a picture
    std::vector<glm::vec4> colors;               // multiply the material's colour, or empty (white)
    std::vector<glm::vec3> morphPositions;       // deltas of morph target 0, or empty
    std::vector<glm::vec3> morphNormals;
    std::vector<std::vector<uint32_t>> parts;    // triangle lists, one per material slot

    uint32_t Add(glm::vec3 position, glm::vec3 normal, glm::vec2 uv);
    // Adds a triangle wound so that its front faces `outward`.
    void Triangle(size_t part, uint32_t a, uint32_t b, uint32_t c, glm::vec3 outward);
};

MeshData BuildSlab(const ToyLayout& toy);
// `segments` around a bubble or a ring; RoundSegments picks as few as keep a circle of that
// radius within a quarter of a pixel of round on a toy in the popping scene.
MeshData BuildBubble(float radius, int segments = 32);
MeshData BuildRing(float radius, int segments = 32);
int RoundSegments(float radius);

// Closed outlines of field <= 0 over a grid, each loop with the inside on its left.
std::vector<std::vector<glm::vec2>> Contours(const Sdf& field, glm::vec2 lo, glm::vec2 hi, float step);

}  // namespace tp::content
