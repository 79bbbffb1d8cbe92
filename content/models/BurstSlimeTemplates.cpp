// The templates of the burst board and the slime toy.
//
// [SECTION] Burst tile: a silicone dome (blend shape 0 = pressed) over a coloured disc
// [SECTION] Burst board: the parent of the tiles, in tile units of 34 to a pixel
// [SECTION] Slime: a soft, dense blob with its collider

#include <cmath>
#include <map>
#include <numbers>
#include <utility>

#include "content/Generator.h"
#include "content/models/TemplateGlb.h"
#include "content/models/ToyLayout.h"
#include "engine/core/Log.h"

namespace tp::content {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

TemplateNode Node(std::string name, int mesh, int material) {
    TemplateNode node;
    node.name = std::move(name);
    node.mesh = mesh;
    node.material = material;
    return node;
}

bool Write(const Context& ctx, const TemplateModel& model, const char* path) {
    std::string error;
    const std::vector<unsigned char> bytes = WriteTemplateGlb(model, error);
    if (bytes.empty()) {
        Log::Error("burst and slime templates: ", path, ": ", error);
        return false;
    }
    return WriteIfChanged(ctx.out / path, bytes);
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Burst tile
// ---------------------------------------------------------------------------------------------

// Tiles sit 34 units apart, but the board lifts rows 6 and 7 by 3 and 7 units, so rows 7 and 8
// stand only 27 apart: the disc and the ring stay inside that, and the dome leaves a narrow
// gutter of the disc around it. The collider reaches further, so a slide finds every tile.
constexpr float kTileDome = 11.4f;
constexpr float kTileDisc = 13.4f;
constexpr float kTileReach = 16.0f;

MeshData Disc(float radius, float z) {
    constexpr int kSegments = 40;
    MeshData mesh;
    const glm::vec3 front(0, 0, -1);
    const uint32_t centre = mesh.Add({0, 0, z}, front, {0.5f, 0.5f});
    for (int s = 0; s < kSegments; ++s) {
        const float t = 2 * kPi * static_cast<float>(s) / kSegments;
        const glm::vec2 d(std::cos(t), std::sin(t));
        mesh.Add({radius * d.x, radius * d.y, z}, front, {0.5f + d.x / 2, 0.5f - d.y / 2});
    }
    for (int s = 0; s < kSegments; ++s)
        mesh.Triangle(0, centre, static_cast<uint32_t>(1 + s), static_cast<uint32_t>(1 + (s + 1) % kSegments), front);
    return mesh;
}

// The ring on the tile's front face only: the back is never seen.
MeshData FrontRing(float radius) {
    MeshData both = BuildRing(radius);
    MeshData front;
    front.parts.resize(1);
    std::vector<int> map(both.positions.size(), -1);
    for (size_t i = 0; i + 2 < both.parts[0].size(); i += 3) {
        const uint32_t* t = &both.parts[0][i];
        if (both.positions[t[0]].z > 0) continue;
        for (int k = 0; k < 3; ++k) {
            int& m = map[t[k]];
            if (m < 0) m = static_cast<int>(front.Add(both.positions[t[k]], both.normals[t[k]], both.uvs[t[k]]));
            front.parts[0].push_back(static_cast<uint32_t>(m));
        }
    }
    return front;
}

TemplateModel BurstTile() {
    TemplateModel t;
    t.meshes.push_back(BuildBubble(kTileDome));
    t.meshes.push_back(Disc(kTileDisc, kThickness * kTileDome * 0.5f));
    t.meshes.push_back(FrontRing(kTileDome));
    // Both take the tile's colour at run time; these are what an uncoloured tile would show.
    t.materials.push_back({.name = "Bubble", .color = {1, 1, 1, 0.35f}, .roughness = 0.2f, .blend = true});
    t.materials.push_back({.name = "Disc", .color = {1, 1, 1, 0.35f}, .roughness = 1.0f, .blend = true});
    // A soft outline round every bubble, so that even white ones read on a light board.
    t.materials.push_back({.name = "Ring", .color = {0.3f, 0.22f, 0.26f, 0.3f}, .roughness = 0.4f, .blend = true});
    TemplateNode& tile = t.nodes.emplace_back(Node("Tile", 0, 0));
    tile.children = {1, 2};
    tile.components = {{"SphereCollider", {{"radius", kTileReach}, {"center", {0.0, 0.0, 0.0}}}}};
    t.nodes.push_back(Node("Disc", 1, 1));
    t.nodes.push_back(Node("Ring", 2, 2));
    return t;
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Burst board
// ---------------------------------------------------------------------------------------------

// 34 tile units to a pixel make a 16-pixel picture about 5.4 units wide in the world.
TemplateModel BurstBoard() {
    TemplateModel t;
    t.nodes.emplace_back(Node("Board", -1, -1)).scale = glm::vec3(0.01f);
    return t;
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Slime
// ---------------------------------------------------------------------------------------------

// An icosphere of 2562 vertices, shared along every edge so that the recomputed normals of a
// dent have no seam; squashed into a soft pillow of slime that faces the player, its picture
// projected from the front.
TemplateModel Slime() {
    constexpr int kSubdivisions = 4;
    const float g = (1.0f + std::sqrt(5.0f)) / 2;
    std::vector<glm::vec3> v = {{-1, g, 0}, {1, g, 0}, {-1, -g, 0}, {1, -g, 0}, {0, -1, g}, {0, 1, g},
                                {0, -1, -g}, {0, 1, -g}, {g, 0, -1}, {g, 0, 1}, {-g, 0, -1}, {-g, 0, 1}};
    for (auto& p : v) p = glm::normalize(p);
    std::vector<glm::uvec3> faces = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                     {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                     {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                     {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
    for (int s = 0; s < kSubdivisions; ++s) {
        std::map<std::pair<uint32_t, uint32_t>, uint32_t> middles;
        auto middle = [&](uint32_t a, uint32_t b) {
            const auto key = std::minmax(a, b);
            if (auto it = middles.find(key); it != middles.end()) return it->second;
            v.push_back(glm::normalize(v[a] + v[b]));
            const uint32_t i = static_cast<uint32_t>(v.size() - 1);
            middles[key] = i;
            return i;
        };
        std::vector<glm::uvec3> next;
        for (const glm::uvec3& f : faces) {
            const uint32_t ab = middle(f.x, f.y), bc = middle(f.y, f.z), ca = middle(f.z, f.x);
            next.insert(next.end(), {{f.x, ab, ca}, {f.y, bc, ab}, {f.z, ca, bc}, {ab, bc, ca}});
        }
        faces = std::move(next);
    }

    const glm::vec3 half(2.3f, 1.9f, 1.05f);  // the pillow's half extents
    MeshData mesh;
    for (const glm::vec3& d : v) {
        // A gentle lumpiness, so the blob reads as poured rather than turned.
        const float lump = 1.0f + 0.035f * std::sin(3.0f * std::atan2(d.y, d.x) + 0.7f) * (1.0f - d.z * d.z) +
                           0.02f * std::sin(5.0f * d.y + 1.3f);
        // Flatten the front and back faces more than a plain ellipsoid would.
        const float z = d.z * (0.75f + 0.25f * d.z * d.z);
        const glm::vec3 p = glm::vec3(d.x, d.y, z) * half * lump;
        mesh.Add(p, d, {0.5f + p.x / (2 * half.x), 0.5f - p.y / (2 * half.y)});
    }
    // Normals of the final shape, averaged from its faces.
    std::vector<glm::vec3> normals(mesh.positions.size(), glm::vec3(0.0f));
    for (const glm::uvec3& f : faces) {
        const glm::vec3 a = mesh.positions[f.x], b = mesh.positions[f.y], c = mesh.positions[f.z];
        glm::vec3 n = glm::cross(b - a, c - a);
        if (glm::dot(n, a + b + c) < 0) n = -n;
        normals[f.x] += n;
        normals[f.y] += n;
        normals[f.z] += n;
    }
    for (size_t i = 0; i < normals.size(); ++i) mesh.normals[i] = glm::normalize(normals[i]);
    for (const glm::uvec3& f : faces) {
        const glm::vec3 outward = mesh.positions[f.x] + mesh.positions[f.y] + mesh.positions[f.z];
        mesh.Triangle(0, f.x, f.y, f.z, outward);
    }

    TemplateModel t;
    t.meshes.push_back(std::move(mesh));
    t.materials.push_back({.name = "Slime", .color = {1, 1, 1, 1}, .roughness = 0.1f});
    t.nodes.emplace_back(Node("Slime", 0, 0)).components = {{"MeshCollider", {{"convex", false}}}};
    return t;
}

bool WriteTemplates(const Context& ctx) {
    const bool tile = Write(ctx, BurstTile(), "Burst/Tile.glb");
    const bool board = Write(ctx, BurstBoard(), "Burst/Board.glb");
    const bool slime = Write(ctx, Slime(), "Slime/Slime.glb");
    return tile && board && slime;
}

const Register reg{"burst-slime-templates", WriteTemplates};

}  // namespace
}  // namespace tp::content
