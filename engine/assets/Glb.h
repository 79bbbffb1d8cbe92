#pragma once
// A glTF binary's two chunks: the JSON document and the binary buffer. Split refuses a file whose
// header or chunks do not fit in it; Join writes a well-formed file (chunks padded to 4 bytes).

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tp {

struct GlbParts {
    nlohmann::ordered_json json;
    std::vector<uint8_t> bin;  // empty when the file has no binary chunk
};

bool SplitGlb(std::span<const uint8_t> glb, GlbParts& parts, std::string& error);
std::vector<uint8_t> JoinGlb(const GlbParts& parts);

}  // namespace tp
