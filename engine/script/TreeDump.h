#pragma once
// The loaded objects as a flat JSON array in hierarchy order (scene roots, then persistent
// roots): {"path", "active", "world": [x, y, z], "screen": [x, y] in reference pixels or null,
// "components": [type names], and "text" for an interface label}.

#include <string>

namespace tp {

class World;

std::string DumpTree(const World& world);

}  // namespace tp
