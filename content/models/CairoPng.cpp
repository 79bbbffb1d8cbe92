// Pictures as small PNG files. A picture of at most 256 colours is written exactly, with a
// palette; any other is reduced by libimagequant to a dithered palette of 256 when that keeps it
// looking the same (its quality score at least kMinQuality), else it is written in full colour.
// Level pictures read as data (maze walls, burst pixels) have few colours and stay exact.

#include "content/models/CairoPng.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <unordered_map>

#include <libimagequant.h>
#include <zlib.h>

namespace tp::content {
namespace {

constexpr int kMinQuality = 85;  // libimagequant's 0..100 score; below it gradients would band

struct Rgba {
    std::vector<uint8_t> pixels;  // straight (not premultiplied) RGBA, rows top to bottom
    int width = 0;
    int height = 0;
};

Rgba Unpremultiplied(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    Rgba out;
    out.width = cairo_image_surface_get_width(surface);
    out.height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const bool alpha = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32;
    out.pixels.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            uint32_t p = 0;
            std::memcpy(&p, data + static_cast<size_t>(y) * static_cast<size_t>(stride) + static_cast<size_t>(x) * 4, 4);
            const uint32_t a = alpha ? p >> 24 : 255u;
            auto channel = [&](int shift) {
                const uint32_t c = (p >> shift) & 0xFFu;
                return static_cast<uint8_t>(a == 0 ? 0 : std::min<uint32_t>(255u, (c * 255u + a / 2) / a));
            };
            uint8_t* o = out.pixels.data() + (static_cast<size_t>(y) * static_cast<size_t>(out.width) + static_cast<size_t>(x)) * 4;
            o[0] = channel(16);
            o[1] = channel(8);
            o[2] = channel(0);
            o[3] = static_cast<uint8_t>(a);
        }
    return out;
}

void Chunk(std::vector<unsigned char>& out, const char (&type)[5], const std::vector<unsigned char>& body) {
    auto put32 = [&](uint32_t v) {
        for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<unsigned char>(v >> s));
    };
    put32(static_cast<uint32_t>(body.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    put32(static_cast<uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

// A palette PNG of 8-bit indices, every row unfiltered (what suits indices best).
std::vector<unsigned char> PalettePng(int width, int height, const std::vector<std::array<uint8_t, 4>>& palette,
                                      const std::vector<uint8_t>& indices) {
    std::vector<unsigned char> raw;
    raw.reserve(static_cast<size_t>(height) * (static_cast<size_t>(width) + 1));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        const auto row = indices.begin() + static_cast<std::ptrdiff_t>(y) * width;
        raw.insert(raw.end(), row, row + width);
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<unsigned char> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK) return {};
    packed.resize(packedSize);

    std::vector<unsigned char> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<unsigned char> header(13, 0);
    for (int i = 0; i < 4; ++i) {
        header[static_cast<size_t>(i)] = static_cast<unsigned char>(static_cast<uint32_t>(width) >> (24 - 8 * i));
        header[static_cast<size_t>(4 + i)] = static_cast<unsigned char>(static_cast<uint32_t>(height) >> (24 - 8 * i));
    }
    header[8] = 8;  // bits per index
    header[9] = 3;  // palette
    Chunk(out, "IHDR", header);
    std::vector<unsigned char> plte, trns;
    bool translucent = false;
    for (const auto& c : palette) {
        plte.insert(plte.end(), {c[0], c[1], c[2]});
        trns.push_back(c[3]);
        translucent = translucent || c[3] != 255;
    }
    Chunk(out, "PLTE", plte);
    if (translucent) Chunk(out, "tRNS", trns);
    Chunk(out, "IDAT", packed);
    Chunk(out, "IEND", {});
    return out;
}

// The picture's own colours when there are at most 256 of them.
bool ExactPalette(const Rgba& image, std::vector<std::array<uint8_t, 4>>& palette, std::vector<uint8_t>& indices) {
    std::unordered_map<uint32_t, uint8_t> seen;
    indices.resize(image.pixels.size() / 4);
    for (size_t i = 0; i < indices.size(); ++i) {
        uint32_t key = 0;
        std::memcpy(&key, image.pixels.data() + i * 4, 4);
        if (image.pixels[i * 4 + 3] == 0) key = 0;  // every clear pixel is the same clear colour
        auto [it, added] = seen.try_emplace(key, static_cast<uint8_t>(seen.size()));
        if (added) {
            if (seen.size() > 256) return false;
            std::array<uint8_t, 4> c{};
            std::memcpy(c.data(), &key, 4);
            palette.push_back(c);
        }
        indices[i] = it->second;
    }
    return true;
}

bool QuantizedPalette(const Rgba& image, std::vector<std::array<uint8_t, 4>>& palette, std::vector<uint8_t>& indices) {
    liq_attr* attr = liq_attr_create();
    if (!attr) return false;
    liq_set_quality(attr, kMinQuality, 100);
    liq_set_speed(attr, 3);
    liq_image* input = liq_image_create_rgba(attr, image.pixels.data(), image.width, image.height, 0);
    liq_result* result = nullptr;
    bool ok = input && liq_image_quantize(input, attr, &result) == LIQ_OK;
    if (ok) {
        liq_set_dithering_level(result, 1.0f);
        indices.resize(image.pixels.size() / 4);
        ok = liq_write_remapped_image(result, input, indices.data(), indices.size()) == LIQ_OK;
        const liq_palette* p = liq_get_palette(result);
        for (unsigned i = 0; ok && i < p->count; ++i) palette.push_back({p->entries[i].r, p->entries[i].g, p->entries[i].b, p->entries[i].a});
    }
    if (result) liq_result_destroy(result);
    if (input) liq_image_destroy(input);
    liq_attr_destroy(attr);
    return ok;
}

std::vector<unsigned char> FullColourPng(cairo_surface_t* surface) {
    std::vector<unsigned char> bytes;
    auto write = [](void* closure, const unsigned char* data, unsigned int length) {
        auto* out = static_cast<std::vector<unsigned char>*>(closure);
        out->insert(out->end(), data, data + length);
        return CAIRO_STATUS_SUCCESS;
    };
    if (cairo_surface_write_to_png_stream(surface, write, &bytes) != CAIRO_STATUS_SUCCESS) bytes.clear();
    return bytes;
}

}  // namespace

std::vector<unsigned char> CairoPng(cairo_surface_t* surface) {
    const Rgba image = Unpremultiplied(surface);
    if (image.width > 0 && image.height > 0) {
        std::vector<std::array<uint8_t, 4>> palette;
        std::vector<uint8_t> indices;
        if (ExactPalette(image, palette, indices) || (palette.clear(), QuantizedPalette(image, palette, indices))) {
            std::vector<unsigned char> png = PalettePng(image.width, image.height, palette, indices);
            if (!png.empty()) return png;
        }
    }
    return FullColourPng(surface);
}

}  // namespace tp::content
