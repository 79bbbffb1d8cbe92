#pragma once
// Turns glTF 2.0 binary files (.glb) into object templates: the node tree with its names and
// child order, transforms, meshes (primitives become material slots, morph targets blend shapes),
// materials, and the components declared in each node's extras:
//
//   "extras": {"components": {"ColorList": {"angle": "z", ...}, "Pop": {}}, "tag": "Bubble", "layer": 8}
//
// glTF is right-handed with +z toward the viewer; the engine is left-handed with +z away from it,
// so z is mirrored on import (positions, normals, blend-shape deltas, rotations, winding).
// Anything malformed is refused with one error line that names the file and the node.

#include <memory>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/object/GameObject.h"

namespace tp {

class TemplateImporter {
public:
    // Builds a template (GameObject::MakeTemplate) from .glb bytes; null with `error` set on failure.
    static std::unique_ptr<GameObject> Import(const Bytes& glb, const std::string& fileName, std::string& error);
};

// Makes Assets::Load<GameObject>("Prefabs/3/4") read "Prefabs/3/4.glb" as a shared template.
void RegisterTemplateLoader(Assets& assets);

}  // namespace tp
