#pragma once
// One pointer held this frame (or lifted this frame), as Input reports it.

#include <cstdint>
#include <glm/glm.hpp>

namespace tp {

enum class PointerPhase : uint8_t { Began, Moved, Stationary, Ended };

struct Touch {
    int id = 0;                          // pointer id as fed
    glm::vec2 position{0.0f};            // screen pixels, origin bottom left, y up
    glm::vec2 delta{0.0f};               // movement since the previous frame
    glm::vec2 pressPosition{0.0f};       // where it went down
    PointerPhase phase = PointerPhase::Began;
    double pressTime = 0.0;              // game time it went down
};

}  // namespace tp
