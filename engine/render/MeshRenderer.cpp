/*
 * Reads and writes weights and materials by index: reads past the end give 0 or null, while writes
 * grow the list.
 */
#include "engine/render/MeshRenderer.h"

namespace tp {

float MeshRenderer::GetBlendShapeWeight(size_t index) const {
    return index < weights_.size() ? weights_[index] : 0.0f;
}

void MeshRenderer::SetBlendShapeWeight(size_t index, float weight) {
    if (index >= weights_.size()) weights_.resize(index + 1, 0.0f);
    weights_[index] = weight;
}

std::shared_ptr<Material> MeshRenderer::GetMaterial(size_t slot) const {
    return slot < materials.size() ? materials[slot] : nullptr;
}

void MeshRenderer::SetMaterial(std::shared_ptr<Material> m, size_t slot) {
    // Slots skipped over are filled with null, so users of the list must expect null entries.
    if (slot >= materials.size()) materials.resize(slot + 1);
    materials[slot] = std::move(m);
}

}  // namespace tp
