#pragma once
// Where text sits inside its rect, along each axis.

#include <cstdint>

namespace tp {

enum class UiAlignX : uint8_t { Left, Center, Right };
enum class UiAlignY : uint8_t { Top, Middle, Bottom };

}  // namespace tp
