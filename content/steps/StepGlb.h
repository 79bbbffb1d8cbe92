#pragma once
// A small writer of glTF 2.0 binary templates for the step game's plates: materials, meshes made
// from MeshData (each part a primitive of the mesh), nodes with their extras, and one scene.
// Everything is placed in the engine's space; the writer mirrors it into glTF's.

#include <string>
#include <vector>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "content/models/ToyMesh.h"

namespace tp::content {

class StepGlb {
public:
    StepGlb();
    ~StepGlb();
    StepGlb(const StepGlb&) = delete;
    StepGlb& operator=(const StepGlb&) = delete;

    // Building
    int Material(const std::string& name, glm::vec3 color, glm::vec3 emission = glm::vec3(0.0f),
                 float roughness = 0.35f);
    // The mesh's part i is drawn with materials[i]; `lying` lays a mesh made standing (front
    // toward -z) into the xz-plane, front toward +y.
    int Mesh(const std::string& name, MeshData mesh, const std::vector<int>& materials, bool lying = true);
    int Node(const std::string& name, int mesh = -1, glm::vec3 position = glm::vec3(0.0f),
             glm::quat rotation = glm::quat(1, 0, 0, 0), glm::vec3 scale = glm::vec3(1.0f),
             nlohmann::json extras = nullptr);
    void AddChild(int parent, int child);
    void Hide(int node);  // the node starts inactive

    // The file's bytes with `root` as the scene's one node; empty with `error` set on failure.
    std::vector<unsigned char> Write(int root, std::string& error);

    // A point laid as Mesh(lying = true) lays its vertices.
    static glm::vec3 Lay(glm::vec3 standing) { return {standing.x, -standing.z, standing.y}; }

private:
    struct Impl;
    Impl* impl_;
};

}  // namespace tp::content
