#pragma once
// Small object templates (the burst board and tile, the slime) as glTF 2.0 binary: a tree of
// nodes, each with an optional mesh of one material and the components of its node extras. Meshes
// are given in the engine's space (left-handed, the front toward -z, triangles clockwise seen
// from their front), as the toy meshes are.

#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "content/models/ToyMesh.h"

namespace tp::content {

struct TemplateMaterial {
    std::string name;
    glm::vec4 color{1.0f};
    float roughness = 0.35f;
    bool blend = false;          // drawn in the transparent queue
    bool doubleSided = false;
};

struct TemplateNode {
    std::string name;
    int mesh = -1;               // into TemplateModel::meshes, -1 for none
    int material = -1;           // into TemplateModel::materials
    glm::vec3 position{0.0f};
    glm::vec3 scale{1.0f};
    std::vector<int> children;   // into TemplateModel::nodes
    nlohmann::json components;   // {"SphereCollider": {...}}, or null
};

struct TemplateModel {
    std::vector<MeshData> meshes;
    std::vector<TemplateMaterial> materials;
    std::vector<TemplateNode> nodes;   // node 0 is the root
};

// The file's bytes, or none with `error` set.
std::vector<unsigned char> WriteTemplateGlb(const TemplateModel& model, std::string& error);

}  // namespace tp::content
