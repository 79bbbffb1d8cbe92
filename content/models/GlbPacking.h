#pragma once
// Makes a toy's glTF binary small for shipping: normals and texture coordinates quantized
// (KHR_mesh_quantization), positions and blend-shape deltas through the exponential filter, and
// every vertex and index view compressed by meshoptimizer (EXT_meshopt_compression), with the
// uncompressed layout kept as the standard's fallback buffer so that the file stays valid glTF.

#include <cstdint>
#include <string>
#include <vector>

namespace tp::content {

// The packed file, or empty with the reason.
std::vector<uint8_t> PackGlb(const std::vector<uint8_t>& glb, std::string& error);

}  // namespace tp::content
