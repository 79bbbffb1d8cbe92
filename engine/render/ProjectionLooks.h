#pragma once
// The procedural projection looks: shader names "Projection/<look>", each computed from the
// object-space position with up to three colours and a pattern scale. The renderer, the material
// generator and the tests read this one table; plain C++ so the authoring tools can use it too.
//
// Values a projection material may carry (any it lacks take the look's defaults below):
//   "_Color", "_Color2", "_Color3"   the look's colours
//   "_Scale"                         pattern repeats per object-space unit
//   "_Gloss"                    soft specular, as on the "Standard" silicone

#include <array>
#include <string_view>

namespace tp {

struct ProjectionLook {
    std::string_view name;           // "rainbow": the shader is "Projection/rainbow"
    std::array<float, 4> color;      // "_Color" default, RGBA 0..1
    std::array<float, 4> color2;     // "_Color2" default
    std::array<float, 4> color3;     // "_Color3" default
    float scale = 1.0f;              // "_Scale" default
};

inline constexpr std::string_view kProjectionPrefix = "Projection/";

// Order is the looks' index in the shader (LOOK == i); add new looks at the end.
inline constexpr std::array<ProjectionLook, 24> kProjectionLooks{{
    {"rainbow", {1.00f, 1.00f, 1.00f, 1}, {1.00f, 1.00f, 1.00f, 1}, {1.00f, 1.00f, 1.00f, 1}, 0.6f},
    {"stripes", {0.90f, 0.22f, 0.21f, 1}, {1.00f, 0.97f, 0.88f, 1}, {0.18f, 0.49f, 0.20f, 1}, 2.0f},
    {"dots", {0.18f, 0.49f, 0.20f, 1}, {1.00f, 0.97f, 0.88f, 1}, {1.00f, 0.76f, 0.03f, 1}, 2.5f},
    {"marble", {0.95f, 0.95f, 0.97f, 1}, {0.35f, 0.38f, 0.45f, 1}, {0.75f, 0.68f, 0.55f, 1}, 0.8f},
    {"galaxy", {0.05f, 0.03f, 0.15f, 1}, {0.55f, 0.20f, 0.85f, 1}, {0.10f, 0.60f, 0.95f, 1}, 0.9f},
    {"plaid", {0.75f, 0.10f, 0.12f, 1}, {0.10f, 0.30f, 0.15f, 1}, {1.00f, 0.85f, 0.30f, 1}, 1.2f},
    {"holographic", {0.85f, 0.90f, 1.00f, 1}, {1.00f, 0.80f, 0.95f, 1}, {0.80f, 1.00f, 0.95f, 1}, 0.7f},
    {"checker", {0.10f, 0.10f, 0.12f, 1}, {0.96f, 0.96f, 0.96f, 1}, {0.90f, 0.22f, 0.21f, 1}, 2.0f},
    {"waves", {0.00f, 0.48f, 1.00f, 1}, {0.19f, 0.69f, 0.78f, 1}, {0.95f, 0.98f, 1.00f, 1}, 1.5f},
    {"stars", {0.05f, 0.10f, 0.30f, 1}, {1.00f, 0.80f, 0.20f, 1}, {1.00f, 1.00f, 1.00f, 1}, 1.6f},
    {"candycane", {0.90f, 0.10f, 0.12f, 1}, {1.00f, 1.00f, 1.00f, 1}, {0.10f, 0.55f, 0.25f, 1}, 2.0f},
    {"snowflakes", {0.15f, 0.35f, 0.75f, 1}, {1.00f, 1.00f, 1.00f, 1}, {0.60f, 0.80f, 1.00f, 1}, 1.3f},
    {"glitter", {0.85f, 0.65f, 0.10f, 1}, {1.00f, 0.95f, 0.70f, 1}, {1.00f, 1.00f, 1.00f, 1}, 6.0f},
    {"tiedye", {1.00f, 1.00f, 1.00f, 1}, {1.00f, 1.00f, 1.00f, 1}, {1.00f, 1.00f, 1.00f, 1}, 0.8f},
    {"zebra", {0.97f, 0.97f, 0.97f, 1}, {0.06f, 0.06f, 0.07f, 1}, {0.50f, 0.50f, 0.50f, 1}, 1.8f},
    {"leopard", {0.93f, 0.72f, 0.40f, 1}, {0.45f, 0.25f, 0.08f, 1}, {0.10f, 0.07f, 0.05f, 1}, 1.6f},
    {"camouflage", {0.33f, 0.40f, 0.22f, 1}, {0.55f, 0.50f, 0.32f, 1}, {0.20f, 0.22f, 0.13f, 1}, 0.9f},
    {"hexagons", {1.00f, 0.76f, 0.03f, 1}, {0.55f, 0.35f, 0.00f, 1}, {1.00f, 0.95f, 0.60f, 1}, 2.2f},
    {"ripples", {0.19f, 0.69f, 0.78f, 1}, {0.90f, 0.98f, 1.00f, 1}, {0.00f, 0.30f, 0.55f, 1}, 2.0f},
    {"aurora", {0.02f, 0.05f, 0.15f, 1}, {0.20f, 0.95f, 0.55f, 1}, {0.60f, 0.25f, 0.90f, 1}, 0.7f},
    {"lava", {0.10f, 0.02f, 0.01f, 1}, {1.00f, 0.35f, 0.00f, 1}, {1.00f, 0.90f, 0.30f, 1}, 1.0f},
    {"confetti", {1.00f, 0.97f, 0.92f, 1}, {0.90f, 0.22f, 0.21f, 1}, {0.00f, 0.48f, 1.00f, 1}, 3.0f},
    {"neongrid", {0.04f, 0.02f, 0.10f, 1}, {1.00f, 0.20f, 0.85f, 1}, {0.10f, 0.90f, 1.00f, 1}, 2.0f},
    {"sunburst", {1.00f, 0.80f, 0.00f, 1}, {1.00f, 0.45f, 0.00f, 1}, {1.00f, 1.00f, 0.85f, 1}, 1.0f},
}};

// Index of the look a shader name asks for ("Projection/stripes" gives 1), or -1.
constexpr int ProjectionLookIndex(std::string_view shaderName) {
    if (!shaderName.starts_with(kProjectionPrefix)) return -1;
    const std::string_view look = shaderName.substr(kProjectionPrefix.size());
    for (size_t i = 0; i < kProjectionLooks.size(); ++i)
        if (kProjectionLooks[i].name == look) return static_cast<int>(i);
    return -1;
}

}  // namespace tp
