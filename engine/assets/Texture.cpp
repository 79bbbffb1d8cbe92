#include "engine/assets/Texture.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "engine/assets/Png.h"
#include "engine/core/Log.h"

namespace tp {

Texture::Texture(int width, int height, std::vector<uint8_t> rgba)
    : width_(width), height_(height), rgba_(std::move(rgba)) {
    rgba_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4u, 0);
}

namespace {
Texture::DecodeTotals gDecoded;  // main thread only, as every read of pixels
}

Texture Texture::Undecoded(int width, int height, std::shared_ptr<const std::vector<uint8_t>> png) {
    Texture t;
    t.width_ = width;
    t.height_ = height;
    t.source_ = std::move(png);
    t.released_ = true;
    return t;
}

Texture::DecodeTotals Texture::Decoded() { return gDecoded; }

const std::vector<uint8_t>& Texture::Pixels() const {
    if (released_) {
        released_ = false;
        const auto start = std::chrono::steady_clock::now();
        std::string error;
        std::optional<Texture> again = source_ ? DecodePng(*source_, &error) : std::nullopt;
        if (again && again->width_ == width_ && again->height_ == height_) {
            rgba_ = std::move(again->rgba_);
        } else {  // the file's chunks were checked at load, but its compressed data only now
            Log::Error("picture \"", name, "\" could not be decoded (", error.empty() ? "its shape changed" : error,
                       "); it reads as transparent");
            rgba_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4u, 0);
        }
        ++gDecoded.pictures;
        gDecoded.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    return rgba_;
}

std::vector<uint8_t>& Texture::MutablePixels() {
    Pixels();
    source_.reset();
    ++version_;
    return rgba_;
}

bool Texture::ReleasePixels() {
    if (!source_ || released_) return released_;
    released_ = true;
    std::vector<uint8_t>().swap(rgba_);
    return true;
}

bool Texture::HandOverPixels(std::vector<uint8_t>& out) {
    if (!source_) return false;
    Pixels();  // decoded now if it never was
    out.swap(rgba_);
    std::vector<uint8_t>().swap(rgba_);
    released_ = true;
    return true;
}

glm::vec4 Texture::GetPixel(int x, int yFromBottom) const {
    if (width_ <= 0 || height_ <= 0) return glm::vec4(0.0f);
    const std::vector<uint8_t>& rgba = Pixels();
    x = std::clamp(x, 0, width_ - 1);
    const int row = height_ - 1 - std::clamp(yFromBottom, 0, height_ - 1);
    const size_t i = (static_cast<size_t>(row) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4u;
    return glm::vec4(rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]) / 255.0f;
}

glm::vec2 Sprite::Size() const {
    if (rect.z > 0 && rect.w > 0) return {rect.z, rect.w};
    return texture ? glm::vec2(texture->Width(), texture->Height()) : glm::vec2(0.0f);
}

}  // namespace tp
