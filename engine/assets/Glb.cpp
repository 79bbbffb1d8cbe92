/*
 * Takes a glTF binary apart into its JSON document and binary buffer, and puts the two together
 * again. Both directions work on a 12-byte header followed by chunks, each with 8 bytes of length
 * and type before its body. Numbers are copied in the host's byte order, so the code relies on a
 * little-endian machine.
 */
#include "engine/assets/Glb.h"

#include <cstring>

namespace tp {
namespace {

constexpr uint32_t kMagic = 0x46546C67u;      // "glTF"
constexpr uint32_t kJsonChunk = 0x4E4F534Au;  // "JSON"
constexpr uint32_t kBinChunk = 0x004E4942u;   // "BIN\0"

uint32_t Read32(std::span<const uint8_t> b, size_t at) {
    uint32_t v = 0;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    const auto* p = reinterpret_cast<const uint8_t*>(&v);
    out.insert(out.end(), p, p + 4);
}

}  // namespace

bool SplitGlb(std::span<const uint8_t> glb, GlbParts& parts, std::string& error) {
    if (glb.size() < 20 || Read32(glb, 0) != kMagic) {
        error = "not a glTF binary file";
        return false;
    }
    // Bytes past the header's length are ignored: a 100-byte file that claims 80 is read up to 80.
    const size_t total = std::min<size_t>(Read32(glb, 8), glb.size());
    size_t at = 12;
    bool haveJson = false;
    while (at + 8 <= total) {
        const size_t length = Read32(glb, at);
        const uint32_t type = Read32(glb, at + 4);
        // Subtracting from total, instead of adding to length, cannot wrap; the loop condition
        // keeps the right side from going below zero.
        if (length > total - at - 8) {
            error = "a chunk runs past the end of the file";
            return false;
        }
        const auto body = glb.subspan(at + 8, length);
        if (type == kJsonChunk && !haveJson) {
            // With exceptions turned off, malformed text gives a discarded value instead of a
            // throw.
            parts.json = nlohmann::ordered_json::parse(body.begin(), body.end(), nullptr, false);
            if (parts.json.is_discarded() || !parts.json.is_object()) {
                error = "its JSON chunk is not a JSON object";
                return false;
            }
            haveJson = true;
        } else if (type == kBinChunk && haveJson && parts.bin.empty()) {
            // Taken only while parts.bin is empty, so callers pass fresh parts. Chunks of other
            // types are skipped.
            parts.bin.assign(body.begin(), body.end());
        }
        at += 8 + length;
    }
    if (!haveJson) {
        error = "it has no JSON chunk";
        return false;
    }
    return true;
}

std::vector<uint8_t> JoinGlb(const GlbParts& parts) {
    std::string text = parts.json.dump();
    while (text.size() % 4) text.push_back(' ');
    std::vector<uint8_t> bin = parts.bin;
    while (bin.size() % 4) bin.push_back(0);
    std::vector<uint8_t> out;
    out.reserve(28 + text.size() + bin.size());
    Put32(out, kMagic);
    Put32(out, 2);
    // Padded sizes count: 10 bytes of JSON become 12 and 5 of buffer become 8, so the total is 12
    // + 8 + 12 + 8 + 8 = 48.
    Put32(out, static_cast<uint32_t>(12 + 8 + text.size() + (bin.empty() ? 0 : 8 + bin.size())));
    Put32(out, static_cast<uint32_t>(text.size()));
    Put32(out, kJsonChunk);
    out.insert(out.end(), text.begin(), text.end());
    if (!bin.empty()) {
        Put32(out, static_cast<uint32_t>(bin.size()));
        Put32(out, kBinChunk);
        out.insert(out.end(), bin.begin(), bin.end());
    }
    return out;
}

}  // namespace tp
