/*
 * Keeps colours, floats and textures in separate maps by name, so one name can hold a value of
 * each kind. Getters never add an entry, and setters add or replace one and advance version_.
 */
#include "engine/render/Material.h"

namespace tp {

glm::vec4 Material::GetColor(const std::string& n, glm::vec4 fallback) const {
    auto it = colors.find(n);
    return it == colors.end() ? fallback : it->second;
}

void Material::SetColor(const std::string& n, glm::vec4 value) {
    colors[n] = value;
    // Advances even when the value is unchanged, so a new version does not prove a different
    // colour.
    ++version_;
}

float Material::GetFloat(const std::string& n, float fallback) const {
    auto it = floats.find(n);
    return it == floats.end() ? fallback : it->second;
}

void Material::SetFloat(const std::string& n, float value) {
    floats[n] = value;
    ++version_;
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& n) const {
    auto it = textures.find(n);
    // A name set to a null texture reads the same as one never set.
    return it == textures.end() ? nullptr : it->second;
}

void Material::SetTexture(const std::string& n, std::shared_ptr<Texture> texture) {
    textures[n] = std::move(texture);
    ++version_;
}

}  // namespace tp
