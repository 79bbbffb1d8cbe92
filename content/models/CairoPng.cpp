// Pictures as small PNG files. A picture of at most 256 colours is written exactly, with a
// palette; any other is reduced by libimagequant to a dithered palette of 256 when that keeps it
// looking the same (its quality score at least kMinQuality), else it is written in full colour.
// Level pictures read as data (maze walls, burst pixels) have few colours and stay exact. Every
// picture's pixel data is deflated by zopfli, whose output any PNG reader takes, some tenth
// smaller than zlib's best.

#include "content/models/CairoPng.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include <libimagequant.h>
#include <zlib.h>

#include "content/pack/Deflate.h"

namespace tp::content {
namespace {

constexpr int kMinQuality = 85;  // libimagequant's 0..100 score; below it gradients would band
// zopfli's passes: past a handful the pictures shrink by less than a percent while the build
// takes seconds longer for each.
constexpr int kDeflatePasses = 4;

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

std::filesystem::path deflatedFolder;  // empty: every stream is deflated afresh
bool quickDeflate = false;             // zlib's best instead of zopfli
std::unordered_set<std::string> deflatedUsed;  // names of the kept streams this run read or wrote

std::filesystem::path KeptStream(const std::vector<unsigned char>& raw) {
    uint64_t hash = 0xcbf29ce484222325ull;  // FNV-1a
    for (unsigned char b : raw) hash = (hash ^ b) * 0x100000001b3ull;
    char name[48];
    std::snprintf(name, sizeof name, "%016llx-%zu-%d.z", static_cast<unsigned long long>(hash), raw.size(), kDeflatePasses);
    deflatedUsed.insert(name);
    return deflatedFolder / name;
}

// A kept stream counts only when it inflates to exactly these rows, so a clash of names or a
// damaged file costs a fresh deflate, never a wrong picture.
std::vector<unsigned char> KeptDeflate(const std::filesystem::path& file, const std::vector<unsigned char>& raw) {
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> packed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (packed.empty()) return {};
    std::vector<unsigned char> rows(raw.size());
    uLongf rowsSize = static_cast<uLongf>(rows.size());
    if (uncompress(rows.data(), &rowsSize, packed.data(), static_cast<uLong>(packed.size())) != Z_OK ||
        rowsSize != raw.size() || rows != raw)
        return {};
    return packed;
}

void Keep(const std::filesystem::path& file, const std::vector<unsigned char>& packed) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    const std::filesystem::path part = file.string() + ".part";
    {
        std::ofstream out(part, std::ios::binary);
        out.write(reinterpret_cast<const char*>(packed.data()), static_cast<std::streamsize>(packed.size()));
        if (!out) return;  // only a later run's speed is lost
    }
    std::filesystem::rename(part, file, ec);
}

// The zlib stream of a picture's filtered rows.
std::vector<unsigned char> Deflate(const std::vector<unsigned char>& raw) {
    if (quickDeflate) {
        uLongf size = compressBound(static_cast<uLong>(raw.size()));
        std::vector<unsigned char> out(size);
        if (compress2(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION) != Z_OK) return {};
        out.resize(size);
        return out;
    }
    const std::filesystem::path kept = deflatedFolder.empty() ? std::filesystem::path() : KeptStream(raw);
    if (!kept.empty())
        if (std::vector<unsigned char> packed = KeptDeflate(kept, raw); !packed.empty()) return packed;
    std::vector<unsigned char> out;
    ZopfliDeflate(raw, out, kDeflatePasses, Wrapping::Zlib);
    if (!kept.empty() && !out.empty()) Keep(kept, out);
    return out;
}

// The signature and the header of a PNG of 8 bits a sample.
std::vector<unsigned char> PngStart(int width, int height, uint8_t colourType) {
    std::vector<unsigned char> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<unsigned char> header(13, 0);
    for (int i = 0; i < 4; ++i) {
        header[static_cast<size_t>(i)] = static_cast<unsigned char>(static_cast<uint32_t>(width) >> (24 - 8 * i));
        header[static_cast<size_t>(4 + i)] = static_cast<unsigned char>(static_cast<uint32_t>(height) >> (24 - 8 * i));
    }
    header[8] = 8;
    header[9] = colourType;
    Chunk(out, "IHDR", header);
    return out;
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
    const std::vector<unsigned char> packed = Deflate(raw);
    if (packed.empty()) return {};

    std::vector<unsigned char> out = PngStart(width, height, 3);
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

uint8_t Paeth(int left, int up, int upLeft) {
    const int p = left + up - upLeft;
    const int pa = std::abs(p - left), pb = std::abs(p - up), pc = std::abs(p - upLeft);
    return static_cast<uint8_t>(pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft);
}

// A full-colour PNG, RGB when every pixel is opaque. Each row takes the filter whose output is
// smallest as signed bytes, the usual guess at what deflates best.
std::vector<unsigned char> FullColourPng(const Rgba& image) {
    bool opaque = true;
    for (size_t i = 3; i < image.pixels.size() && opaque; i += 4) opaque = image.pixels[i] == 255;
    const size_t channels = opaque ? 3 : 4;
    const size_t rowBytes = static_cast<size_t>(image.width) * channels;
    std::vector<uint8_t> previous(rowBytes, 0), current(rowBytes), filtered(rowBytes), best(rowBytes);
    std::vector<unsigned char> raw;
    raw.reserve(static_cast<size_t>(image.height) * (rowBytes + 1));
    for (int y = 0; y < image.height; ++y) {
        const uint8_t* source = image.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(image.width) * 4;
        for (size_t x = 0; x < static_cast<size_t>(image.width); ++x)
            for (size_t c = 0; c < channels; ++c) current[x * channels + c] = source[x * 4 + c];
        uint8_t bestFilter = 0;
        size_t bestCost = SIZE_MAX;
        for (uint8_t filter = 0; filter < 5; ++filter) {
            size_t cost = 0;
            for (size_t i = 0; i < rowBytes; ++i) {
                const int left = i >= channels ? current[i - channels] : 0;
                const int up = previous[i];
                const int upLeft = i >= channels ? previous[i - channels] : 0;
                const int predicted = filter == 0 ? 0 : filter == 1 ? left : filter == 2 ? up
                                    : filter == 3 ? (left + up) / 2 : Paeth(left, up, upLeft);
                filtered[i] = static_cast<uint8_t>(current[i] - predicted);
                cost += static_cast<size_t>(std::abs(static_cast<int8_t>(filtered[i])));
            }
            if (cost < bestCost) {
                bestCost = cost;
                bestFilter = filter;
                best.swap(filtered);
            }
        }
        raw.push_back(bestFilter);
        raw.insert(raw.end(), best.begin(), best.end());
        previous.swap(current);
    }
    const std::vector<unsigned char> packed = Deflate(raw);
    if (packed.empty()) return {};
    std::vector<unsigned char> out = PngStart(image.width, image.height, opaque ? 2 : 6);
    Chunk(out, "IDAT", packed);
    Chunk(out, "IEND", {});
    return out;
}

}  // namespace

void DeflateQuickly(bool quickly) { quickDeflate = quickly; }
bool DeflatesQuickly() { return quickDeflate; }

void KeepDeflatedIn(const std::filesystem::path& folder) { deflatedFolder = folder; }

void ForgetUnusedDeflated() {
    if (deflatedFolder.empty()) return;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(deflatedFolder, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec))
        if (!deflatedUsed.contains(it->path().filename().string())) std::filesystem::remove(it->path(), ec);
}

std::vector<unsigned char> CairoPng(cairo_surface_t* surface) {
    const Rgba image = Unpremultiplied(surface);
    if (image.width <= 0 || image.height <= 0) return {};
    std::vector<std::array<uint8_t, 4>> palette;
    std::vector<uint8_t> indices;
    if (ExactPalette(image, palette, indices) || (palette.clear(), QuantizedPalette(image, palette, indices))) {
        std::vector<unsigned char> png = PalettePng(image.width, image.height, palette, indices);
        if (!png.empty()) return png;
    }
    return FullColourPng(image);
}

}  // namespace tp::content
