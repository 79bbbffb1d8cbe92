#pragma once
// A small glTF 2.0 binary writer for the Ludo pieces: meshes made in the engine's space (left
// handed, y up) are mirrored into glTF's, nodes carry their components as extras, and the file
// is packed as every model of the game is.

#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "content/models/GlbBuilder.h"
#include "content/models/ToyMesh.h"

namespace tp::content::ludo {

struct GlbMaterial {
    std::string name;
    glm::vec4 color{1.0f};
    float roughness = 0.35f;
};

class GlbWriter {
public:
    int AddMaterial(const GlbMaterial& material);
    // One primitive per part of `mesh`, part i drawn with materials[i]. Returns the mesh index.
    int AddMesh(const std::string& name, const MeshData& mesh, const std::vector<int>& materials);
    // Returns the node index; `parent` -1 makes a root of the scene.
    int AddNode(const std::string& name, int parent, glm::vec3 translation, int mesh = -1,
                nlohmann::json extras = nullptr);

    // The packed file, or empty with `error` set.
    std::vector<unsigned char> Bytes(std::string& error) const;

private:
    GlbBuilder buffer_;
    nlohmann::json doc_ = {{"asset", {{"version", "2.0"}, {"generator", "Tinsel Pop tpcontent"}}}};
    std::vector<unsigned char> bin_;
    std::vector<int> roots_;
};

}  // namespace tp::content::ludo
