#pragma once
// PNG bytes of a cairo surface, for WriteIfChanged: a palette picture wherever that looks the same.

#include <cairo.h>
#include <vector>

namespace tp::content {

std::vector<unsigned char> CairoPng(cairo_surface_t* surface);  // empty on failure

}  // namespace tp::content
