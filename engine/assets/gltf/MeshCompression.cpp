/*
 * Turns a GLB whose buffer views are compressed into one that a plain glTF reader can take.
 * SplitGlb separates the JSON from the binary chunk; the views are then walked in list order and
 * decoded or copied onto a fresh chunk, with their JSON pointed at the new place as they go. At
 * the end the buffer list is replaced by one buffer, the extension's name is struck from the
 * document's lists, and JoinGlb puts the file together again. The caller's bytes are assigned in
 * that last step, so an error on the way leaves them untouched.
 */
#include "engine/assets/gltf/MeshCompression.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include <meshoptimizer.h>

#include "engine/assets/Glb.h"

namespace tp {
namespace {

constexpr std::string_view kExtension = "EXT_meshopt_compression";
// Limits that keep a hostile file from asking for the world: a toy's views hold some 35 thousand
// elements and decode to well under a megabyte.
constexpr size_t kMaxCount = size_t{1} << 20;
constexpr size_t kMaxStride = 256;
// Measured against the new chunk as it grows, not against one view alone.
constexpr size_t kMaxDecoded = size_t{64} << 20;

// A value that is present but not an unsigned integer becomes the largest size_t, so the range
// checks of the callers refuse it: a byteOffset of -4 or 4.5 lands past the end of any chunk.
size_t Size(const nlohmann::ordered_json& o, const char* key, size_t fallback = 0) {
    const auto it = o.find(key);
    if (it == o.end()) return fallback;
    return it->is_number_unsigned() ? it->get<size_t>() : static_cast<size_t>(-1);
}

// Text of the wrong type counts as missing. A missing mode comes out empty, which matches no
// decoder and fails; a missing filter means none.
std::string Text(const nlohmann::ordered_json& o, const char* key, const char* fallback) {
    const auto it = o.find(key);
    return it != o.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// Zero bytes up to the next multiple of four, so 10 bytes become 12. glTF wants accessor data
// aligned to its component size, which is at most four.
void Align(std::vector<uint8_t>& bin) {
    while (bin.size() % 4) bin.push_back(0);
}

// One compressed view decoded onto the end of `out`; false with the reason when it cannot be.
bool DecodeView(const nlohmann::ordered_json& ext, std::span<const uint8_t> source, std::vector<uint8_t>& out,
                std::string& error) {
    if (Size(ext, "buffer") != 0) {
        error = "compressed data outside the binary chunk";
        return false;
    }
    // A missing length or count falls back to the largest size_t and a missing stride to 0, all of
    // which the checks below refuse; a missing offset is a plain 0.
    const size_t offset = Size(ext, "byteOffset"), length = Size(ext, "byteLength", static_cast<size_t>(-1));
    const size_t stride = Size(ext, "byteStride"), count = Size(ext, "count", static_cast<size_t>(-1));
    const std::string mode = Text(ext, "mode", ""), filter = Text(ext, "filter", "NONE");
    // Subtracting after the offset is known to fit avoids the sum offset + length, which could
    // wrap round.
    if (offset > source.size() || length > source.size() - offset) {
        error = "compressed data past the end of the binary chunk";
        return false;
    }
    // Count and stride are bounded before they are multiplied, so the product is at most 2^28 and
    // cannot overflow.
    if (count > kMaxCount || stride == 0 || stride > kMaxStride || count * stride > kMaxDecoded - out.size()) {
        error = "a compressed view of an impossible size";
        return false;
    }
    const bool attributes = mode == "ATTRIBUTES";
    // The decoders take these as preconditions and do not report them as errors. 36 triangle
    // indices of stride 2 pass; 35 do not, nor does an attribute stride of 6.
    if (attributes ? stride % 4 != 0 : (stride != 2 && stride != 4) || (mode == "TRIANGLES" && count % 3 != 0)) {
        error = "a compressed view with a stride its mode does not allow";
        return false;
    }
    Align(out);
    const size_t at = out.size();
    out.resize(at + count * stride);
    // Taken after the resize, which may have moved the storage.
    void* dst = out.data() + at;
    const unsigned char* src = source.data() + offset;
    // Stays -1 for a mode that is none of the three, so an unknown mode fails like bad data.
    int result = -1;
    if (attributes) result = meshopt_decodeVertexBuffer(dst, count, stride, src, length);
    else if (mode == "TRIANGLES") result = meshopt_decodeIndexBuffer(dst, count, stride, src, length);
    else if (mode == "INDICES") result = meshopt_decodeIndexSequence(dst, count, stride, src, length);
    if (result != 0) {
        error = "compressed data that does not decode (mode \"" + mode + "\")";
        return false;
    }
    if (filter == "NONE") return true;
    if (!attributes) {
        error = "a filter on indices";
        return false;
    }
    // Filters rewrite the decoded elements in place, so they must follow the decoder. This one
    // needs a stride that is a multiple of four, which the attribute check has settled.
    if (filter == "EXPONENTIAL") {
        meshopt_decodeFilterExp(dst, count, stride);
    } else if (filter == "OCTAHEDRAL" && (stride == 4 || stride == 8)) {
        meshopt_decodeFilterOct(dst, count, stride);
    } else if (filter == "QUATERNION" && stride == 8) {
        meshopt_decodeFilterQuat(dst, count, stride);
    } else {
        error = "an unknown filter \"" + filter + "\" or one its stride does not allow";
        return false;
    }
    return true;
}

// Takes the extension out of one of the document's name lists, and the list with it when nothing
// is left, since glTF allows no empty one.
void Unname(nlohmann::ordered_json& doc, const char* list) {
    auto it = doc.find(list);
    if (it == doc.end() || !it->is_array()) return;
    auto& a = *it;
    a.erase(std::remove(a.begin(), a.end(), nlohmann::ordered_json(kExtension)), a.end());
    if (a.empty()) doc.erase(list);
}

}  // namespace

// The JSON text starts at byte 20, after the 12-byte file header and the 8-byte chunk header, and
// its length stands at byte 12. A length past the end is cut to the file. The name inside any
// other string also counts as a hit; decoding then copies the plain views as they are.
bool UsesMeshCompression(std::span<const uint8_t> glb) {
    if (glb.size() < 20) return false;
    uint32_t length = 0;
    std::memcpy(&length, glb.data() + 12, 4);
    const size_t json = std::min<size_t>(length, glb.size() - 20);
    const std::string_view text(reinterpret_cast<const char*>(glb.data() + 20), json);
    return text.find(kExtension) != std::string_view::npos;
}

bool DecodeMeshCompression(std::vector<uint8_t>& glb, std::string& error) {
    GlbParts parts;
    if (!SplitGlb(glb, parts, error)) return false;
    nlohmann::ordered_json& doc = parts.json;
    auto views = doc.find("bufferViews");
    // Without views there is nothing to decode, and the file stays as it is.
    if (views == doc.end() || !views->is_array()) return true;

    std::vector<uint8_t> bin;
    for (auto& view : *views) {
        if (!view.is_object()) {
            error = "a buffer view that is not an object";
            return false;
        }
        const auto exts = view.find("extensions");
        const bool compressed = exts != view.end() && exts->is_object() && exts->contains(kExtension);
        if (compressed) {
            const auto& ext = (*exts)[std::string(kExtension)];
            if (!ext.is_object()) {
                error = "a compression entry that is not an object";
                return false;
            }
            // The start is noted after the padding; DecodeView's own Align then adds nothing, so
            // both agree on where the data begins.
            const size_t before = (Align(bin), bin.size());
            if (!DecodeView(ext, parts.bin, bin, error)) return false;
            // The extension goes before the view's own keys are written: a key the view lacked
            // would be added, and adding moves the entries that `exts` points into.
            exts->erase(std::string(kExtension));
            if (exts->empty()) view.erase("extensions");
            // The view keeps its place in the list and its other keys, so accessors that name it
            // by index still find it.
            view["buffer"] = 0;
            view["byteOffset"] = before;
            view["byteLength"] = bin.size() - before;
            continue;
        }
        // A plain view of the binary chunk moves into the new one as it is.
        const size_t offset = Size(view, "byteOffset"), length = Size(view, "byteLength", static_cast<size_t>(-1));
        if (Size(view, "buffer") != 0 || offset > parts.bin.size() || length > parts.bin.size() - offset ||
            length > kMaxDecoded - bin.size()) {
            error = "a buffer view outside the binary chunk";
            return false;
        }
        // Padding comes first, then the offset is noted, then the bytes go in; in another order
        // the offset would point at the padding or past the data.
        Align(bin);
        view["buffer"] = 0;
        view["byteOffset"] = bin.size();
        bin.insert(bin.end(), parts.bin.begin() + static_cast<std::ptrdiff_t>(offset),
                   parts.bin.begin() + static_cast<std::ptrdiff_t>(offset + length));
    }
    Align(bin);
    // A buffer without a uri is the binary chunk itself. The padding above comes first so that the
    // length covers it.
    doc["buffers"] = nlohmann::ordered_json::array({{{"byteLength", bin.size()}}});
    // A name left in the required list would tell a reader without the extension to refuse a file
    // that no longer needs it.
    Unname(doc, "extensionsUsed");
    Unname(doc, "extensionsRequired");
    parts.bin = std::move(bin);
    glb = JoinGlb(parts);
    return true;
}

}  // namespace tp
