#include "content/pack/Deflate.h"

#include <cstdlib>
#include <zopfli/zopfli.h>

#include "content/models/CairoPng.h"
#include "engine/assets/ZipWriter.h"

namespace tp::content {
namespace {

// Past this many passes the archived assets shrink by well under a tenth of a percent.
constexpr int kArchivePasses = 15;

}  // namespace

bool ZopfliDeflate(std::span<const uint8_t> data, Bytes& out, int passes, Wrapping wrapping) {
    ZopfliOptions options;
    ZopfliInitOptions(&options);
    options.numiterations = passes;
    unsigned char* packed = nullptr;
    size_t packedSize = 0;
    ZopfliCompress(&options, wrapping == Wrapping::Zlib ? ZOPFLI_FORMAT_ZLIB : ZOPFLI_FORMAT_DEFLATE, data.data(),
                   data.size(), &packed, &packedSize);
    out.assign(packed, packed + packedSize);
    free(packed);  // zopfli's own allocation
    return !out.empty() || data.empty();  // nothing in, nothing out: stored
}

bool QuickDeflate(std::span<const uint8_t> data, Bytes& out) { return ZipWriter::ZlibDeflate(data, out); }

bool ArchiveDeflate(std::span<const uint8_t> data, Bytes& out) {
    return DeflatesQuickly() ? QuickDeflate(data, out) : ZopfliDeflate(data, out, kArchivePasses);
}

}  // namespace tp::content
