// Pictures: any bytes through the PNG decoder. A picture it accepts is RGBA8 of the size it
// reports, within the side limit that keeps a small file from asking for a huge allocation.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/assets/Png.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const auto picture = tp::DecodePng({data, size}, &error);
    if (!picture) {
        tp::fuzz::Require(!error.empty(), "a refused picture without a reason");
        return 0;
    }
    const int w = picture->Width(), h = picture->Height();
    tp::fuzz::Require(w > 0 && h > 0 && w <= tp::kMaxPngSide && h <= tp::kMaxPngSide, "a picture outside the limits");
    tp::fuzz::Require(picture->Pixels().size() == static_cast<size_t>(w) * static_cast<size_t>(h) * 4u,
                      "pixels that do not fill the picture");
    return 0;
}
