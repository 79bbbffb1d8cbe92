// A toy as glTF 2.0 binary.
//
// [SECTION] Space: the standing frame, the lying frame and glTF's own
// [SECTION] Buffer: views and accessors
// [SECTION] Model: materials, meshes, nodes, extras

#include "content/models/ToyGlb.h"

#include <cmath>
#include <cstring>
#include <sstream>
#include <nlohmann/json.hpp>
#include <tiny_gltf.h>

#include "content/models/GlbPacking.h"
#include "content/models/Palette.h"
#include "content/models/ToyMesh.h"

namespace tp::content {
namespace {

namespace gltf = tinygltf;

// ---------------------------------------------------------------------------------------------
// [SECTION] Space
// ---------------------------------------------------------------------------------------------

// Toys that turn about their local z lie in their local xz-plane, front toward local +y, and the
// root stands them up (x = -90 degrees): the completion turn about local z then shows their back.
// The two that turn about y stand in their local xy-plane with no rotation.
struct Frame {
    bool lying = true;
    glm::vec3 Local(glm::vec3 v) const { return lying ? glm::vec3(v.x, -v.z, v.y) : v; }
};

// The engine is left-handed with +z away from the viewer, glTF right-handed with +z toward it.
glm::vec3 ToGltf(glm::vec3 v) { return {v.x, v.y, -v.z}; }

double Tidy(double x) { return std::round(x * 1e5) / 1e5; }

// ---------------------------------------------------------------------------------------------
// [SECTION] Buffer
// ---------------------------------------------------------------------------------------------

class BufferBuilder {
public:
    explicit BufferBuilder(gltf::Model& model) : model_(model) {}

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
        if (bounds) {
            model_.accessors[static_cast<size_t>(a)].minValues = {lo.x, lo.y, lo.z};
            model_.accessors[static_cast<size_t>(a)].maxValues = {hi.x, hi.y, hi.z};
        }
        return a;
    }
    int Vec2(const std::vector<glm::vec2>& v) {
        std::vector<float> flat;
        for (const auto& p : v) flat.insert(flat.end(), {p.x, p.y});
        return Add(flat.data(), flat.size() * 4, TINYGLTF_TARGET_ARRAY_BUFFER, TINYGLTF_COMPONENT_TYPE_FLOAT,
                   TINYGLTF_TYPE_VEC2, v.size());
    }
    int Vec4(const std::vector<glm::vec4>& v) {
        std::vector<float> flat;
        for (const auto& c : v) flat.insert(flat.end(), {c.r, c.g, c.b, c.a});
        return Add(flat.data(), flat.size() * 4, TINYGLTF_TARGET_ARRAY_BUFFER, TINYGLTF_COMPONENT_TYPE_FLOAT,
                   TINYGLTF_TYPE_VEC4, v.size());
    }
    int Indices(const std::vector<uint32_t>& v, size_t vertexCount) {
        uint32_t lo = ~0u, hi = 0;
        for (uint32_t i : v) lo = std::min(lo, i), hi = std::max(hi, i);
        int a = 0;
        if (vertexCount <= 65535) {
            std::vector<uint16_t> shorts(v.begin(), v.end());
            a = Add(shorts.data(), shorts.size() * 2, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER,
                    TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TYPE_SCALAR, v.size());
        } else {
            a = Add(v.data(), v.size() * 4, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT,
                    TINYGLTF_TYPE_SCALAR, v.size());
        }
        model_.accessors[static_cast<size_t>(a)].minValues = {static_cast<double>(lo)};
        model_.accessors[static_cast<size_t>(a)].maxValues = {static_cast<double>(hi)};
        return a;
    }

private:
    int Add(const void* data, size_t size, int target, int componentType, int type, size_t count) {
        auto& bytes = model_.buffers[0].data;
        while (bytes.size() % 4) bytes.push_back(0);
        gltf::BufferView view;
        view.buffer = 0;
        view.byteOffset = bytes.size();
        view.byteLength = size;
        view.target = target;
        const auto* p = static_cast<const unsigned char*>(data);
        bytes.insert(bytes.end(), p, p + size);
        model_.bufferViews.push_back(view);
        gltf::Accessor accessor;
        accessor.bufferView = static_cast<int>(model_.bufferViews.size() - 1);
        accessor.componentType = componentType;
        accessor.type = type;
        accessor.count = count;
        model_.accessors.push_back(accessor);
        return static_cast<int>(model_.accessors.size() - 1);
    }

