#pragma once
// Materials as JSON files (the material generator writes them; "ProjectionShaders/3" is
// ProjectionShaders/3.json):
//
//   {"shader": "Projection/marble", "name": "Marble", "queue": 2000, "doubleSided": false,
//    "colors": {"_Color": [1, 1, 1, 1], "_EmissionColor": "#FFC107"},
//    "floats": {"_Scale": 0.8, "_StencilComp": 6},
//    "textures": {"_Picture": "Stickers/3"},
//    "keywords": ["_EMISSION"],
//    "stencil": {"compare": "NotEqual", "reference": 1, "write": false}}
//
// Colours are arrays of three or four numbers in 0..1 or "#RRGGBB[AA]" text. "_StencilComp" is
// the numeric comparison (3 equal, 6 not equal, 8 always, 0 off). A value of the wrong kind is
// logged and skipped; a file that is not a JSON object yields no material.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Material.h"

namespace tp {

class Assets;

using TextureLookup = std::function<std::shared_ptr<Texture>(const std::string& path)>;

// Null with `error` set when the text is not a JSON object.
std::shared_ptr<Material> ParseMaterial(std::string_view json, const std::string& nameForLogs, std::string& error,
                                        const TextureLookup& textures = {});

// Registers the ".json" loader for Material; textures are loaded through the same assets.
void RegisterMaterialLoader(Assets& assets);

// The stencil comparison a numeric "_StencilComp" value stands for.
StencilCompare StencilCompareFromNumber(int value);

}  // namespace tp
