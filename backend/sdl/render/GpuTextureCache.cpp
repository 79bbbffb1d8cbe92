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

uint64_t GpuTextureCache::Sample(const Texture& t) {
    // FNV-1a over 64 pixels spread through the picture, and its size.
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    mix(static_cast<uint64_t>(t.Width()) << 32 | static_cast<uint32_t>(t.Height()));
    const auto& px = t.Pixels();
    const size_t count = px.size() / 4;
    for (size_t i = 0; i < 64 && count > 0; ++i) {
        const size_t at = (i * 2654435761u % count) * 4;
        mix(static_cast<uint64_t>(px[at]) | static_cast<uint64_t>(px[at + 1]) << 8 |
            static_cast<uint64_t>(px[at + 2]) << 16 | static_cast<uint64_t>(px[at + 3]) << 24);
    }
    return h;
}

uint32_t GpuTextureCache::Get(const Texture* texture) {
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return White();
    RawEntry& r = raw_[texture];
    r.usedSweep = sweeps_;
    if (!r.entry.id || r.entry.version != texture->Version() || r.entry.width != texture->Width() ||
        r.entry.height != texture->Height() || r.sample != Sample(*texture)) {
        Upload(r.entry, *texture);
        r.sample = Sample(*texture);
    }
    return r.entry.id;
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
    ++sweeps_;
    for (auto it = raw_.begin(); it != raw_.end();) {
        if (it->second.usedSweep + 2 < sweeps_) {
            glDeleteTextures(1, &it->second.entry.id);
            it = raw_.erase(it);
        } else {
            ++it;
        }
    }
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
    for (auto& [key, r] : raw_)
        if (r.entry.id) glDeleteTextures(1, &r.entry.id);
    raw_.clear();
    if (white_) glDeleteTextures(1, &white_);
    white_ = 0;
}

}  // namespace tp