    gltf::Model& model_;
};

struct Accessors {
    int position = -1, normal = -1, uv = -1, color = -1, morphPosition = -1, morphNormal = -1;
    std::vector<int> parts;
};

Accessors Store(BufferBuilder& buffer, MeshData mesh, const Frame& frame) {
    for (auto& p : mesh.positions) p = ToGltf(frame.Local(p));
    for (auto& n : mesh.normals) n = ToGltf(frame.Local(n));
    for (auto& d : mesh.morphPositions) d = ToGltf(frame.Local(d));
    for (auto& d : mesh.morphNormals) d = ToGltf(frame.Local(d));
    Accessors a;
    a.position = buffer.Vec3(mesh.positions, true);
    a.normal = buffer.Vec3(mesh.normals, false);
    a.uv = buffer.Vec2(mesh.uvs);
    if (!mesh.colors.empty()) a.color = buffer.Vec4(mesh.colors);
    if (!mesh.morphPositions.empty()) {
        a.morphPosition = buffer.Vec3(mesh.morphPositions, true);
        a.morphNormal = buffer.Vec3(mesh.morphNormals, false);
    }
    for (auto part : mesh.parts) {
        // Mirroring z turns the engine's clockwise fronts into glTF's counter-clockwise ones.
        for (size_t i = 0; i + 2 < part.size(); i += 3) std::swap(part[i + 1], part[i + 2]);
        a.parts.push_back(part.empty() ? -1 : buffer.Indices(part, mesh.positions.size()));
    }
    return a;
}

gltf::Primitive Primitive(const Accessors& a, int part, int material) {
    gltf::Primitive p;
    p.attributes = {{"POSITION", a.position}, {"NORMAL", a.normal}, {"TEXCOORD_0", a.uv}};
    if (a.color >= 0) p.attributes["COLOR_0"] = a.color;
    p.indices = a.parts[static_cast<size_t>(part)];
    p.material = material;
    p.mode = TINYGLTF_MODE_TRIANGLES;
    if (a.morphPosition >= 0) p.targets = {{{"POSITION", a.morphPosition}, {"NORMAL", a.morphNormal}}};
    return p;
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Model
// ---------------------------------------------------------------------------------------------

nlohmann::json Color(glm::vec4 c) { return {Tidy(c.r), Tidy(c.g), Tidy(c.b), Tidy(c.a)}; }

// tinygltf writes an empty object as null, so the extras (where "Pop": {} must stay {}) are put
// into the JSON chunk after it has written the file.
bool PutExtras(std::string& glb, const std::vector<nlohmann::json>& extras, std::string& error) {
    uint32_t length = 0;
    std::memcpy(&length, glb.data() + 12, 4);
    nlohmann::json doc = nlohmann::json::parse(glb.begin() + 20, glb.begin() + 20 + length, nullptr, false);
    if (!doc.is_object() || !doc.contains("nodes") || doc["nodes"].size() != extras.size()) {
        error = "the written glTF could not be read back";
        return false;
    }
    for (size_t i = 0; i < extras.size(); ++i)
        if (!extras[i].is_null()) doc["nodes"][i]["extras"] = extras[i];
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
    glb = std::move(out);
    return true;
}

}  // namespace

std::vector<unsigned char> WriteToyGlb(const ToyLayout& toy, std::string& error) {
    const ToyDef& def = *toy.def;
    const Frame frame{def.angle != "y"};
    const bool glow = !def.neon.empty();
    const float r = toy.radius;

    gltf::Model model;
    model.asset.version = "2.0";
    model.asset.generator = "Tinsel Pop tpcontent";
    model.buffers.resize(1);
    BufferBuilder buffer(model);
    const Accessors slab = Store(buffer, BuildSlab(toy), frame);
    const Accessors bubble = Store(buffer, BuildBubble(r), frame);
    const Accessors ring = Store(buffer, BuildRing(r), frame);

    const size_t groups = toy.groups.size();
    for (size_t g = 0; g < groups; ++g) {
        if (slab.parts[g] < 0) {
            error = "group " + std::to_string(g) + " has no part of the slab";
            return {};
        }
        gltf::Material m;
        m.name = "Group " + toy.groups[g].name;
        const glm::vec4 c = toy.groups[g].color;
        m.pbrMetallicRoughness.baseColorFactor = {Tidy(c.r), Tidy(c.g), Tidy(c.b), 1.0};
        m.pbrMetallicRoughness.metallicFactor = 0.0;
        m.pbrMetallicRoughness.roughnessFactor = 0.35;
        if (glow) {
            const glm::vec3 e = kNeonTable[static_cast<size_t>(std::stoi(toy.groups[g].name))].glow * 0.6f;
            m.emissiveFactor = {Tidy(e.r), Tidy(e.g), Tidy(e.b)};
        }
        model.materials.push_back(m);
    }

    gltf::Mesh slabMesh;
    slabMesh.name = "Slab";
    for (size_t g = 0; g < groups; ++g) slabMesh.primitives.push_back(Primitive(slab, static_cast<int>(g), static_cast<int>(g)));
    model.meshes.push_back(slabMesh);
    for (size_t g = 0; g < groups; ++g) {
        gltf::Mesh dome;
        dome.name = "Bubble " + toy.groups[g].name;
        dome.primitives.push_back(Primitive(bubble, 0, static_cast<int>(g)));
        dome.weights = {0.0};
        dome.extras = gltf::Value(gltf::Value::Object{{"targetNames", gltf::Value(gltf::Value::Array{gltf::Value(std::string("Pushed"))})}});
        model.meshes.push_back(dome);
    }
    for (size_t g = 0; g < groups; ++g) {
        gltf::Mesh torus;
        torus.name = "Ring " + toy.groups[g].name;
        torus.primitives.push_back(Primitive(ring, 0, static_cast<int>(g)));
        model.meshes.push_back(torus);
    }

    std::vector<nlohmann::json> extras;
    auto addNode = [&](gltf::Node node, nlohmann::json nodeExtras) {
        model.nodes.push_back(std::move(node));
        extras.push_back(std::move(nodeExtras));
        return static_cast<int>(model.nodes.size() - 1);
    };

    nlohmann::json colors = nlohmann::json::array();
    for (const auto& g : toy.groups) colors.push_back(Color(g.color));
    gltf::Node root;
    root.name = def.name;
    root.mesh = 0;
    if (frame.lying) {
        // x = -90 degrees in the engine; mirrored into glTF space that is +90 about x.
        const double s = std::sqrt(0.5);
        root.rotation = {s, 0.0, 0.0, s};
    }
    const int rootIndex = addNode(root, {{"components",
                                          {{"ColorList",
                                            {{"angle", def.angle},
                                             {"gameMode", def.gameMode},
                                             {"isSimpleDimpleSound", def.softPop},
                                             {"IsRingAttached", true},
                                             {"PosAngle", def.angle},
                                             {"colors", colors}}}}}});
    std::vector<int> groupNodes;
    for (size_t g = 0; g < groups; ++g) {
        gltf::Node group;
        group.name = toy.groups[g].name;
        groupNodes.push_back(addNode(group, nullptr));
    }
    model.nodes[static_cast<size_t>(rootIndex)].children = groupNodes;
    const nlohmann::json bubbleExtras = {
        {"components", {{glow ? "Popglow" : "Pop", nlohmann::json::object()},
                        {"SphereCollider", {{"radius", Tidy(r)}, {"center", {0.0, 0.0, 0.0}}}}}}};
    for (const auto& b : toy.bubbles) {
        const size_t g = static_cast<size_t>(b.group);
        gltf::Node ringNode;
        ringNode.name = "Ring";
        ringNode.mesh = static_cast<int>(1 + groups + g);
        const int ringIndex = addNode(ringNode, nullptr);
        gltf::Node node;
        node.name = "Bubble";
        node.mesh = static_cast<int>(1 + g);
        const glm::vec3 at = ToGltf(frame.Local({b.position, 0.0f}));
        node.translation = {Tidy(at.x), Tidy(at.y), Tidy(at.z)};
        node.children = {ringIndex};
        const int bubbleIndex = addNode(node, bubbleExtras);
        model.nodes[static_cast<size_t>(groupNodes[g])].children.push_back(bubbleIndex);
    }
    gltf::Scene scene;
    scene.name = def.name;
    scene.nodes = {rootIndex};
    model.scenes.push_back(scene);
    model.defaultScene = 0;

    std::ostringstream stream;
    gltf::TinyGLTF writer;
    if (!writer.WriteGltfSceneToStream(&model, stream, false, true)) {
        error = "tinygltf could not write the model";
        return {};
    }
    std::string glb = stream.str();
    if (!PutExtras(glb, extras, error)) return {};
    return PackGlb(std::vector<uint8_t>(glb.begin(), glb.end()), error);
}

}  // namespace tp::content
