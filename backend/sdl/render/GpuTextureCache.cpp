#include "backend/sdl/render/GpuTextureCache.h"

#include <algorithm>
#include <chrono>
#include <epoxy/gl.h>

#include "engine/assets/Png.h"

namespace tp {
namespace {

#if defined(__EMSCRIPTEN__)
constexpr bool kSwizzles = false;  // the browser's GL reads every channel as stored
#else
constexpr bool kSwizzles = true;
#endif

}  // namespace

bool WhiteWhereverShown(std::span<const uint8_t> rgba) {
    for (size_t i = 0; i + 3 < rgba.size(); i += 4)
        if (rgba[i + 3] != 0 && (rgba[i] != 255 || rgba[i + 1] != 255 || rgba[i + 2] != 255)) return false;
    return !rgba.empty();
}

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

bool GpuTextureCache::OneChannel(const Texture& texture) const {
    const auto it = textures_.find(&texture);
    return it != textures_.end() && it->second.id && it->second.oneChannel;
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
    const bool handedOver = t.HandOverPixels(flipped_);
    if (handedOver) {
        // A picture from a file gives its pixels up once uploaded: they are flipped where they lie.
        FlipRows(flipped_, t.Width(), t.Height());
    } else {
        flipped_.resize(row * static_cast<size_t>(t.Height()));
        for (int y = 0; y < t.Height(); ++y)
            std::copy_n(t.Pixels().data() + row * static_cast<size_t>(t.Height() - 1 - y), row,
                        flipped_.data() + row * static_cast<size_t>(y));
    }
    // A picture white wherever it shows (falling snow, a glow) is its alpha alone: a quarter of
    // the memory, read back as white through the texture's swizzle.
    const bool oneChannel = kSwizzles && WhiteWhereverShown(flipped_);
    // The smaller levels are averaged here rather than by glGenerateMipmap: on some drivers that
    // call builds a blitting shader on first use, which cost a start-up tens of milliseconds a picture.
    const bool sameSize = e.width == t.Width() && e.height == t.Height() && e.mips == mips && e.oneChannel == oneChannel;
    int w = t.Width(), h = t.Height();
    std::vector<uint8_t>* level = &flipped_;
    std::vector<uint8_t>* next = &halved_;
    const size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * (oneChannel ? 1u : 4u);  // level 0's
    for (int l = 0;; ++l) {
        const uint8_t* data = level->data();
        if (oneChannel) {
            alpha_.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
            for (size_t i = 0; i < alpha_.size(); ++i) alpha_[i] = (*level)[i * 4u + 3u];
            data = alpha_.data();
        }
        const GLenum format = oneChannel ? GL_RED : GL_RGBA;
        if (sameSize) {
            glTexSubImage2D(GL_TEXTURE_2D, l, 0, 0, w, h, format, GL_UNSIGNED_BYTE, data);
        } else {
            glTexImage2D(GL_TEXTURE_2D, l, oneChannel ? GL_R8 : GL_RGBA8, w, h, 0, format, GL_UNSIGNED_BYTE, data);
        }
        if (!mips || (w == 1 && h == 1)) break;
        HalveRgba(*level, w, h, *next);
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
        std::swap(level, next);
    }
    if (oneChannel != e.oneChannel) {
        const GLint swizzle[4] = {oneChannel ? GL_ONE : GL_RED, oneChannel ? GL_ONE : GL_GREEN,
                                  oneChannel ? GL_ONE : GL_BLUE, oneChannel ? GL_RED : GL_ALPHA};
        const GLenum names[4] = {GL_TEXTURE_SWIZZLE_R, GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A};
        for (int c = 0; c < 4; ++c) glTexParameteri(GL_TEXTURE_2D, names[c], swizzle[c]);
    }
    e.width = t.Width();
    e.height = t.Height();
    e.mips = mips;
    e.oneChannel = oneChannel;
    // The renderer's samplers filter between levels; a picture of one level is complete with this.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, mips ? 1000 : 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    e.version = t.Version();
    uploadedBytes_ += bytes;
    t.ReleasePixels();
    // Pixels handed over are the picture's own, not scratch worth keeping: the GL has its copy.
    if (handedOver) std::vector<uint8_t>().swap(flipped_);
    uploadSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void GpuTextureCache::Sweep() {
    // Pictures arrive in the first frames of a screen and rarely after, so the upload scratch (the
    // size of the largest picture, megabytes) goes too; a picture redrawn while a finger drags
    // makes it again at most once a sweep.
    std::vector<uint8_t>().swap(flipped_);
    std::vector<uint8_t>().swap(halved_);
    std::vector<uint8_t>().swap(alpha_);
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
