#pragma once
// A picture in memory: RGBA, 8 bits a channel, row 0 at the top as stored. Pixel reads take
// (x, y) with y = 0 at the bottom, as the game's level pictures are read.

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace tp {

class Texture {
public:
    Texture() = default;
    Texture(int width, int height, std::vector<uint8_t> rgba);

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<uint8_t>& Pixels() const { return rgba_; }
    std::vector<uint8_t>& MutablePixels() { ++version_; return rgba_; }
    glm::vec4 GetPixel(int x, int yFromBottom) const;  // RGBA in 0..1; clamped to the edges
    uint64_t Version() const { return version_; }      // moves on when the pixels change
    std::string name;                                  // resource path, for logs

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> rgba_;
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
