#pragma once
// Where a toy's bubbles sit, in world units: the silhouette scaled to the toy's size and centred,
// the bubble radius found for the wanted count, the bubbles with their groups, and the bands of the
// base that each group colours. The model, the gallery picture and the catalogue file read it.

#include <optional>
#include <string>
#include <vector>
#include <glm/glm.hpp>

#include "content/models/ToyDef.h"

namespace tp::content {

// World sizes, relative to the bubble radius r unless stated.
inline constexpr float kToySize = 8.0f;        // the longer side of every toy, world units
inline constexpr float kSpacing = 2.3f;        // between neighbouring bubble centres
inline constexpr float kMargin = 0.6f;         // from a bubble's edge to the slab's edge
inline constexpr float kDomeHeight = 0.55f;
inline constexpr float kThickness = 0.9f;      // of the slab
inline constexpr float kBevel = 0.3f;
inline constexpr float kRingRadius = 1.05f;
inline constexpr float kRingTube = 0.12f;

struct LaidBubble {
    glm::vec2 position{0.0f};
    int group = 0;
};

struct LaidGroup {
    std::string name;               // "0", "1", ... or the neon table index for glow toys
    glm::vec4 color{1.0f};
    float key = 0.0f;               // where the group lies along the banding (see Key)
    int count = 0;                  // bubbles
};

struct LaidPrint {
    Sdf shape;                      // world units
    glm::vec3 color{1.0f};
    glm::vec2 boundsMin{0.0f};
    glm::vec2 boundsMax{0.0f};
};

// Bubbles keep this many radii clear of a printed feature.
inline constexpr float kPrintGap = 1.2f;

struct ToyLayout {
    const ToyDef* def = nullptr;
    Sdf shape;                      // world units, centred on the origin
    float radius = 0.0f;            // of every bubble
    glm::vec2 boundsMin{0.0f};      // of the silhouette
    glm::vec2 boundsMax{0.0f};
    glm::vec2 ringCentre{0.0f};     // world units
    glm::vec2 designCentre{0.0f};   // world = (design - designCentre) * scale
    float scale = 1.0f;
    std::vector<LaidBubble> bubbles;
    std::vector<LaidGroup> groups;  // by group number, keys ascending
    std::vector<LaidPrint> prints;  // in drawing order
    Sdf printed;                    // the union of the prints, or empty

    // Banding: rows by height (top first), rings by distance from the centre (centre first).
    float Key(glm::vec2 p) const;
    // Key, drawn toward the key of a near bubble's group, so that the slab round every bubble and
    // its ring has the ring's colour and no sliver of the next band shows between the rings.
    float BandKey(glm::vec2 p) const;
    std::vector<float> Thresholds() const;  // the key where each group gives way to the next
    int GroupAt(glm::vec2 p) const;
};

// Lays a toy out; nothing (and an error line) when no bubble size meets the toy's limits.
std::optional<ToyLayout> LayOut(const ToyDef& def, std::string& error);

}  // namespace tp::content
