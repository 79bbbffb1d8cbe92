#pragma once
// Draws a mesh at its object's transform with one material per submesh and the blend-shape
// weights (0 to 100) of this renderer. Weights live here, not in the shared mesh, so copies of a
// template squash their bubbles independently.

#include <memory>
#include <vector>

#include "engine/object/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace tp {

class MeshRenderer : public Cloneable<MeshRenderer> {
public:
    // Blend shapes
    float GetBlendShapeWeight(size_t index) const;
    void SetBlendShapeWeight(size_t index, float weight);
    const std::vector<float>& BlendShapeWeights() const { return weights_; }

    // Materials: "material" is slot 0
    std::shared_ptr<Material> GetMaterial(size_t slot = 0) const;
    void SetMaterial(std::shared_ptr<Material> m, size_t slot = 0);

    std::shared_ptr<Mesh> mesh;
    std::vector<std::shared_ptr<Material>> materials;
    bool visible = true;          // drawn at all
    bool castsShadow = false;

private:
    std::vector<float> weights_;  // grows as weights are set
};

}  // namespace tp
