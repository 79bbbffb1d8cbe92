#pragma once
// The contents of a file in memory.

#include <cstdint>
#include <vector>

namespace tp {

using Bytes = std::vector<uint8_t>;

}  // namespace tp
