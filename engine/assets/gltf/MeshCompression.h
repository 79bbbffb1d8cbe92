#pragma once
// Toys ship with their vertex and index data compressed (the glTF extension
// EXT_meshopt_compression, over Debian's meshoptimizer) and their normals and texture
// coordinates quantized (KHR_mesh_quantization, which the accessor reader already takes). Before
// the glTF reader sees such a file, its compressed buffer views are decoded into a plain binary
// chunk, so the rest of the import never knows.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tp {

// True when the file's JSON names the compression; a cheap look, not a parse.
bool UsesMeshCompression(std::span<const uint8_t> glb);

// The same file with every compressed view decoded and the fallback buffer gone; false (and the
// reason) for a broken file, whose bytes are then left as they were.
bool DecodeMeshCompression(std::vector<uint8_t>& glb, std::string& error);

}  // namespace tp
