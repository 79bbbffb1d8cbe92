#include "content/ludo/LudoGlb.h"

#include <cmath>
#include <cstring>

namespace tp::content::ludo {
namespace {

constexpr int kFloat = 5126;
constexpr int kUnsignedShort = 5123;
constexpr int kUnsignedInt = 5125;
constexpr int kArrayBuffer = 34962;
constexpr int kElementBuffer = 34963;

// The engine is left-handed with +z away from the viewer, glTF right-handed with +z toward it.
glm::vec3 ToGltf(glm::vec3 v) { return {v.x, v.y, -v.z}; }
double Tidy(double x) { return std::round(x * 1e5) / 1e5; }

void Append(std::vector<unsigned char>& out, uint32_t v) {
    unsigned char b[4];
    std::memcpy(b, &v, 4);
    out.insert(out.end(), b, b + 4);
}

}  // namespace

int GlbWriter::View(const void* data, size_t size, int target) {
    while (bin_.size() % 4) bin_.push_back(0);
    const size_t offset = bin_.size();
    const auto* p = static_cast<const unsigned char*>(data);
    bin_.insert(bin_.end(), p, p + size);
    doc_["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", offset}, {"byteLength", size}, {"target", target}});
    return static_cast<int>(doc_["bufferViews"].size() - 1);
}

int GlbWriter::Accessor(int view, int componentType, const char* type, size_t count) {
    doc_["accessors"].push_back({{"bufferView", view}, {"componentType", componentType}, {"type", type}, {"count", count}});
    return static_cast<int>(doc_["accessors"].size() - 1);
}

int GlbWriter::AddMaterial(const GlbMaterial& m) {
    doc_["materials"].push_back(
        {{"name", m.name},
         {"pbrMetallicRoughness",
          {{"baseColorFactor", {Tidy(m.color.r), Tidy(m.color.g), Tidy(m.color.b), Tidy(m.color.a)}},
           {"metallicFactor", 0.0},
           {"roughnessFactor", Tidy(m.roughness)}}}});
    return static_cast<int>(doc_["materials"].size() - 1);
}

int GlbWriter::AddMesh(const std::string& name, const MeshData& mesh, const std::vector<int>& materials) {
    auto vec3s = [&](const std::vector<glm::vec3>& v, bool bounds) {
        std::vector<float> flat;
        glm::vec3 lo(1e30f), hi(-1e30f);
        for (const glm::vec3& e : v) {
            const glm::vec3 g = ToGltf(e);
            flat.insert(flat.end(), {g.x, g.y, g.z});
            lo = glm::min(lo, g);
            hi = glm::max(hi, g);
        }
        const int a = Accessor(View(flat.data(), flat.size() * 4, kArrayBuffer), kFloat, "VEC3", v.size());
        if (bounds) {
            doc_["accessors"][static_cast<size_t>(a)]["min"] = {lo.x, lo.y, lo.z};
            doc_["accessors"][static_cast<size_t>(a)]["max"] = {hi.x, hi.y, hi.z};
        }
        return a;
    };
    const int position = vec3s(mesh.positions, true);
    const int normal = vec3s(mesh.normals, false);
    std::vector<float> uvs;
    for (const glm::vec2& uv : mesh.uvs) uvs.insert(uvs.end(), {uv.x, uv.y});
    const int uv = Accessor(View(uvs.data(), uvs.size() * 4, kArrayBuffer), kFloat, "VEC2", mesh.uvs.size());
    int morphPosition = -1, morphNormal = -1;
    if (!mesh.morphPositions.empty()) {
        morphPosition = vec3s(mesh.morphPositions, true);
        morphNormal = vec3s(mesh.morphNormals, false);
    }
    nlohmann::json primitives = nlohmann::json::array();
    for (size_t part = 0; part < mesh.parts.size(); ++part) {
        std::vector<uint32_t> indices = mesh.parts[part];
        if (indices.empty()) continue;
        // Mirroring z turns the engine's clockwise fronts into glTF's counter-clockwise ones.
        for (size_t i = 0; i + 2 < indices.size(); i += 3) std::swap(indices[i + 1], indices[i + 2]);
        uint32_t lo = ~0u, hi = 0;
        for (uint32_t i : indices) lo = std::min(lo, i), hi = std::max(hi, i);
        int a = 0;
        if (mesh.positions.size() <= 65535) {
            std::vector<uint16_t> shorts(indices.begin(), indices.end());
            a = Accessor(View(shorts.data(), shorts.size() * 2, kElementBuffer), kUnsignedShort, "SCALAR", shorts.size());
        } else {
            a = Accessor(View(indices.data(), indices.size() * 4, kElementBuffer), kUnsignedInt, "SCALAR", indices.size());
        }
        doc_["accessors"][static_cast<size_t>(a)]["min"] = {lo};
        doc_["accessors"][static_cast<size_t>(a)]["max"] = {hi};
        nlohmann::json p = {{"attributes", {{"POSITION", position}, {"NORMAL", normal}, {"TEXCOORD_0", uv}}},
                            {"indices", a},
                            {"material", materials.at(part)},
                            {"mode", 4}};
        if (morphPosition >= 0) p["targets"] = {{{"POSITION", morphPosition}, {"NORMAL", morphNormal}}};
        primitives.push_back(p);
    }
    nlohmann::json m = {{"name", name}, {"primitives", primitives}};
    if (morphPosition >= 0) {
        m["weights"] = {0.0};
        m["extras"] = {{"targetNames", {"Pressed"}}};
    }
    doc_["meshes"].push_back(m);
    return static_cast<int>(doc_["meshes"].size() - 1);
}

int GlbWriter::AddNode(const std::string& name, int parent, glm::vec3 translation, int mesh, nlohmann::json extras) {
    const glm::vec3 t = ToGltf(translation);
    nlohmann::json node = {{"name", name}};
    if (t != glm::vec3(0.0f)) node["translation"] = {Tidy(t.x), Tidy(t.y), Tidy(t.z)};
    if (mesh >= 0) node["mesh"] = mesh;
    if (!extras.is_null()) node["extras"] = std::move(extras);
    doc_["nodes"].push_back(node);
    const int index = static_cast<int>(doc_["nodes"].size() - 1);
    if (parent < 0) roots_.push_back(index);
    else doc_["nodes"][static_cast<size_t>(parent)]["children"].push_back(index);
    return index;
}

std::vector<unsigned char> GlbWriter::Bytes() const {
    nlohmann::json doc = doc_;
    doc["scenes"] = {{{"nodes", roots_}}};
    doc["scene"] = 0;
    std::vector<unsigned char> bin = bin_;
    while (bin.size() % 4) bin.push_back(0);
    doc["buffers"] = {{{"byteLength", bin.size()}}};
    std::string json = doc.dump();
    while (json.size() % 4) json.push_back(' ');
    std::vector<unsigned char> out;
    Append(out, 0x46546C67u);  // "glTF"
    Append(out, 2);
    Append(out, static_cast<uint32_t>(12 + 8 + json.size() + 8 + bin.size()));
    Append(out, static_cast<uint32_t>(json.size()));
    Append(out, 0x4E4F534Au);  // "JSON"
    out.insert(out.end(), json.begin(), json.end());
    Append(out, static_cast<uint32_t>(bin.size()));
    Append(out, 0x004E4942u);  // "BIN"
    out.insert(out.end(), bin.begin(), bin.end());
    return out;
}

}  // namespace tp::content::ludo
