#pragma once
// Pictures on the GPU, uploaded when first used and again only when Texture::Version moves on;
// dropped when the picture itself is gone. A picture read from a file lets its decoded pixels go
// once uploaded (Texture::ReleasePixels); a CPU read brings them back. A missing or empty picture draws as plain white.
//
// Smaller levels are made only for a picture that is drawn small: the world's pictures always,
// an interface picture once it is drawn at less than kMipsBelow of its size (the interface pass
// measures). Most of the interface is drawn at its own size or larger, where level 0 alone looks
// the same and saves a third of the memory; a picture that comes to need them is uploaded again.
// A picture that is white wherever it shows is kept as its alpha alone, where the GL can read one
// channel back as white.

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/assets/Texture.h"

namespace tp {

// Every pixel that shows at all is pure white (the colour of transparent ones does not count).
bool WhiteWhereverShown(std::span<const uint8_t> rgba);
// One mipmap level down: each pixel the mean of a 2 x 2 block (edges repeat on odd sizes).
void HalveRgba(const std::vector<uint8_t>& rgba, int width, int height, std::vector<uint8_t>& out);

class GpuTextureCache {
public:
    GpuTextureCache() = default;
    ~GpuTextureCache() { Release(); }
    GpuTextureCache(const GpuTextureCache&) = delete;
    GpuTextureCache& operator=(const GpuTextureCache&) = delete;

    // Texels per screen pixel above which a picture is given its smaller levels.
    static constexpr float kMipsBelow = 0.8f;   // drawn at less than 80 % of its size

    // The GL name; white when null or empty. `mips`: the picture is drawn smaller than its size.
    uint32_t Get(const std::shared_ptr<Texture>& texture, bool mips = true);
    uint32_t White();
    bool HasMips(const Texture& texture) const;  // uploaded with its smaller levels
    bool OneChannel(const Texture& texture) const;  // uploaded as its alpha alone
    void Sweep();                      // frees the copies of pictures that are gone
    void Release();
    uint64_t Uploads() const { return uploads_; }
    uint64_t UploadedBytes() const { return uploadedBytes_; }   // of level 0, as stored
    double UploadSeconds() const { return uploadSeconds_; }

private:
    struct Entry {
        uint32_t id = 0;
        uint64_t version = 0;
        int width = 0, height = 0;
        bool mips = false;
        bool oneChannel = false;
        std::weak_ptr<Texture> source;
    };
    void Upload(Entry& e, Texture& t, bool mips);

    std::unordered_map<const Texture*, Entry> textures_;

    std::vector<uint8_t> flipped_;  // rows bottom-up while uploading
    std::vector<uint8_t> halved_;   // the next mipmap level while uploading
    std::vector<uint8_t> alpha_;    // a level of a one-channel picture while uploading
    uint32_t white_ = 0;
    uint64_t uploads_ = 0;
    uint64_t uploadedBytes_ = 0;
    double uploadSeconds_ = 0.0;
};

}  // namespace tp
