// The one home of stb_image and stb_image_write in the program.
#include "engine/assets/Png.h"

#include <algorithm>
#include <cstring>
#include <array>
#include <cctype>
#include <string>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wcast-align"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#ifndef __clang__  // a warning of GCC's own; clang would warn about the unknown name
#pragma GCC diagnostic ignored "-Wduplicated-branches"
#endif
// Every picture of the game is a PNG (Decode checks the signature first): the other decoders
// would be dead weight in the program.
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace tp {
namespace {

constexpr std::array<uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

std::nullopt_t Fail(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
    return std::nullopt;
}

uint32_t BigEndian32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 |
           static_cast<uint32_t>(p[3]);
}

// Why the chunks after the signature do not make a whole file, or nothing. stb_image takes a
// chunk's declared length on trust and grows its buffer of picture data to it before reading
// the chunk, so a few bytes that claim a 2 GiB chunk would ask for that much memory.
std::optional<std::string> ChunkProblem(std::span<const uint8_t> bytes) {
    size_t at = kPngSignature.size();
    while (bytes.size() - at >= 12) {  // length, type, CRC
        const uint32_t length = BigEndian32(bytes.data() + at);
        std::string type(reinterpret_cast<const char*>(bytes.data() + at + 4), 4);
        for (char& c : type)
            if (!std::isalpha(static_cast<unsigned char>(c))) c = '?';
        if (length > bytes.size() - at - 12) return "chunk " + type + " runs past the end of the file";
        at += 12 + length;
        if (type == "IEND") return std::nullopt;
    }
    return "the file ends before its IEND chunk";
}

// The file without its empty picture-data chunks, or nothing when it has none. They carry no
// data, but stb_image copies a first empty one into a buffer it has not made yet (a null pointer,
// undefined even for no bytes).
std::optional<Bytes> WithoutEmptyDataChunks(std::span<const uint8_t> bytes) {
    std::optional<Bytes> out;
    size_t at = kPngSignature.size();
    // ChunkProblem has found every chunk up to IEND inside the file; what follows IEND is not read.
    while (bytes.size() - at >= 12) {
        const uint32_t length = BigEndian32(bytes.data() + at);
        const bool emptyData = length == 0 && std::memcmp(bytes.data() + at + 4, "IDAT", 4) == 0;
        const bool end = std::memcmp(bytes.data() + at + 4, "IEND", 4) == 0;
        if (emptyData && !out) out.emplace(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
        if (!emptyData && out) out->insert(out->end(), bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                           bytes.begin() + static_cast<std::ptrdiff_t>(at + 12 + length));
        at += 12 + length;
        if (end) break;
    }
    if (out) out->insert(out->end(), bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.end());
    return out;
}

// Whether some picture-data chunk before IEND carries bytes (ChunkProblem has passed).
bool HasPictureData(std::span<const uint8_t> bytes) {
    size_t at = kPngSignature.size();
    while (bytes.size() - at >= 12) {
        const uint32_t length = BigEndian32(bytes.data() + at);
        if (std::memcmp(bytes.data() + at + 4, "IEND", 4) == 0) return false;
        if (length > 0 && std::memcmp(bytes.data() + at + 4, "IDAT", 4) == 0) return true;
        at += 12 + length;
    }
    return false;
}

void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<Bytes*>(context);
    const auto* p = static_cast<const uint8_t*>(data);
    out->insert(out->end(), p, p + size);
}

}  // namespace

std::optional<PngShape> ReadPngShape(std::span<const uint8_t> bytes, std::string* error) {
    if (bytes.size() < kPngSignature.size() || !std::equal(kPngSignature.begin(), kPngSignature.end(), bytes.begin()))
        return Fail(error, "not a PNG picture");
    if (bytes.size() > static_cast<size_t>(INT32_MAX)) return Fail(error, "PNG too large");
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()), &width,
                               &height, &channels))
        return Fail(error, std::string("unreadable PNG header: ") + stbi_failure_reason());
    if (width <= 0 || height <= 0 || width > kMaxPngSide || height > kMaxPngSide)
        return Fail(error, "PNG of " + std::to_string(width) + " x " + std::to_string(height) +
                               " pixels is outside 1.." + std::to_string(kMaxPngSide));
    if (const auto problem = ChunkProblem(bytes)) return Fail(error, "broken PNG: " + *problem);
    if (!HasPictureData(bytes)) return Fail(error, "broken PNG: no picture data");
    return PngShape{width, height};
}

std::optional<Texture> DecodePng(std::span<const uint8_t> bytes, std::string* error) {
    if (!ReadPngShape(bytes, error)) return std::nullopt;
    if (const std::optional<Bytes> cleaned = WithoutEmptyDataChunks(bytes)) return DecodePng(*cleaned, error);

    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    stbi_set_flip_vertically_on_load_thread(0);  // rows stay top first whatever set stb's flag
    stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
    if (!pixels) return Fail(error, std::string("broken PNG: ") + stbi_failure_reason());
    const size_t size = static_cast<size_t>(width) * static_cast<size_t>(height) * 4u;
    std::vector<uint8_t> rgba(pixels, pixels + size);
    stbi_image_free(pixels);
    return Texture(width, height, std::move(rgba));
}

Bytes EncodePng(const Texture& texture) {
    Bytes out;
    if (texture.Width() <= 0 || texture.Height() <= 0) return out;
    const int ok = stbi_write_png_to_func(AppendBytes, &out, texture.Width(), texture.Height(), 4,
                                          texture.Pixels().data(), texture.Width() * 4);
    if (!ok) out.clear();
    return out;
}

void FlipRows(std::span<uint8_t> pixels, int width, int height, int bytesPerPixel) {
    if (width <= 0 || height <= 1 || bytesPerPixel <= 0) return;
    const size_t stride = static_cast<size_t>(width) * static_cast<size_t>(bytesPerPixel);
    if (pixels.size() < stride * static_cast<size_t>(height)) return;
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(stride * static_cast<size_t>(top)),
                         pixels.begin() + static_cast<std::ptrdiff_t>(stride * static_cast<size_t>(top + 1)),
                         pixels.begin() + static_cast<std::ptrdiff_t>(stride * static_cast<size_t>(bottom)));
}

}  // namespace tp
