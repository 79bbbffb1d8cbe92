/*
 * Builds a glTF document as JSON beside a buffer of geometry, and Bytes joins the two into one
 * file. Each Add method appends an entry and returns its index, by which later calls refer to it.
 * Materials therefore come before the meshes that use them, meshes before their nodes, and a
 * parent before its children.
 */
#include "content/ludo/LudoGlb.h"

namespace tp::content::ludo {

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
    const MeshAccessors a = buffer_.Mesh(mesh);
    nlohmann::json primitives = nlohmann::json::array();
    // A part with a negative entry gives no primitive, yet materials still go by part number, so
    // skipped parts keep their place in the list.
    for (size_t part = 0; part < a.parts.size(); ++part)
        if (a.parts[part] >= 0) primitives.push_back(a.Primitive(part, materials.at(part)));
    nlohmann::json m = {{"name", name}, {"primitives", primitives}};
    if (a.morphPosition >= 0) {
        m["weights"] = {0.0};
        m["extras"] = {{"targetNames", {"Pressed"}}};
    }
    doc_["meshes"].push_back(m);
    return static_cast<int>(doc_["meshes"].size() - 1);
}

int GlbWriter::AddNode(const std::string& name, int parent, glm::vec3 translation, int mesh, nlohmann::json extras) {
    const glm::vec3 t = ToGltf(translation);
    nlohmann::json node = {{"name", name}};
    // glTF reads a missing translation as zero.
    if (t != glm::vec3(0.0f)) node["translation"] = {Tidy(t.x), Tidy(t.y), Tidy(t.z)};
    if (mesh >= 0) node["mesh"] = mesh;
    if (!extras.is_null()) node["extras"] = std::move(extras);
    doc_["nodes"].push_back(node);
    const int index = static_cast<int>(doc_["nodes"].size() - 1);
    if (parent < 0) roots_.push_back(index);
    else doc_["nodes"][static_cast<size_t>(parent)]["children"].push_back(index);
    return index;
}

std::vector<unsigned char> GlbWriter::Bytes(std::string& error) const {
    // The scene is added to a copy, so doc_ can still take more nodes afterwards.
    nlohmann::json doc = doc_;
    doc["scenes"] = {{{"nodes", roots_}}};
    doc["scene"] = 0;
    return buffer_.Write(doc, error);
}

}  // namespace tp::content::ludo
