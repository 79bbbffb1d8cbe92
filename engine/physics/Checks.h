#pragma once
// Checks of values handed to physics from outside: a value that is not a finite number is
// ignored, and said once in the log.

#include <cmath>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Log.h"

namespace tp::physics {

inline bool Finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

inline void Refused(const char* what) {
    if (Log::FirstTime(std::string("physics-refused-") + what))
        Log::Warn("physics: ignored a ", what, " that is not a finite number in range");
}

}  // namespace tp::physics
