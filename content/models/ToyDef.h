#pragma once
// One toy of the catalogue, as the designer states it: its silhouette, how its bubbles are set
// out, about how many it has, its colours and its colour-list values. The layout, the model, its
// gallery picture and the catalogue file all come from this one entry.

#include <functional>
#include <string>
#include <vector>
#include <glm/glm.hpp>

#include "content/models/Sdf.h"

namespace tp::content {

enum class Arrangement {
    Hex,     // rows of a hexagonal grid, one group per row
    Square,  // rows of a square grid, one group per row
    Rings,   // circles about ringCentre, one group per circle, the centre first
};

// A feature printed on both faces of the slab (eyes, cheeks, a mouth, buttons, a ribbon): its
// shape in design units and the colour it multiplies the slab's colour by, so that it keeps its
// look when the player recolours the group under it. Bubbles keep clear of it.
struct Print {
    Sdf shape;
    glm::vec3 color{0.1f};
};

struct ToyDef {
    int category = 0;
    int model = 0;
    std::string name;                        // "Santa face"
    Sdf shape;                               // silhouette in design units, about 2 across
    Arrangement arrangement = Arrangement::Hex;
    glm::vec2 ringCentre{0.0f};              // design units, for Rings
    int bubbles = 40;                        // about this many
    int minBubbles = 20;                     // the layout must land within these
    int maxBubbles = 90;
    bool evenBubbles = false;                // pairs for the match puzzle
    std::vector<glm::vec3> colors;           // group colours 0..1, cycled over the groups
    bool stretchColors = false;              // spread the colours over the groups top to bottom instead
    std::function<glm::vec3(glm::vec2)> colorAt;  // themed toys: the colour at a group's middle (design units)
    std::vector<Print> prints;               // drawn over the slab, in order
    std::vector<int> neon;                   // glow toys: neon table index of each group, cycled
    int gameMode = 0;                        // GameMode value of the colour list
    std::string angle = "z";                 // axis of the completion turn
    bool softPop = false;                    // isSimpleDimpleSound
};

}  // namespace tp::content
