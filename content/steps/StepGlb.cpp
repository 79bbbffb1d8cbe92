#include "content/steps/StepGlb.h"

#include <cmath>
#include <cstring>
#include <sstream>
#include <tiny_gltf.h>

#include "content/models/GlbPacking.h"

namespace tp::content {
namespace {

namespace gltf = tinygltf;

// The engine is left-handed with +z away from the viewer, glTF right-handed with +z toward it.
glm::vec3 ToGltf(glm::vec3 v) { return {v.x, v.y, -v.z}; }
double Tidy(double x) { return std::round(x * 1e5) / 1e5; }

}  // namespace

struct StepGlb::Impl {
    gltf::Model model;
    std::vector<nlohmann::json> extras;

    int Add(const void* data, size_t size, int target, int componentType, int type, size_t count) {
        auto& bytes = model.buffers[0].data;
        while (bytes.size() % 4) bytes.push_back(0);
        gltf::BufferView view;
        view.buffer = 0;
        view.byteOffset = bytes.size();
        view.byteLength = size;
        view.target = target;
        const auto* p = static_cast<const unsigned char*>(data);
        bytes.insert(bytes.end(), p, p + size);
        model.bufferViews.push_back(view);
        gltf::Accessor accessor;
        accessor.bufferView = static_cast<int>(model.bufferViews.size() - 1);
        accessor.componentType = componentType;
        accessor.type = type;
        accessor.count = count;
        model.accessors.push_back(accessor);
        return static_cast<int>(model.accessors.size() - 1);
    }
    int Vec3(const std::vector<glm::vec3>& v, bool bounds) {
        std::vector<float> flat;
        glm::vec3 lo(1e30f), hi(-1e30f);
        for (const auto& p : v) {
            flat.insert(flat.end(), {p.x, p.y, p.z});
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        const int a = Add(flat.data(), flat.size() * 4, TINYGLTF_TARGET_ARRAY_BUFFER, TINYGLTF_COMPONENT_TYPE_FLOAT,
                          TINYGLTF_TYPE_VEC3, v.size());
        if (bounds && !v.empty()) {
            model.accessors[static_cast<size_t>(a)].minValues = {lo.x, lo.y, lo.z};
            model.accessors[static_cast<size_t>(a)].maxValues = {hi.x, hi.y, hi.z};
        }
        return a;
    }
    int Vec2(const std::vector<glm::vec2>& v) {
        std::vector<float> flat;
        for (const auto& p : v) flat.insert(flat.end(), {p.x, p.y});
        return Add(flat.data(), flat.size() * 4, TINYGLTF_TARGET_ARRAY_BUFFER, TINYGLTF_COMPONENT_TYPE_FLOAT,
                   TINYGLTF_TYPE_VEC2, v.size());
    }
    int Indices(const std::vector<uint32_t>& v) {
        uint32_t lo = ~0u, hi = 0;
        for (uint32_t i : v) lo = std::min(lo, i), hi = std::max(hi, i);
        const int a = Add(v.data(), v.size() * 4, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER,
                          TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, TINYGLTF_TYPE_SCALAR, v.size());
        model.accessors[static_cast<size_t>(a)].minValues = {static_cast<double>(lo)};
        model.accessors[static_cast<size_t>(a)].maxValues = {static_cast<double>(hi)};
        return a;
    }
};

StepGlb::StepGlb() : impl_(new Impl) {
    impl_->model.asset.version = "2.0";
    impl_->model.asset.generator = "Tinsel Pop tpcontent";
    impl_->model.buffers.resize(1);
}

StepGlb::~StepGlb() { delete impl_; }

int StepGlb::Material(const std::string& name, glm::vec3 color, glm::vec3 emission, float roughness) {
    gltf::Material m;
    m.name = name;
    m.pbrMetallicRoughness.baseColorFactor = {Tidy(color.r), Tidy(color.g), Tidy(color.b), 1.0};
    m.pbrMetallicRoughness.metallicFactor = 0.0;
    m.pbrMetallicRoughness.roughnessFactor = roughness;
    if (emission != glm::vec3(0.0f)) m.emissiveFactor = {Tidy(emission.r), Tidy(emission.g), Tidy(emission.b)};
    impl_->model.materials.push_back(m);
    return static_cast<int>(impl_->model.materials.size() - 1);
}

int StepGlb::Mesh(const std::string& name, MeshData mesh, const std::vector<int>& materials, bool lying) {
    auto place = [lying](glm::vec3 v) { return ToGltf(lying ? Lay(v) : v); };
    for (auto& p : mesh.positions) p = place(p);
    for (auto& n : mesh.normals) n = place(n);
    for (auto& d : mesh.morphPositions) d = place(d);
    for (auto& d : mesh.morphNormals) d = place(d);
    const int position = impl_->Vec3(mesh.positions, true);
    const int normal = impl_->Vec3(mesh.normals, false);
    const int uv = impl_->Vec2(mesh.uvs);
    int morphPosition = -1, morphNormal = -1;
    if (!mesh.morphPositions.empty()) {
        morphPosition = impl_->Vec3(mesh.morphPositions, true);
        morphNormal = impl_->Vec3(mesh.morphNormals, false);
    }
    gltf::Mesh out;
    out.name = name;
    for (size_t i = 0; i < mesh.parts.size(); ++i) {
        auto part = mesh.parts[i];
        if (part.empty()) continue;
        // Mirroring z turns the engine's clockwise fronts into glTF's counter-clockwise ones.
        for (size_t k = 0; k + 2 < part.size(); k += 3) std::swap(part[k + 1], part[k + 2]);
        gltf::Primitive p;
        p.attributes = {{"POSITION", position}, {"NORMAL", normal}, {"TEXCOORD_0", uv}};
        p.indices = impl_->Indices(part);
        p.material = materials[std::min(i, materials.size() - 1)];
        p.mode = TINYGLTF_MODE_TRIANGLES;
        if (morphPosition >= 0) p.targets = {{{"POSITION", morphPosition}, {"NORMAL", morphNormal}}};
        out.primitives.push_back(p);
    }
    if (morphPosition >= 0) {
        out.weights = {0.0};
        out.extras = gltf::Value(gltf::Value::Object{
            {"targetNames", gltf::Value(gltf::Value::Array{gltf::Value(std::string("Pushed"))})}});
    }
    impl_->model.meshes.push_back(out);
    return static_cast<int>(impl_->model.meshes.size() - 1);
}

int StepGlb::Node(const std::string& name, int mesh, glm::vec3 position, glm::quat rotation, glm::vec3 scale,
                  nlohmann::json extras) {
    gltf::Node node;
    node.name = name;
    node.mesh = mesh;
    const glm::vec3 t = ToGltf(position);
    if (t != glm::vec3(0.0f)) node.translation = {Tidy(t.x), Tidy(t.y), Tidy(t.z)};
    // Mirroring z keeps an axis' z and flips the x and y of a rotation.
    if (rotation != glm::quat(1, 0, 0, 0))
        node.rotation = {Tidy(-rotation.x), Tidy(-rotation.y), Tidy(rotation.z), Tidy(rotation.w)};
    if (scale != glm::vec3(1.0f)) node.scale = {Tidy(scale.x), Tidy(scale.y), Tidy(scale.z)};
    impl_->model.nodes.push_back(node);
    impl_->extras.push_back(std::move(extras));
    return static_cast<int>(impl_->model.nodes.size() - 1);
}

void StepGlb::AddChild(int parent, int child) {
    impl_->model.nodes[static_cast<size_t>(parent)].children.push_back(child);
}

void StepGlb::Hide(int node) {
    nlohmann::json& e = impl_->extras[static_cast<size_t>(node)];
    if (e.is_null()) e = nlohmann::json::object();
    e["active"] = false;
}

// tinygltf writes an empty object as null, so the extras (where "collision": {} must stay {}) go
// into the JSON chunk after it has written the file.
std::vector<unsigned char> StepGlb::Write(int root, std::string& error) {
    gltf::Model& model = impl_->model;
    gltf::Scene scene;
    scene.name = model.nodes[static_cast<size_t>(root)].name;
    scene.nodes = {root};
    model.scenes = {scene};
    model.defaultScene = 0;
    std::ostringstream stream;
    gltf::TinyGLTF writer;
    if (!writer.WriteGltfSceneToStream(&model, stream, false, true)) {
        error = "tinygltf could not write the template";
        return {};
    }
    std::string glb = stream.str();
    uint32_t length = 0;
    std::memcpy(&length, glb.data() + 12, 4);
    nlohmann::json doc = nlohmann::json::parse(glb.begin() + 20, glb.begin() + 20 + length, nullptr, false);
    if (!doc.is_object() || !doc.contains("nodes") || doc["nodes"].size() != impl_->extras.size()) {
        error = "the written glTF could not be read back";
        return {};
    }
    for (size_t i = 0; i < impl_->extras.size(); ++i)
        if (!impl_->extras[i].is_null()) doc["nodes"][i]["extras"] = impl_->extras[i];
    std::string text = doc.dump();
    while (text.size() % 4) text.push_back(' ');
    const std::string rest = glb.substr(20 + length);
    std::string out = glb.substr(0, 12);
    const uint32_t jsonLength = static_cast<uint32_t>(text.size());
    const uint32_t jsonType = 0x4E4F534Au;
    const uint32_t total = static_cast<uint32_t>(12 + 8 + text.size() + rest.size());
    out.append(reinterpret_cast<const char*>(&jsonLength), 4);
    out.append(reinterpret_cast<const char*>(&jsonType), 4);
    out += text;
    out += rest;
    std::memcpy(out.data() + 8, &total, 4);
    return PackGlb(std::vector<uint8_t>(out.begin(), out.end()), error);
}

}  // namespace tp::content
