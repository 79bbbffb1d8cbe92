#pragma once
// A picture in memory: RGBA, 8 bits a channel, row 0 at the top as stored. Pixel reads take
// (x, y) with y = 0 at the bottom, as the game's level pictures are read.

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tp {

class Texture {
public:
    Texture() = default;
    Texture(int width, int height, std::vector<uint8_t> rgba);
    // A picture known by its shape whose pixels are decoded from `png` on the first read, so that
    // one never shown or read costs no decoding (the bytes must have passed ReadPngShape).
    static Texture Undecoded(int width, int height, std::shared_ptr<const std::vector<uint8_t>> png);

    // Pictures decoded on a first read since the start of the run, with the time they took.
    struct DecodeTotals {
        int pictures = 0;
        double seconds = 0.0;
    };
    static DecodeTotals Decoded();
    // Decodes those of `pictures` that wait for a first read, several at once on threads of
    // their own: the first frame of a screen needs a score of pictures before it can be drawn.
    static void DecodeTogether(std::span<Texture* const> pictures);
    bool WaitsForFirstRead() const { return firstRead_; }  // loaded, never yet decoded

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<uint8_t>& Pixels() const;        // decoded again from the file if they were released
    std::vector<uint8_t>& MutablePixels();             // the pixels stop being the file's: never released
    // Pixels that came from a PNG file keep its bytes, so the decoded copy can go once the GPU
    // has its own (a few per cent of the size) and come back on the next read.
    void KeepSource(std::shared_ptr<const std::vector<uint8_t>> png) { source_ = std::move(png); }
    bool ReleasePixels();                              // true when dropped; false without a source
    // For an upload: the pixels move into `out` and are dropped here, as ReleasePixels would, so
    // the uploader needs no copy of its own; false (nothing moved) when they could not be dropped.
    bool HandOverPixels(std::vector<uint8_t>& out);
    bool PixelsResident() const { return !released_; }
    glm::vec4 GetPixel(int x, int yFromBottom) const;  // RGBA in 0..1; clamped to the edges
    uint64_t Version() const { return version_; }      // moves on when the pixels change
    std::string name;                                  // resource path, for logs

private:
    bool WaitsForDecoding() const { return released_ && source_; }
    void Adopt(std::optional<Texture> decoded, const std::string& error) const;

    int width_ = 0;
    int height_ = 0;
    mutable std::vector<uint8_t> rgba_;
    mutable bool released_ = false;
    mutable bool firstRead_ = false;
    std::shared_ptr<const std::vector<uint8_t>> source_;  // the PNG the pixels were decoded from
    uint64_t version_ = 1;
};

// A rectangle of a texture, with optional borders for sliced drawing (pixels: left, bottom, right, top).
struct Sprite {
    std::shared_ptr<Texture> texture;
    glm::vec4 rect{0, 0, 0, 0};     // x, y, width, height in pixels; zero size = whole texture
    glm::vec4 border{0, 0, 0, 0};
    float pixelsPerUnit = 100.0f;
    std::string name;

    glm::vec2 Size() const;         // in pixels
};

}  // namespace tp
