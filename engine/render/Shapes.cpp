#include "engine/render/Shapes.h"

#include <algorithm>
#include <cmath>
#include <vector>
#include <glm/gtc/constants.hpp>

namespace tp {
namespace {

constexpr float kTau = glm::two_pi<float>();

// Triangles of a grid of rows x cols vertices (row-major), wound clockwise seen from the front
// when rows go outwards and columns turn clockwise seen from -z.
void GridTriangles(std::vector<uint32_t>& out, uint32_t first, int rows, int cols, bool flip) {
    for (int r = 0; r + 1 < rows; ++r)
        for (int c = 0; c + 1 < cols; ++c) {
            const uint32_t a = first + static_cast<uint32_t>(r * cols + c), b = a + 1;
            const uint32_t d = a + static_cast<uint32_t>(cols), e = d + 1;
            if (flip) out.insert(out.end(), {a, b, d, b, e, d});
            else out.insert(out.end(), {a, d, b, b, d, e});
        }
}

}  // namespace

std::shared_ptr<Mesh> MakeDomeMesh(float radius, float height, int rings, int segments) {
    rings = std::max(rings, 2);
    segments = std::max(segments, 3);
    auto m = std::make_shared<Mesh>();
    m->name = "Dome";
    BlendShape push{"Push", {}, {}};
    // Rows from the base (phi = 0) to the top; the top row collapses onto the apex.
    for (int r = 0; r <= rings; ++r) {
        const float phi = glm::half_pi<float>() * static_cast<float>(r) / static_cast<float>(rings);
        const float across = r == rings ? 0.0f : std::cos(phi);
        for (int s = 0; s <= segments; ++s) {
            const float a = kTau * static_cast<float>(s) / static_cast<float>(segments);
            const float cx = std::cos(a), cy = std::sin(a);
            const glm::vec3 p{radius * across * cx, radius * across * cy, r == rings ? -height : -height * std::sin(phi)};
            // The ellipsoid's gradient; the apex takes the straight-up normal.
            glm::vec3 n = r == rings ? glm::vec3(0, 0, -1)
                                     : glm::normalize(glm::vec3(p.x / (radius * radius), p.y / (radius * radius),
                                                                p.z / (height * height)));
            m->positions.push_back(p);
            m->normals.push_back(n);
            m->uvs.push_back({0.5f + 0.5f * cx * across, 0.5f + 0.5f * cy * across});
            push.positionDeltas.push_back({0.0f, 0.0f, -2.0f * p.z});
            // Seen from the front the mirrored dome is the inside of a bowl: its normals lean
            // inwards instead of outwards and still face the viewer.
            push.normalDeltas.push_back({-2.0f * n.x, -2.0f * n.y, 0.0f});
        }
    }
    m->submeshes.emplace_back();
    // Columns turn counter-clockwise seen from -z (angle grows from +x to +y), rows go inwards;
    // the last band meets the apex in one triangle per column.
    std::vector<uint32_t>& tris = m->submeshes[0];
    GridTriangles(tris, 0, rings, segments + 1, false);
    const uint32_t cols = static_cast<uint32_t>(segments + 1), last = static_cast<uint32_t>(rings - 1) * cols;
    for (uint32_t c = 0; c < static_cast<uint32_t>(segments); ++c) tris.insert(tris.end(), {last + c, last + cols + c, last + c + 1});
    m->blendShapes.push_back(std::move(push));
    m->RecalculateBounds();
    return m;
}

std::shared_ptr<Mesh> MakeRingMesh(float radius, float tube, int segments, int sides) {
    segments = std::max(segments, 3);
    sides = std::max(sides, 3);
    auto m = std::make_shared<Mesh>();
    m->name = "Ring";
    for (int s = 0; s <= segments; ++s) {
        const float a = kTau * static_cast<float>(s) / static_cast<float>(segments);
        const glm::vec3 out{std::cos(a), std::sin(a), 0.0f};
        for (int k = 0; k <= sides; ++k) {
            const float b = kTau * static_cast<float>(k) / static_cast<float>(sides);
            const glm::vec3 n = out * std::cos(b) + glm::vec3(0, 0, -std::sin(b));
            m->positions.push_back(out * radius + n * tube);
            m->normals.push_back(n);
            m->uvs.push_back({static_cast<float>(s) / static_cast<float>(segments),
                              static_cast<float>(k) / static_cast<float>(sides)});
        }
    }
    m->submeshes.emplace_back();
    GridTriangles(m->submeshes[0], 0, segments + 1, sides + 1, true);
    m->RecalculateBounds();
    return m;
}

std::shared_ptr<Mesh> MakeSlabMesh(float width, float height, float thickness, float corner, float bevel,
                                   int cornerSteps, int bevelSteps) {
    cornerSteps = std::max(cornerSteps, 1);
    bevelSteps = std::max(bevelSteps, 1);
    const float halfW = width * 0.5f, halfH = height * 0.5f, halfT = thickness * 0.5f;
    corner = std::clamp(corner, 0.0f, std::min(halfW, halfH));
    bevel = std::clamp(bevel, 0.0f, std::min(corner, halfT));

    // The outline: four quarter circles, counter-clockwise seen from -z, starting at the right.
    struct OutlinePoint {
        glm::vec2 centre;  // the corner's centre
        glm::vec2 dir;     // outward direction
    };
    std::vector<OutlinePoint> outline;
    const glm::vec2 centres[4] = {{halfW - corner, halfH - corner}, {-(halfW - corner), halfH - corner},
                                  {-(halfW - corner), -(halfH - corner)}, {halfW - corner, -(halfH - corner)}};
    for (int q = 0; q < 4; ++q)
        for (int s = 0; s <= cornerSteps; ++s) {
            const float a = glm::half_pi<float>() * (static_cast<float>(q) + static_cast<float>(s) / static_cast<float>(cornerSteps));
            outline.push_back({centres[q], {std::cos(a), std::sin(a)}});
        }
    outline.push_back(outline.front());  // closes the loop with its own vertices for the seam
    const int cols = static_cast<int>(outline.size());

    // The profile from the front face's edge, over the front bevel, down the side, over the back
    // bevel: (inset from the outline, z, normal's outward part, normal's z part).
    struct ProfilePoint {
        float inset, z, nOut, nZ;
    };
    std::vector<ProfilePoint> profile;
    for (int b = bevelSteps; b >= 0; --b) {
        const float t = glm::half_pi<float>() * static_cast<float>(b) / static_cast<float>(bevelSteps);
        profile.push_back({bevel * (1.0f - std::cos(t)), -(halfT - bevel + bevel * std::sin(t)), std::cos(t), -std::sin(t)});
    }
    for (int b = 0; b <= bevelSteps; ++b) {
        const float t = glm::half_pi<float>() * static_cast<float>(b) / static_cast<float>(bevelSteps);
        profile.push_back({bevel * (1.0f - std::cos(t)), halfT - bevel + bevel * std::sin(t), std::cos(t), std::sin(t)});
    }

    auto m = std::make_shared<Mesh>();
    m->name = "Slab";
    m->submeshes.emplace_back();
    auto uvOf = [&](glm::vec2 p) { return glm::vec2(p.x / width + 0.5f, p.y / height + 0.5f); };
    for (const ProfilePoint& pp : profile)
        for (const OutlinePoint& op : outline) {
            const glm::vec2 xy = op.centre + op.dir * (corner - pp.inset);
            m->positions.push_back({xy, pp.z});
            m->normals.push_back(glm::normalize(glm::vec3(op.dir * pp.nOut, pp.nZ)));
            m->uvs.push_back(uvOf(xy));
        }
    GridTriangles(m->submeshes[0], 0, static_cast<int>(profile.size()), cols, true);

    // Front and back caps: fans from the centre over the inset outline.
    for (int side = 0; side < 2; ++side) {
        const float z = side == 0 ? -halfT : halfT;
        const uint32_t centre = static_cast<uint32_t>(m->positions.size());
        m->positions.push_back({0, 0, z});
        m->normals.push_back({0, 0, side == 0 ? -1.0f : 1.0f});
        m->uvs.push_back({0.5f, 0.5f});
        for (const OutlinePoint& op : outline) {
            const glm::vec2 xy = op.centre + op.dir * (corner - bevel);
            m->positions.push_back({xy, z});
            m->normals.push_back({0, 0, side == 0 ? -1.0f : 1.0f});
            m->uvs.push_back(uvOf(xy));
        }
        for (int i = 0; i + 1 < cols; ++i) {
            const uint32_t a = centre + 1 + static_cast<uint32_t>(i), b = a + 1;
            // The outline turns counter-clockwise seen from -z: clockwise from the front is c, b, a.
            if (side == 0) m->submeshes[0].insert(m->submeshes[0].end(), {centre, b, a});
            else m->submeshes[0].insert(m->submeshes[0].end(), {centre, a, b});
        }
    }
    m->RecalculateBounds();
    return m;
}

std::shared_ptr<Mesh> MakeQuadMesh() {
    auto m = std::make_shared<Mesh>();
    m->name = "Quad";
    m->positions = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    m->normals.assign(4, {0, 0, -1});
    m->uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Clockwise seen from -z: bottom left, top left, top right.
    m->submeshes = {{0, 3, 2, 0, 2, 1}};
    m->RecalculateBounds();
    return m;
}

}  // namespace tp
