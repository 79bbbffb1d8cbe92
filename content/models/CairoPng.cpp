#include "content/models/CairoPng.h"

namespace tp::content {

std::vector<unsigned char> CairoPng(cairo_surface_t* surface) {
    std::vector<unsigned char> bytes;
    auto write = [](void* closure, const unsigned char* data, unsigned int length) {
        auto* out = static_cast<std::vector<unsigned char>*>(closure);
        out->insert(out->end(), data, data + length);
        return CAIRO_STATUS_SUCCESS;
    };
    if (cairo_surface_write_to_png_stream(surface, write, &bytes) != CAIRO_STATUS_SUCCESS) bytes.clear();
    return bytes;
}

}  // namespace tp::content
