#pragma once
// Pictures on the GPU, uploaded when first used and again only when Texture::Version moves on;
// dropped when the picture itself is gone. A missing or empty picture draws as plain white.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/assets/Texture.h"

namespace tp {

class GpuTextureCache {
public:
    GpuTextureCache() = default;
    ~GpuTextureCache() { Release(); }
    GpuTextureCache(const GpuTextureCache&) = delete;
    GpuTextureCache& operator=(const GpuTextureCache&) = delete;

    uint32_t Get(const std::shared_ptr<Texture>& texture);  // the GL name; white when null or empty
    // For lists that hold plain pointers: a picture at the address of a dead one is told apart by
    // its version, size and a sample of its pixels.
    uint32_t Get(const Texture* texture);
    uint32_t White();
    void Sweep();                      // frees the copies of pictures that are gone or long unused
    void Release();
    uint64_t Uploads() const { return uploads_; }

private:
    struct Entry {
        uint32_t id = 0;
        uint64_t version = 0;
        int width = 0, height = 0;
        std::weak_ptr<Texture> source;
    };
    void Upload(Entry& e, const Texture& t);

    struct RawEntry {
        Entry entry;
        uint64_t sample = 0;       // hash of a few pixels at upload
        uint64_t usedSweep = 0;
    };
    static uint64_t Sample(const Texture& t);

    std::unordered_map<const Texture*, Entry> textures_;
    std::unordered_map<const Texture*, RawEntry> raw_;
    uint64_t sweeps_ = 0;
    std::vector<uint8_t> flipped_;  // rows bottom-up while uploading
    uint32_t white_ = 0;
    uint64_t uploads_ = 0;
};

}  // namespace tp
