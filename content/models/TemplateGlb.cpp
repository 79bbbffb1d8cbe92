#include "content/models/TemplateGlb.h"

#include <cmath>
#include <sstream>
#include <tiny_gltf.h>

#include "content/models/GlbPacking.h"

namespace tp::content {
namespace {

namespace gltf = tinygltf;

// The engine is left-handed with +z away from the viewer, glTF right-handed with +z toward it.
glm::vec3 ToGltf(glm::vec3 v) { return {v.x, v.y, -v.z}; }

double Tidy(double x) { return std::round(x * 1e5) / 1e5; }

int AddView(gltf::Model& model, const void* data, size_t size, int target) {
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
    return static_cast<int>(model.bufferViews.size() - 1);
}

int AddAccessor(gltf::Model& model, int view, int componentType, int type, size_t count) {
    gltf::Accessor accessor;
    accessor.bufferView = view;
    accessor.componentType = componentType;
    accessor.type = type;
    accessor.count = count;
    model.accessors.push_back(accessor);
    return static_cast<int>(model.accessors.size() - 1);
}

int Vec3(gltf::Model& model, const std::vector<glm::vec3>& values, bool bounds) {
    std::vector<float> flat;
    flat.reserve(values.size() * 3);
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (const glm::vec3& v : values) {
        const glm::vec3 g = ToGltf(v);
        flat.insert(flat.end(), {g.x, g.y, g.z});
        lo = glm::min(lo, g);
        hi = glm::max(hi, g);
    }
    const int view = AddView(model, flat.data(), flat.size() * 4, TINYGLTF_TARGET_ARRAY_BUFFER);
    const int a = AddAccessor(model, view, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, values.size());
    if (bounds) {
        model.accessors[static_cast<size_t>(a)].minValues = {lo.x, lo.y, lo.z};
        model.accessors[static_cast<size_t>(a)].maxValues = {hi.x, hi.y, hi.z};
    }
    return a;
}

int Vec2(gltf::Model& model, const std::vector<glm::vec2>& values) {
    std::vector<float> flat;
    flat.reserve(values.size() * 2);
    for (const glm::vec2& v : values) flat.insert(flat.end(), {v.x, v.y});
    const int view = AddView(model, flat.data(), flat.size() * 4, TINYGLTF_TARGET_ARRAY_BUFFER);
    return AddAccessor(model, view, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC2, values.size());
}

int Indices(gltf::Model& model, std::vector<uint32_t> indices) {
    // Mirroring z turns the engine's clockwise fronts into glTF's counter-clockwise ones.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) std::swap(indices[i + 1], indices[i + 2]);
    const int view = AddView(model, indices.data(), indices.size() * 4, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
    return AddAccessor(model, view, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, TINYGLTF_TYPE_SCALAR, indices.size());
}

gltf::Value ToValue(const nlohmann::json& j) {
    if (j.is_object()) {
        gltf::Value::Object o;
        for (auto it = j.begin(); it != j.end(); ++it) o[it.key()] = ToValue(it.value());
        return gltf::Value(std::move(o));
    }
    if (j.is_array()) {
        gltf::Value::Array a;
        for (const auto& e : j) a.push_back(ToValue(e));
        return gltf::Value(std::move(a));
    }
    if (j.is_boolean()) return gltf::Value(j.get<bool>());
    if (j.is_number_integer()) return gltf::Value(j.get<int>());
    if (j.is_number()) return gltf::Value(j.get<double>());
    if (j.is_string()) return gltf::Value(j.get<std::string>());
    return gltf::Value();
}

}  // namespace

std::vector<unsigned char> WriteTemplateGlb(const TemplateModel& source, std::string& error) {
    if (source.nodes.empty()) {
        error = "a template needs a root node";
        return {};
    }
    gltf::Model model;
    model.asset.version = "2.0";
    model.asset.generator = "Tinsel Pop tpcontent";
    model.buffers.resize(1);

    for (const TemplateMaterial& m : source.materials) {
        gltf::Material g;
        g.name = m.name;
        g.pbrMetallicRoughness.baseColorFactor = {Tidy(m.color.r), Tidy(m.color.g), Tidy(m.color.b), Tidy(m.color.a)};
        g.pbrMetallicRoughness.metallicFactor = 0.0;
        g.pbrMetallicRoughness.roughnessFactor = m.roughness;
        g.alphaMode = m.blend ? "BLEND" : "OPAQUE";
        g.doubleSided = m.doubleSided;
        model.materials.push_back(g);
    }

    // One glTF mesh per node that draws, so each keeps its own material.
    std::vector<int> meshAccessors[4];  // position, normal, uv, morph position; per source mesh
    std::vector<int> morphNormals;
    std::vector<int> indexAccessors;
    for (const MeshData& mesh : source.meshes) {
        if (mesh.parts.size() != 1 || mesh.positions.empty()) {
            error = "a template mesh needs vertices and exactly one triangle list";
            return {};
        }
        meshAccessors[0].push_back(Vec3(model, mesh.positions, true));
        meshAccessors[1].push_back(Vec3(model, mesh.normals, false));
        meshAccessors[2].push_back(Vec2(model, mesh.uvs));
        const bool morph = !mesh.morphPositions.empty();
        meshAccessors[3].push_back(morph ? Vec3(model, mesh.morphPositions, true) : -1);
        morphNormals.push_back(morph ? Vec3(model, mesh.morphNormals, false) : -1);
        indexAccessors.push_back(Indices(model, mesh.parts[0]));
    }

    for (const TemplateNode& n : source.nodes) {
        gltf::Node node;
        node.name = n.name;
        if (n.mesh >= 0) {
            const size_t k = static_cast<size_t>(n.mesh);
            if (k >= source.meshes.size() || n.material < 0 ||
                static_cast<size_t>(n.material) >= source.materials.size()) {
                error = "node \"" + n.name + "\" names a mesh or material that is not there";
                return {};
            }
            gltf::Primitive p;
            p.attributes = {{"POSITION", meshAccessors[0][k]}, {"NORMAL", meshAccessors[1][k]},
                            {"TEXCOORD_0", meshAccessors[2][k]}};
            p.indices = indexAccessors[k];
            p.material = n.material;
            p.mode = TINYGLTF_MODE_TRIANGLES;
            gltf::Mesh mesh;
            mesh.name = n.name;
            if (meshAccessors[3][k] >= 0) {
                p.targets = {{{"POSITION", meshAccessors[3][k]}, {"NORMAL", morphNormals[k]}}};
                mesh.weights = {0.0};
                mesh.extras = gltf::Value(gltf::Value::Object{
                    {"targetNames", gltf::Value(gltf::Value::Array{gltf::Value(std::string("Pressed"))})}});
            }
            mesh.primitives.push_back(p);
            model.meshes.push_back(mesh);
            node.mesh = static_cast<int>(model.meshes.size() - 1);
        }
        const glm::vec3 at = ToGltf(n.position);
        if (at != glm::vec3(0.0f)) node.translation = {Tidy(at.x), Tidy(at.y), Tidy(at.z)};
        if (n.scale != glm::vec3(1.0f)) node.scale = {Tidy(n.scale.x), Tidy(n.scale.y), Tidy(n.scale.z)};
        node.children = n.children;
        if (n.components.is_object() && !n.components.empty())
            node.extras = ToValue(nlohmann::json{{"components", n.components}});
        model.nodes.push_back(node);
    }
    gltf::Scene scene;
    scene.name = source.nodes[0].name;
    scene.nodes = {0};
    model.scenes.push_back(scene);
    model.defaultScene = 0;

    if (model.buffers[0].data.empty()) model.buffers.clear();  // a file with no mesh has no binary chunk

    std::ostringstream stream;
    gltf::TinyGLTF writer;
    if (!writer.WriteGltfSceneToStream(&model, stream, false, true)) {
        error = "tinygltf could not write the template";
        return {};
    }
    const std::string glb = stream.str();
    if (model.buffers.empty()) return std::vector<unsigned char>(glb.begin(), glb.end());
    return PackGlb(std::vector<uint8_t>(glb.begin(), glb.end()), error);
}

}  // namespace tp::content
