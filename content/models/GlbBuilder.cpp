/*
 * Collects mesh data into one growing byte buffer, along with the JSON that describes it, and
 * joins both to a caller's document at the end. Mesh converts a whole mesh and hands its lists to
 * Vec3, Vec2, Vec4 and Triangles, which flatten them and store them through Add. The numbers they
 * return are positions in the accessor list, which Primitive puts into the JSON. Write leaves the
 * builder unchanged, so accessor numbers stay valid across calls.
 */
#include "content/models/GlbBuilder.h"

#include <algorithm>
#include <cmath>

#include "content/models/GlbPacking.h"
#include "engine/assets/Glb.h"

namespace tp::content {
namespace {

constexpr int kFloat = 5126, kUnsignedShort = 5123, kUnsignedInt = 5125;
constexpr int kArrayBuffer = 34962, kElementBuffer = 34963;

// Compares exactly, with no tolerance, and includes the split into parts, because the stored
// accessors cover the triangles too.
bool Same(const MeshData& a, const MeshData& b) {
    return a.positions == b.positions && a.normals == b.normals && a.uvs == b.uvs && a.colors == b.colors &&
           a.morphPositions == b.morphPositions && a.morphNormals == b.morphNormals && a.parts == b.parts;
}

}  // namespace

// For example, 0.1234567 becomes 12345.67, rounds to 12346 and comes back as 0.12346.
double Tidy(double x) { return std::round(x * 1e5) / 1e5; }

// Colours and blend shape are left out when their accessor is -1. Indices have no such check, so
// callers must skip a part whose entry is -1; a part number out of range throws.
nlohmann::json MeshAccessors::Primitive(size_t part, int material) const {
    nlohmann::json attributes = {{"POSITION", position}, {"NORMAL", normal}, {"TEXCOORD_0", uv}};
    if (color >= 0) attributes["COLOR_0"] = color;
    nlohmann::json p = {{"attributes", attributes}, {"indices", parts.at(part)}, {"material", material}, {"mode", 4}};
    if (morphPosition >= 0) p["targets"] = {{{"POSITION", morphPosition}, {"NORMAL", morphNormal}}};
    return p;
}

// Works on its own copy of the mesh. `place` isn't told whether it gets a position or a normal, so
// it must suit both: a shift, for instance, would be added to the normals as well.
MeshAccessors GlbBuilder::Mesh(MeshData mesh, const std::function<glm::vec3(glm::vec3)>& place) {
    for (auto* list : {&mesh.positions, &mesh.normals, &mesh.morphPositions, &mesh.morphNormals})
        for (glm::vec3& v : *list) v = place(v);
    // A mesh drawn twice (a dome in each player's colour) is stored once.
    for (const auto& [earlier, accessors] : stored_)
        if (Same(earlier, mesh)) return accessors;
    MeshAccessors a;
    a.position = Vec3(mesh.positions, true);
    a.normal = Vec3(mesh.normals, false);
    a.uv = Vec2(mesh.uvs);
    if (!mesh.colors.empty()) a.color = Vec4(mesh.colors);
    if (!mesh.morphPositions.empty()) {
        a.morphPosition = Vec3(mesh.morphPositions, true);
        a.morphNormal = Vec3(mesh.morphNormals, false);
    }
    for (const auto& part : mesh.parts) a.parts.push_back(part.empty() ? -1 : Triangles(part, mesh.positions.size()));
    // The mesh is moved away only now, since its vertex count is needed for the parts above.
    stored_.emplace_back(std::move(mesh), a);
    return a;
}

int GlbBuilder::Vec3(const std::vector<glm::vec3>& values, bool bounds) {
    std::vector<float> flat;
    flat.reserve(values.size() * 3);
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (const glm::vec3& v : values) {
        flat.insert(flat.end(), {v.x, v.y, v.z});
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    const int a = Add(flat.data(), flat.size() * 4, kArrayBuffer, kFloat, "VEC3", values.size());
    // glTF requires min and max on positions. An empty list gets none, as lo and hi would still
    // hold their starting values of 1e30 and -1e30.
    if (bounds && !values.empty()) {
        accessors_[static_cast<size_t>(a)]["min"] = {lo.x, lo.y, lo.z};
        accessors_[static_cast<size_t>(a)]["max"] = {hi.x, hi.y, hi.z};
    }
    return a;
}

int GlbBuilder::Vec2(const std::vector<glm::vec2>& values) {
    std::vector<float> flat;
    flat.reserve(values.size() * 2);
    for (const glm::vec2& v : values) flat.insert(flat.end(), {v.x, v.y});
    return Add(flat.data(), flat.size() * 4, kArrayBuffer, kFloat, "VEC2", values.size());
}

int GlbBuilder::Vec4(const std::vector<glm::vec4>& values) {
    std::vector<float> flat;
    flat.reserve(values.size() * 4);
    for (const glm::vec4& v : values) flat.insert(flat.end(), {v.r, v.g, v.b, v.a});
    return Add(flat.data(), flat.size() * 4, kArrayBuffer, kFloat, "VEC4", values.size());
}

int GlbBuilder::Triangles(std::vector<uint32_t> indices, size_t vertexCount) {
    // Mirroring z turns the engine's clockwise fronts into glTF's counter-clockwise ones.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) std::swap(indices[i + 1], indices[i + 2]);
    uint32_t lo = ~0u, hi = 0;
    for (uint32_t i : indices) lo = std::min(lo, i), hi = std::max(hi, i);
    int a = 0;
    // With at most 65535 vertices the highest index is 65534, which fits 16 bits and avoids 65535,
    // a value glTF doesn't allow as an index. Larger meshes take 32 bits.
    if (vertexCount <= 65535) {
        const std::vector<uint16_t> shorts(indices.begin(), indices.end());
        a = Add(shorts.data(), shorts.size() * 2, kElementBuffer, kUnsignedShort, "SCALAR", shorts.size());
    } else {
        a = Add(indices.data(), indices.size() * 4, kElementBuffer, kUnsignedInt, "SCALAR", indices.size());
    }
    accessors_[static_cast<size_t>(a)]["min"] = {lo};
    accessors_[static_cast<size_t>(a)]["max"] = {hi};
    return a;
}

// Starts each block on a multiple of 4, as float data needs: three 16-bit indices take 6 bytes, so
// the next block begins at 8. One view and one accessor are added together, which keeps their
// numbers equal.
int GlbBuilder::Add(const void* data, size_t size, int target, int componentType, const char* type, size_t count) {
    while (bin_.size() % 4) bin_.push_back(0);
    const size_t offset = bin_.size();
    const auto* p = static_cast<const uint8_t*>(data);
    bin_.insert(bin_.end(), p, p + size);
    views_.push_back({{"buffer", 0}, {"byteOffset", offset}, {"byteLength", size}, {"target", target}});
    accessors_.push_back({{"bufferView", views_.size() - 1}, {"componentType", componentType}, {"type", type}, {"count", count}});
    return static_cast<int>(accessors_.size() - 1);
}

std::vector<uint8_t> GlbBuilder::Write(nlohmann::json doc, std::string& error) const {
    GlbParts parts;
    if (bin_.empty()) {
        // A file with no mesh has no binary chunk, and nothing to pack.
        parts.json = nlohmann::ordered_json::parse(doc.dump());
        return JoinGlb(parts);
    }
    doc["bufferViews"] = views_;
    doc["accessors"] = accessors_;
    // Padding goes on a copy, since Add pads only before a block and the last one may end
    // unevenly. The buffer length is taken afterwards and so includes it.
    parts.bin = bin_;
    while (parts.bin.size() % 4) parts.bin.push_back(0);
    doc["buffers"] = {{{"byteLength", parts.bin.size()}}};
    // Going through text turns the document into the ordered JSON type that GlbParts holds.
    parts.json = nlohmann::ordered_json::parse(doc.dump());
    return PackGlb(JoinGlb(parts), error);
}

}  // namespace tp::content
