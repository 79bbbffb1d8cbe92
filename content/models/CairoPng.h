#pragma once
// PNG bytes of a cairo surface, for WriteIfChanged: a palette picture wherever that looks the same.

#include <cairo.h>
#include <filesystem>
#include <vector>

namespace tp::content {

std::vector<unsigned char> CairoPng(cairo_surface_t* surface);  // empty on failure

// Deflating is the slow part of making a picture: a folder given here keeps each stream, found
// again by its pixels, so that a later run deflates only the pictures that changed.
void KeepDeflatedIn(const std::filesystem::path& folder);
void ForgetUnusedDeflated();  // after a whole run: drops the streams of pictures no longer made
// zlib's best instead of zopfli: some tenth larger pictures in a fraction of the time, for builds
// that only test.
void DeflateQuickly(bool quickly);
bool DeflatesQuickly();

}  // namespace tp::content
