#pragma once
// The projection materials of the shader mode, "ProjectionShaders/0" .. "ProjectionShaders/19":
// each names one procedural look "Projection/<look>" with its colours and pattern scale. Plain
// data and JSON, so the generator and the tests make the very same files.

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <nlohmann/json.hpp>

#include "engine/render/Material.h"
#include "engine/render/ProjectionLooks.h"

namespace tp::content {

using Rgba = std::array<float, 4>;

struct ProjectionMaterial {
    std::string_view look;               // a name of kProjectionLooks
    std::optional<Rgba> color, color2, color3;  // unset: the look's own colours
    float scale = 0.0f;                  // 0: the look's own scale
    float glossiness = 0.8f;
};

inline constexpr Rgba kRed{0.898f, 0.224f, 0.208f, 1}, kPine{0.18f, 0.49f, 0.2f, 1}, kGold{1.0f, 0.757f, 0.027f, 1},
    kCream{1.0f, 0.973f, 0.882f, 1}, kSnow{1, 1, 1, 1}, kPink{1.0f, 0.176f, 0.333f, 1}, kPurple{0.686f, 0.322f, 0.871f, 1},
    kTeal{0.188f, 0.69f, 0.78f, 1}, kBlue{0.0f, 0.478f, 1.0f, 1}, kNight{0.05f, 0.07f, 0.2f, 1};

// One distinct look per material; the order is the shader list's order in the decoration bar.
inline const std::array<ProjectionMaterial, 20> kProjectionMaterials{{
    {"rainbow", {}, {}, {}, 0.0f, 0.85f},
    {"candycane", kRed, kSnow, kPine, 0.0f, 0.85f},
    {"snowflakes", kBlue, kSnow, kTeal, 0.0f, 0.7f},
    {"stars", kNight, kGold, kSnow, 0.0f, 0.7f},
    {"stripes", kPine, kCream, kRed, 0.0f, 0.8f},
    {"dots", kRed, kCream, kGold, 0.0f, 0.8f},
    {"plaid", {}, {}, {}, 0.0f, 0.5f},
    {"galaxy", {}, {}, {}, 0.0f, 0.9f},
    {"marble", {}, {}, {}, 0.0f, 0.95f},
    {"holographic", {}, {}, {}, 0.0f, 1.0f},
    {"checker", kRed, kSnow, kGold, 0.0f, 0.8f},
    {"waves", {}, {}, {}, 0.0f, 0.85f},
    {"glitter", kGold, Rgba{1.0f, 0.95f, 0.7f, 1}, kSnow, 0.0f, 0.9f},
    {"tiedye", {}, {}, {}, 0.0f, 0.8f},
    {"zebra", {}, {}, {}, 0.0f, 0.7f},
    {"leopard", {}, {}, {}, 0.0f, 0.6f},
    {"confetti", kCream, kPink, kTeal, 0.0f, 0.8f},
    {"hexagons", {}, {}, {}, 0.0f, 0.8f},
    {"aurora", kNight, Rgba{0.2f, 0.95f, 0.55f, 1}, kPurple, 0.0f, 0.85f},
    {"lava", {}, {}, {}, 0.0f, 0.75f},
}};

// The material file of entry i, as the material loader reads it; null for an unknown look.
inline nlohmann::json ProjectionMaterialJson(size_t index) {
    if (index >= kProjectionMaterials.size()) return nullptr;
    const ProjectionMaterial& m = kProjectionMaterials[index];
    const int look = ProjectionLookIndex(std::string(kProjectionPrefix) + std::string(m.look));
    if (look < 0) return nullptr;
    const ProjectionLook& defaults = kProjectionLooks[static_cast<size_t>(look)];
    // Three decimals keep the files short and the same on every machine.
    auto round = [](float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; };
    auto color = [&](const std::optional<Rgba>& c, const Rgba& fallback) {
        const Rgba& v = c ? *c : fallback;
        return nlohmann::json::array({round(v[0]), round(v[1]), round(v[2]), round(v[3])});
    };
    nlohmann::json j;
    j["name"] = "ProjectionShaders/" + std::to_string(index) + " " + std::string(m.look);
    j["shader"] = std::string(kProjectionPrefix) + std::string(m.look);
    j["queue"] = kOpaqueQueue;
    j["colors"] = {{"_Color", color(m.color, defaults.color)},
                   {"_Color2", color(m.color2, defaults.color2)},
                   {"_Color3", color(m.color3, defaults.color3)}};
    j["floats"] = {{"_Scale", round(m.scale > 0.0f ? m.scale : defaults.scale)}, {"_Gloss", round(m.glossiness)}};
    return j;
}

}  // namespace tp::content
