/*
 * Collects materials, meshes and nodes as JSON arrays beside a binary buffer for the vertex data,
 * and joins them in Write. Each adding call returns its entry's array index, and later calls refer
 * to it by that number. So materials come before the meshes that use them, and nodes before
 * AddChild or Hide.
 */
#include "content/steps/StepGlb.h"

#include "content/models/GlbBuilder.h"

namespace tp::content {

// Entries are only appended; removing or reordering them would break indices already handed out.
struct StepGlb::Impl {
    GlbBuilder buffer;
    nlohmann::json materials = nlohmann::json::array();
    nlohmann::json meshes = nlohmann::json::array();
    nlohmann::json nodes = nlohmann::json::array();
};

StepGlb::StepGlb() : impl_(new Impl) {}

StepGlb::~StepGlb() { delete impl_; }

int StepGlb::Material(const std::string& name, glm::vec3 color, glm::vec3 emission, float roughness) {
    nlohmann::json m = {{"name", name},
                        {"pbrMetallicRoughness",
                         {{"baseColorFactor", {Tidy(color.r), Tidy(color.g), Tidy(color.b), 1.0}},
                          {"metallicFactor", 0.0},
                          {"roughnessFactor", roughness}}}};
    // Left out when black, which is glTF's default.
    if (emission != glm::vec3(0.0f)) m["emissiveFactor"] = {Tidy(emission.r), Tidy(emission.g), Tidy(emission.b)};
    impl_->materials.push_back(m);
    return static_cast<int>(impl_->materials.size() - 1);
}

int StepGlb::Mesh(const std::string& name, MeshData mesh, const std::vector<int>& materials, bool lying) {
    // The vertex is laid down first and mirrored second, so Lay works in the engine's axes.
    const MeshAccessors a = impl_->buffer.Mesh(std::move(mesh), [lying](glm::vec3 v) { return ToGltf(lying ? Lay(v) : v); });
    nlohmann::json primitives = nlohmann::json::array();
    // Parts without an index are skipped. Surplus parts take the last material: with two
    // materials, part 3 uses materials[1]. The list must not be empty.
    for (size_t i = 0; i < a.parts.size(); ++i)
        if (a.parts[i] >= 0) primitives.push_back(a.Primitive(i, materials[std::min(i, materials.size() - 1)]));
    nlohmann::json out = {{"name", name}, {"primitives", primitives}};
    // The morph target starts at weight 0, so the mesh rests in its unpushed shape.
    if (a.morphPosition >= 0) {
        out["weights"] = {0.0};
        out["extras"] = {{"targetNames", {"Pushed"}}};
    }
    impl_->meshes.push_back(out);
    return static_cast<int>(impl_->meshes.size() - 1);
}

int StepGlb::Node(const std::string& name, int mesh, glm::vec3 position, glm::quat rotation, glm::vec3 scale,
                  nlohmann::json extras) {
    nlohmann::json node = {{"name", name}};
    if (mesh >= 0) node["mesh"] = mesh;
    const glm::vec3 t = ToGltf(position);
    // Compared after mirroring; a value equal to glTF's default is left out, as with rotation and
    // scale below.
    if (t != glm::vec3(0.0f)) node["translation"] = {Tidy(t.x), Tidy(t.y), Tidy(t.z)};
    // Mirroring z keeps an axis' z and flips the x and y of a rotation.
    if (rotation != glm::quat(1, 0, 0, 0))
        node["rotation"] = {Tidy(-rotation.x), Tidy(-rotation.y), Tidy(rotation.z), Tidy(rotation.w)};
    if (scale != glm::vec3(1.0f)) node["scale"] = {Tidy(scale.x), Tidy(scale.y), Tidy(scale.z)};
    if (!extras.is_null()) node["extras"] = std::move(extras);
    impl_->nodes.push_back(node);
    return static_cast<int>(impl_->nodes.size() - 1);
}

// The first child creates the array, and children keep the order of the calls.
void StepGlb::AddChild(int parent, int child) { impl_->nodes[static_cast<size_t>(parent)]["children"].push_back(child); }

// Adds to the node's extras and keeps other keys set there by Node.
void StepGlb::Hide(int node) { impl_->nodes[static_cast<size_t>(node)]["extras"]["active"] = false; }

std::vector<unsigned char> StepGlb::Write(int root, std::string& error) {
    nlohmann::json doc = {{"asset", {{"version", "2.0"}, {"generator", "Tinsel Pop tpcontent"}}},
                          {"scene", 0},
                          {"scenes", {{{"name", impl_->nodes[static_cast<size_t>(root)]["name"]}, {"nodes", {root}}}}},
                          {"nodes", impl_->nodes}};
    // glTF does not allow empty arrays here, so an unused list is left out.
    if (!impl_->meshes.empty()) doc["meshes"] = impl_->meshes;
    if (!impl_->materials.empty()) doc["materials"] = impl_->materials;
    return impl_->buffer.Write(doc, error);
}

}  // namespace tp::content
