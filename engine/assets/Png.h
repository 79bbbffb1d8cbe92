#pragma once
// PNG pictures to and from textures. Textures hold their rows top first, as PNG stores them; a
// screen capture arrives bottom row first, so it is flipped before it becomes a Texture.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/assets/Bytes.h"
#include "engine/assets/Texture.h"

namespace tp {

// Pictures wider or taller than this are refused rather than decoded into a huge allocation.
inline constexpr int kMaxPngSide = 8192;

// Decoding: any PNG (grey, palette, RGB, with or without alpha, 8 or 16 bits) becomes RGBA8.
// Returns nothing for bytes that are not a whole PNG, with the reason in `error` when given.
std::optional<Texture> DecodePng(std::span<const uint8_t> bytes, std::string* error = nullptr);

// The shape of a PNG without decoding its pixels, after the checks DecodePng makes of the
// signature, the header, the size and the chunks (a file cut short is refused here); only a fault
// inside the compressed picture data is left for the decoding to find.
struct PngShape {
    int width = 0;
    int height = 0;
};
std::optional<PngShape> ReadPngShape(std::span<const uint8_t> bytes, std::string* error = nullptr);

// Encoding: RGBA8 with the texture's rows top first. An empty texture gives no bytes.
Bytes EncodePng(const Texture& texture);

// Reverses the order of the rows of a packed picture in place (bottom-up to top-down and back).
void FlipRows(std::span<uint8_t> pixels, int width, int height, int bytesPerPixel = 4);

}  // namespace tp
