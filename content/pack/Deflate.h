#pragma once
// Raw deflate streams for the archives the content tools write: zopfli's, some percent smaller
// than zlib's best at many times the time, or zlib's best for trees that only test.

#include <span>

#include "engine/assets/Bytes.h"

namespace tp::content {

// zopfli's passes over one stream: more shrink the stream a little and cost time in proportion.
// A raw deflate stream, as zip entries hold it, or one in zlib's wrapping, as PNG data is.
enum class Wrapping { Raw, Zlib };
bool ZopfliDeflate(std::span<const uint8_t> data, Bytes& out, int passes, Wrapping wrapping = Wrapping::Raw);
bool QuickDeflate(std::span<const uint8_t> data, Bytes& out);  // zlib's best

// The deflater archives use in this run: zopfli unless --quick-deflate was given.
bool ArchiveDeflate(std::span<const uint8_t> data, Bytes& out);

}  // namespace tp::content
