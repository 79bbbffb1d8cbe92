#include "backend/sdl/render/GpuTextureCache.h"

#include <algorithm>
#include <epoxy/gl.h>

namespace tp {

uint32_t GpuTextureCache::White() {
    if (!white_) {
        const uint8_t pixel[4] = {255, 255, 255, 255};
        glGenTextures(1, &white_);
        glBindTexture(GL_TEXTURE_2D, white_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    return white_;
}

uint32_t GpuTextureCache::Get(const std::shared_ptr<Texture>& texture) {
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return White();
    auto [it, added] = textures_.try_emplace(texture.get());
    Entry& e = it->second;
    if (!added && e.source.expired()) e.version = 0;  // a new picture where an old one was
    if (!e.id || e.version != texture->Version()) {
        e.source = texture;
        Upload(e, *texture);
    }
    return e.id;
}

void GpuTextureCache::Upload(Entry& e, const Texture& t) {
    ++uploads_;
    if (!e.id) glGenTextures(1, &e.id);
    glBindTexture(GL_TEXTURE_2D, e.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows are stored top-down and GL counts from the bottom: flipped on the way, so uv (0, 0) is
    // the picture's bottom left, as the game's meshes and pixel reads count.
    const size_t row = static_cast<size_t>(t.Width()) * 4u;
    flipped_.resize(row * static_cast<size_t>(t.Height()));
    for (int y = 0; y < t.Height(); ++y)
        std::copy_n(t.Pixels().data() + row * static_cast<size_t>(t.Height() - 1 - y), row,
                    flipped_.data() + row * static_cast<size_t>(y));
    const uint8_t* pixels = flipped_.data();
    if (e.width == t.Width() && e.height == t.Height()) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t.Width(), t.Height(), GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.Width(), t.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        e.width = t.Width();
        e.height = t.Height();
    }
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    e.version = t.Version();
}

void GpuTextureCache::Sweep() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.source.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void GpuTextureCache::Release() {
    for (auto& [key, e] : textures_)
        if (e.id) glDeleteTextures(1, &e.id);
    textures_.clear();
    if (white_) glDeleteTextures(1, &white_);
    white_ = 0;
}

}  // namespace tp
