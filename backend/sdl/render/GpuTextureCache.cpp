#include "backend/sdl/render/GpuTextureCache.h"

#include <algorithm>
#include <chrono>
#include <epoxy/gl.h>

#include "engine/assets/Png.h"

namespace tp {

void HalveRgba(const std::vector<uint8_t>& rgba, int width, int height, std::vector<uint8_t>& out) {
    const int w = std::max(1, width / 2), h = std::max(1, height / 2);
    out.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4u);
    const auto at = [&](int x, int y, int c) {
        return static_cast<unsigned>(rgba[(static_cast<size_t>(std::min(y, height - 1)) * static_cast<size_t>(width) +
                                           static_cast<size_t>(std::min(x, width - 1))) * 4u + static_cast<size_t>(c)]);
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 4; ++c) {
                // Two rounded halvings, row pairs first, as a linear filter between the four would.
                const unsigned top = (at(2 * x, 2 * y, c) + at(2 * x + 1, 2 * y, c) + 1u) / 2u;
                const unsigned bottom = (at(2 * x, 2 * y + 1, c) + at(2 * x + 1, 2 * y + 1, c) + 1u) / 2u;
                out[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4u +
                    static_cast<size_t>(c)] = static_cast<uint8_t>((top + bottom + 1u) / 2u);
            }
}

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

uint32_t GpuTextureCache::Get(const std::shared_ptr<Texture>& texture, bool mips) {
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return White();
    auto [it, added] = textures_.try_emplace(texture.get());
    Entry& e = it->second;
    if (!added && e.source.expired()) {  // a new picture where an old one was
        e.version = 0;
        e.mips = false;
    }
    if (!e.id || e.version != texture->Version() || (mips && !e.mips)) {
        e.source = texture;
        Upload(e, *texture, mips || e.mips);  // once drawn small, it keeps its levels
    }
    return e.id;
}

bool GpuTextureCache::HasMips(const Texture& texture) const {
    const auto it = textures_.find(&texture);
    return it != textures_.end() && it->second.id && it->second.mips;
}

void GpuTextureCache::Upload(Entry& e, Texture& t, bool mips) {
    const auto start = std::chrono::steady_clock::now();
    ++uploads_;
    if (!e.id) glGenTextures(1, &e.id);
    glBindTexture(GL_TEXTURE_2D, e.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows are stored top-down and GL counts from the bottom: flipped on the way, so uv (0, 0) is
    // the picture's bottom left, as the game's meshes and pixel reads count.
    const size_t row = static_cast<size_t>(t.Width()) * 4u;
    if (t.HandOverPixels(flipped_)) {
        // A picture from a file gives its pixels up once uploaded: they are flipped where they lie.
        FlipRows(flipped_, t.Width(), t.Height());
    } else {
        flipped_.resize(row * static_cast<size_t>(t.Height()));
        for (int y = 0; y < t.Height(); ++y)
            std::copy_n(t.Pixels().data() + row * static_cast<size_t>(t.Height() - 1 - y), row,
                        flipped_.data() + row * static_cast<size_t>(y));
    }
    // The smaller levels are averaged here rather than by glGenerateMipmap: on some drivers that
    // call builds a blitting shader on first use, which cost a start-up tens of milliseconds a picture.
    const bool sameSize = e.width == t.Width() && e.height == t.Height() && e.mips == mips;
    int w = t.Width(), h = t.Height();
    std::vector<uint8_t>* level = &flipped_;
    std::vector<uint8_t>* next = &halved_;
    for (int l = 0;; ++l) {
        if (sameSize) {
            glTexSubImage2D(GL_TEXTURE_2D, l, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, level->data());
        } else {
            glTexImage2D(GL_TEXTURE_2D, l, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, level->data());
        }
        if (!mips || (w == 1 && h == 1)) break;
        HalveRgba(*level, w, h, *next);
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
        std::swap(level, next);
    }
    e.width = t.Width();
    e.height = t.Height();
    e.mips = mips;
    // The renderer's samplers filter between levels; a picture of one level is complete with this.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, mips ? 1000 : 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    e.version = t.Version();
    uploadedBytes_ += row * static_cast<size_t>(t.Height());
    t.ReleasePixels();
    uploadSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void GpuTextureCache::Sweep() {
    // Pictures arrive in the first frames of a screen and rarely after, so the upload scratch (the
    // size of the largest picture, megabytes) goes too; a picture redrawn while a finger drags
    // makes it again at most once a sweep.
    std::vector<uint8_t>().swap(flipped_);
    std::vector<uint8_t>().swap(halved_);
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
