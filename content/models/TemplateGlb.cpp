/*
 * Turns a template tree into one glTF binary by filling a GlbBuilder with vertex data and a JSON
 * document that refers to it. Materials and nodes are written in source order, so their indices
 * carry over unchanged, while meshes are numbered afresh as nodes draw them. Bad input stops the
 * work with an error text and an empty result.
 */
#include "content/models/TemplateGlb.h"

#include "content/models/GlbBuilder.h"

namespace tp::content {

std::vector<unsigned char> WriteTemplateGlb(const TemplateModel& source, std::string& error) {
    using Json = nlohmann::json;
    if (source.nodes.empty()) {
        error = "a template needs a root node";
        return {};
    }
    Json materials = Json::array();
    for (const TemplateMaterial& m : source.materials) {
        Json g = {{"name", m.name},
                  {"pbrMetallicRoughness",
                   {{"baseColorFactor", {Tidy(m.color.r), Tidy(m.color.g), Tidy(m.color.b), Tidy(m.color.a)}},
                    {"metallicFactor", 0.0},
                    {"roughnessFactor", m.roughness}}}};
        if (m.blend) g["alphaMode"] = "BLEND";
        if (m.doubleSided) g["doubleSided"] = true;
        materials.push_back(g);
    }

    GlbBuilder buffer;
    std::vector<MeshAccessors> stored;
    for (const MeshData& mesh : source.meshes) {
        // Primitive(0, ...) below names the first part alone, so a mesh must have just that one.
        // Meshes that no node uses are checked as well.
        if (mesh.parts.size() != 1 || mesh.positions.empty()) {
            error = "a template mesh needs vertices and exactly one triangle list";
            return {};
        }
        stored.push_back(buffer.Mesh(mesh));
    }

    // One glTF mesh per node that draws, so each keeps its own material.
    Json meshes = Json::array();
    Json nodes = Json::array();
    for (const TemplateNode& n : source.nodes) {
        Json node = {{"name", n.name}};
        if (n.mesh >= 0) {
            const size_t k = static_cast<size_t>(n.mesh);
            if (k >= source.meshes.size() || n.material < 0 ||
                static_cast<size_t>(n.material) >= source.materials.size()) {
                error = "node \"" + n.name + "\" names a mesh or material that is not there";
                return {};
            }
            Json mesh = {{"name", n.name}, {"primitives", {stored[k].Primitive(0, n.material)}}};
            // A negative index means the mesh has no morph target. With one, glTF wants as many
            // weights as targets, and 0.0 starts it at rest.
            if (stored[k].morphPosition >= 0) {
                mesh["weights"] = {0.0};
                mesh["extras"] = {{"targetNames", {"Pressed"}}};
            }
            meshes.push_back(mesh);
            // The index is the one just pushed, not n.mesh: two nodes that both draw source mesh 0
            // get glTF meshes 0 and 1 over the same stored[0] accessors.
            node["mesh"] = meshes.size() - 1;
        }
        const glm::vec3 at = ToGltf(n.position);
        if (at != glm::vec3(0.0f)) node["translation"] = {Tidy(at.x), Tidy(at.y), Tidy(at.z)};
        if (n.scale != glm::vec3(1.0f)) node["scale"] = {Tidy(n.scale.x), Tidy(n.scale.y), Tidy(n.scale.z)};
        if (!n.children.empty()) node["children"] = n.children;
        if (n.components.is_object() && !n.components.empty()) node["extras"] = {{"components", n.components}};
        nodes.push_back(node);
    }
    Json doc = {{"asset", {{"version", "2.0"}, {"generator", "Tinsel Pop tpcontent"}}},
                {"scene", 0},
                {"scenes", {{{"name", source.nodes[0].name}, {"nodes", {0}}}}},
                {"nodes", nodes}};
    // glTF does not allow empty top-level arrays, so a template that draws nothing leaves the key
    // out.
    if (!meshes.empty()) doc["meshes"] = meshes;
    if (!materials.empty()) doc["materials"] = materials;
    return buffer.Write(doc, error);
}

}  // namespace tp::content
