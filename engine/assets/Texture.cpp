/*
 * Keeps a picture's pixels in one of two states: resident in rgba_, or released, with the PNG
 * bytes in source_ to decode them from again. Pixels is the gate between the two, and
 * MutablePixels, HandOverPixels and GetPixel read through it. DecodeTogether does the same work
 * for several pictures ahead of their reads. Both ways end in Adopt, which settles the state and
 * counts the picture in gDecoded.
 */
#include "engine/assets/Texture.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "engine/assets/Png.h"
#include "engine/core/Log.h"

namespace tp {

Texture::Texture(int width, int height, std::vector<uint8_t> rgba)
    : width_(width), height_(height), rgba_(std::move(rgba)) {
    // Short data is padded with zero bytes and long data cut, so rgba_ holds exactly four bytes a
    // pixel: a 2 x 2 picture given 12 bytes gets 4 more.
    rgba_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4u, 0);
}

namespace {
Texture::DecodeTotals gDecoded;  // main thread only, as every read of pixels
// Threads that decode beside the caller's: past a few, the pictures of a screen are done sooner
// than the threads start. The browser build runs without threads.
#ifdef __EMSCRIPTEN__
constexpr size_t kDecodeHelpers = 0;
#else
constexpr size_t kDecodeHelpers = 3;
#endif
}

Texture Texture::Undecoded(int width, int height, std::shared_ptr<const std::vector<uint8_t>> png) {
    Texture t;
    t.width_ = width;
    t.height_ = height;
    t.source_ = std::move(png);
    t.released_ = true;
    t.firstRead_ = true;
    return t;
}

Texture::DecodeTotals Texture::Decoded() { return gDecoded; }

const std::vector<uint8_t>& Texture::Pixels() const {
    if (released_) {
        const auto start = std::chrono::steady_clock::now();
        std::string error;
        Adopt(source_ ? DecodePng(*source_, &error) : std::nullopt, error);
        gDecoded.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    return rgba_;
}

// Clears both flags even when the decoding failed, so a damaged picture is not decoded and logged
// again on every read. Either way rgba_ ends at its full size, which the indexing in GetPixel
// relies on.
void Texture::Adopt(std::optional<Texture> decoded, const std::string& error) const {
    released_ = false;
    firstRead_ = false;
    if (decoded && decoded->width_ == width_ && decoded->height_ == height_) {
        rgba_ = std::move(decoded->rgba_);
    } else {  // the file's chunks were checked at load, but its compressed data only now
        Log::Error("picture \"", name, "\" could not be decoded (", error.empty() ? "its shape changed" : error,
                   "); it reads as transparent");
        rgba_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4u, 0);
    }
    ++gDecoded.pictures;
}

void Texture::DecodeTogether(std::span<Texture* const> pictures) {
    std::vector<const Texture*> waiting;
    for (const Texture* t : pictures)
        if (t && t->WaitsForDecoding() && std::find(waiting.begin(), waiting.end(), t) == waiting.end())
            waiting.push_back(t);
    if (waiting.size() < 2 || kDecodeHelpers == 0) {
        for (const Texture* t : waiting) t->Pixels();
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    struct Result {
        std::optional<Texture> decoded;
        std::string error;
    };
    std::vector<Result> results(waiting.size());
    std::atomic<size_t> next{0};
    // Each thread takes the next index until none is left and writes just its own slot of results;
    // the textures themselves change only after the join.
    auto work = [&] {
        for (size_t i; (i = next.fetch_add(1)) < waiting.size();)
            results[i].decoded = DecodePng(*waiting[i]->source_, &results[i].error);
    };
    // The caller works too, so 10 pictures on 8 cores give min(9, 3, 7) = 3 helpers. An unknown
    // core count is reported as 0 and gives none.
    const size_t helpers = std::min<size_t>({waiting.size() - 1, kDecodeHelpers,
                                             std::max(1u, std::thread::hardware_concurrency()) - 1});
    std::vector<std::thread> threads;
    for (size_t i = 0; i < helpers; ++i) threads.emplace_back(work);
    work();
    for (std::thread& t : threads) t.join();
    // Logs and the totals belong to this thread.
    for (size_t i = 0; i < waiting.size(); ++i) waiting[i]->Adopt(std::move(results[i].decoded), results[i].error);
    gDecoded.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::vector<uint8_t>& Texture::MutablePixels() {
    // Must come before source_ is dropped, since released pixels can come back from nowhere else.
    Pixels();
    source_.reset();
    ++version_;
    return rgba_;
}

bool Texture::ReleasePixels() {
    if (!source_ || released_) return released_;
    released_ = true;
    // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
    std::vector<uint8_t>().swap(rgba_);
    return true;
}

bool Texture::HandOverPixels(std::vector<uint8_t>& out) {
    if (!source_) return false;
    Pixels();  // decoded now if it never was
    out.swap(rgba_);
    // After the swap rgba_ holds whatever the caller had in `out`; this frees it.
    std::vector<uint8_t>().swap(rgba_);
    released_ = true;
    return true;
}

glm::vec4 Texture::GetPixel(int x, int yFromBottom) const {
    if (width_ <= 0 || height_ <= 0) return glm::vec4(0.0f);
    const std::vector<uint8_t>& rgba = Pixels();
    x = std::clamp(x, 0, width_ - 1);
    // Rows are stored top first: in a picture 4 high, yFromBottom 0 is row 3, and 9 is clamped to
    // 3 and gives row 0.
    const int row = height_ - 1 - std::clamp(yFromBottom, 0, height_ - 1);
    const size_t i = (static_cast<size_t>(row) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4u;
    return glm::vec4(rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]) / 255.0f;
}

glm::vec2 Sprite::Size() const {
    if (rect.z > 0 && rect.w > 0) return {rect.z, rect.w};
    return texture ? glm::vec2(texture->Width(), texture->Height()) : glm::vec2(0.0f);
}

}  // namespace tp
