#include "content/pack/Deflate.h"

#include <cstdlib>
#include <zlib.h>
#include <zopfli/zopfli.h>

#include "content/models/CairoPng.h"

namespace tp::content {
namespace {

// Past this many passes the archived assets shrink by well under a tenth of a percent.
constexpr int kArchivePasses = 15;

}  // namespace

bool ZopfliDeflate(std::span<const uint8_t> data, Bytes& out, int passes) {
    ZopfliOptions options;
    ZopfliInitOptions(&options);
    options.numiterations = passes;
    unsigned char* packed = nullptr;
    size_t packedSize = 0;
    ZopfliCompress(&options, ZOPFLI_FORMAT_DEFLATE, data.data(), data.size(), &packed, &packedSize);
    out.assign(packed, packed + packedSize);
    free(packed);  // zopfli's own allocation
    return !out.empty() || data.empty();  // nothing in, nothing out: stored
}

bool QuickDeflate(std::span<const uint8_t> data, Bytes& out) {
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK) return false;
    out.resize(deflateBound(&z, static_cast<uLong>(data.size())));
    z.next_in = const_cast<Bytef*>(data.data());
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    const bool done = deflate(&z, Z_FINISH) == Z_STREAM_END;
    out.resize(z.total_out);
    deflateEnd(&z);
    return done;
}

bool ArchiveDeflate(std::span<const uint8_t> data, Bytes& out) {
    return DeflatesQuickly() ? QuickDeflate(data, out) : ZopfliDeflate(data, out, kArchivePasses);
}

}  // namespace tp::content
