#include "engine/assets/Texture.h"

#include <algorithm>

namespace tp {

Texture::Texture(int width, int height, std::vector<uint8_t> rgba)
    : width_(width), height_(height), rgba_(std::move(rgba)) {
    rgba_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4u, 0);
}

glm::vec4 Texture::GetPixel(int x, int yFromBottom) const {
    if (width_ <= 0 || height_ <= 0) return glm::vec4(0.0f);
    x = std::clamp(x, 0, width_ - 1);
    const int row = height_ - 1 - std::clamp(yFromBottom, 0, height_ - 1);
    const size_t i = (static_cast<size_t>(row) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4u;
    return glm::vec4(rgba_[i], rgba_[i + 1], rgba_[i + 2], rgba_[i + 3]) / 255.0f;
}

glm::vec2 Sprite::Size() const {
    if (rect.z > 0 && rect.w > 0) return {rect.z, rect.w};
    return texture ? glm::vec2(texture->Width(), texture->Height()) : glm::vec2(0.0f);
}

}  // namespace tp
