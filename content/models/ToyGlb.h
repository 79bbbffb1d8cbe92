#pragma once
// Writes a laid-out toy as a glTF 2.0 binary file in the game's model structure: the root carries
// the slab (one primitive per bubble group) and the ColorList; its children "0", "1", ... are the
// groups; their children the bubbles (dome with morph target 0 pushed through, a SphereCollider and
// a Pop); each bubble's first child its ring.

#include <string>
#include <vector>

#include "content/models/ToyLayout.h"

namespace tp::content {

// The file's bytes, or none with `error` set.
std::vector<unsigned char> WriteToyGlb(const ToyLayout& toy, std::string& error);

}  // namespace tp::content
