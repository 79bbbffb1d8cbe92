// Everything of the maze that the game loads by path:
//   MazeTextures/1..305                 the level pictures (see MazeLevels)
//   MazeMaterials/Pop|Base/0..6         raised bubble and its base, one candy colour each
//   MazeMaterials/Final/0..7            popped bubbles
//   MazeMaterials/Colorful/0..8         the looks of the material cycle
//   MazeSmashBall/0                     the ball: a glass ornament with its arrival sparkles
//   Maze/Hand                           the tutorial hand
//
// [SECTION] Materials
// [SECTION] Ball: a small glTF binary written by hand
// [SECTION] Hand
// [SECTION] Generator

#include <chrono>
#include <cmath>
#include <cstring>
#include <string>

#include <cairo.h>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "content/Generator.h"
#include "content/maze/MazeLevels.h"
#include "content/models/GlbBuilder.h"
#include "content/pictures/Canvas.h"
#include "engine/assets/Png.h"
#include "engine/assets/Texture.h"
#include "engine/core/Log.h"

namespace tp::content {
namespace {

using Json = nlohmann::json;

// The physics layer of the wall blocks, which the ball's rays look for.
constexpr int kWallLayer = 8;

// ---------------------------------------------------------------------------------------------
// [SECTION] Materials
// ---------------------------------------------------------------------------------------------

// Indices follow the colour code of the colourful levels: 0 magenta, 1 green, 3 cyan, 5 blue.
constexpr glm::vec3 kCandy[7] = {{0.87f, 0.22f, 0.74f}, {0.20f, 0.78f, 0.35f}, {1.00f, 0.80f, 0.00f},
                                 {0.19f, 0.74f, 0.82f}, {1.00f, 0.45f, 0.10f}, {0.05f, 0.45f, 1.00f},
                                 {0.62f, 0.32f, 0.87f}};

Json Rgba(glm::vec3 c, float a = 1.0f) {
    auto r = [](float v) { return std::round(v * 1000.0f) / 1000.0f; };
    return {r(c.r), r(c.g), r(c.b), a};
}

Json Standard(const std::string& name, glm::vec3 color, float gloss) {
    return {{"name", name}, {"shader", "Standard"}, {"queue", 2000}, {"colors", {{"_Color", Rgba(color)}}},
            {"floats", {{"_Gloss", gloss}, {"_RimPower", 3.0f}}}};
}

bool WriteMaterials(const Context& ctx) {
    bool ok = true;
    const auto dir = ctx.out / "MazeMaterials";
    auto put = [&](const std::string& path, const Json& j) {
        if (!WriteIfChanged(dir / (path + ".json"), j.dump(2) + "\n")) {
            Log::Error("maze: cannot write ", path);
            ok = false;
        }
    };
    for (int i = 0; i < 7; ++i) {
        const std::string n = std::to_string(i);
        put("Pop/" + n, Standard("MazeMaterials/Pop/" + n, kCandy[i], 0.85f));
        // The base is the same silicone a shade darker, so the raised domes stand out.
        put("Base/" + n, Standard("MazeMaterials/Base/" + n, kCandy[i] * 0.72f, 0.55f));
    }
    // Popped: a pale frosted version of a candy colour; 0 is snow, k the colour of Pop/k-1.
    put("Final/0", Standard("MazeMaterials/Final/0", {0.93f, 0.96f, 1.0f}, 0.35f));
    for (int k = 1; k <= 7; ++k)
        put("Final/" + std::to_string(k),
            Standard("MazeMaterials/Final/" + std::to_string(k), glm::mix(kCandy[k - 1], glm::vec3(1.0f), 0.55f), 0.35f));
    const struct {
        const char* look;
        glm::vec3 a, b, c;
        float scale;
    } looks[9] = {
        {"rainbow", {1, 1, 1}, {1, 1, 1}, {1, 1, 1}, 0.35f},
        {"candycane", {0.90f, 0.10f, 0.12f}, {1, 1, 1}, {0.10f, 0.55f, 0.25f}, 1.2f},
        {"snowflakes", {0.15f, 0.35f, 0.75f}, {1, 1, 1}, {0.60f, 0.80f, 1.00f}, 0.8f},
        {"plaid", {0.75f, 0.10f, 0.12f}, {0.10f, 0.30f, 0.15f}, {1.00f, 0.85f, 0.30f}, 0.7f},
        {"stars", {0.05f, 0.10f, 0.30f}, {1.00f, 0.80f, 0.20f}, {1, 1, 1}, 1.0f},
        {"dots", {0.18f, 0.49f, 0.20f}, {1.00f, 0.97f, 0.88f}, {1.00f, 0.76f, 0.03f}, 1.5f},
        {"galaxy", {0.05f, 0.03f, 0.15f}, {0.55f, 0.20f, 0.85f}, {0.10f, 0.60f, 0.95f}, 0.5f},
        {"glitter", {0.85f, 0.65f, 0.10f}, {1.00f, 0.95f, 0.70f}, {1, 1, 1}, 4.0f},
        {"holographic", {0.85f, 0.90f, 1.00f}, {1.00f, 0.80f, 0.95f}, {0.80f, 1.00f, 0.95f}, 0.5f},
    };
    for (int i = 0; i < 9; ++i) {
        const auto& l = looks[i];
        put("Colorful/" + std::to_string(i),
            Json{{"name", "MazeMaterials/Colorful/" + std::to_string(i) + " " + l.look},
                 {"shader", std::string("Projection/") + l.look},
                 {"queue", 2000},
                 {"colors", {{"_Color", Rgba(l.a)}, {"_Color2", Rgba(l.b)}, {"_Color3", Rgba(l.c)}}},
                 {"floats", {{"_Gloss", 0.8f}, {"_Scale", l.scale}}}});
    }
    return ok;
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Ball
// ---------------------------------------------------------------------------------------------

// glTF's own space: right-handed, +z toward the viewer; the engine mirrors z on import.
// A sphere squashed by `squash` along y, centred at `centre`; both are given in glTF's space (the
// viewer at +z) and the mesh is returned in the engine's, as the file's builder takes it.
MeshData MakeSphere(float radius, glm::vec3 centre, float squash, int rings, int segments) {
    MeshData s;
    for (int r = 0; r <= rings; ++r) {
        const float v = static_cast<float>(r) / static_cast<float>(rings);
        const float theta = v * 3.14159265f;
        for (int k = 0; k <= segments; ++k) {
            const float u = static_cast<float>(k) / static_cast<float>(segments);
            const float phi = u * 6.2831853f;
            const glm::vec3 n(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
            s.positions.push_back(ToGltf(centre + glm::vec3(n.x, n.y * squash, n.z) * radius));
            s.normals.push_back(ToGltf(glm::normalize(glm::vec3(n.x * squash, n.y, n.z * squash))));
            s.uvs.push_back({u, v});
        }
    }
    // Counter-clockwise outside in glTF's space, so clockwise in the engine's.
    const auto row = static_cast<uint32_t>(segments + 1);
    s.parts.resize(1);
    for (uint32_t r = 0; r < static_cast<uint32_t>(rings); ++r)
        for (uint32_t k = 0; k < static_cast<uint32_t>(segments); ++k) {
            const uint32_t a = r * row + k, b = a + row;
            s.parts[0].insert(s.parts[0].end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    return s;
}

int StoreMesh(GlbBuilder& buffer, Json& meshes, const MeshData& s, int material, const char* name) {
    meshes.push_back({{"name", name}, {"primitives", {buffer.Mesh(s).Primitive(0, material)}}});
    return static_cast<int>(meshes.size() - 1);
}

Json Sparkles(glm::vec3 a, glm::vec3 b, int count, float speed, float size, float life) {
    return {{"components",
             {{"ParticleSystem",
               {{"startColor", Rgba(a)}, {"startColor2", Rgba(b)}, {"count", count}, {"startSpeed", speed},
                {"startSize", size}, {"startLifetime", life}, {"gravity", {0.0, -2.0, 0.0}}, {"additive", true}}}}}};
}

std::vector<unsigned char> BallGlb(std::string& error) {
    GlbBuilder buffer;
    Json meshes = Json::array();
    // A red glass ornament with a gold cap, seen from the front (the viewer is at -z, glTF +z).
    const int ball = StoreMesh(buffer, meshes, MakeSphere(0.4f, {0, 0, 0}, 1.0f, 16, 32), 0, "Ornament");
    const int cap = StoreMesh(buffer, meshes, MakeSphere(0.11f, {0, 0.36f, 0.1f}, 0.7f, 8, 16), 1, "Cap");
    const int shine = StoreMesh(buffer, meshes, MakeSphere(0.09f, {-0.14f, 0.16f, 0.33f}, 0.6f, 6, 12), 2, "Shine");
    const Json materials = Json::array(
        {{{"name", "Ornament"},
          {"pbrMetallicRoughness", {{"baseColorFactor", {0.86, 0.08, 0.12, 1.0}}, {"metallicFactor", 0.0},
                                    {"roughnessFactor", 0.08}}}},
         {{"name", "Cap"},
          {"pbrMetallicRoughness", {{"baseColorFactor", {1.0, 0.76, 0.03, 1.0}}, {"metallicFactor", 0.0},
                                    {"roughnessFactor", 0.2}}}},
         {{"name", "Shine"},
          {"pbrMetallicRoughness", {{"baseColorFactor", {1.0, 1.0, 1.0, 1.0}}, {"metallicFactor", 0.0},
                                    {"roughnessFactor", 0.1}}},
          {"emissiveFactor", {0.8, 0.8, 0.8}}}});
    Json nodes = Json::array();
    // 0: the ball, 1: its effects holder "PS", 2-3: the effects, 4: cap, 5: shine
    nodes.push_back({{"name", "Smash Ball"},
                     {"mesh", ball},
                     {"children", {1, 4, 5}},
                     {"extras",
                      {{"components",
                        {{"PlayerMovement", {{"offset", 15.0}, {"blockMask", {kWallLayer}}}},
                         {"SphereCollider", {{"radius", 0.4}}},
                         {"RigidBody", {{"kinematic", true}, {"useGravity", false}}}}}}}});
    nodes.push_back({{"name", "PS"}, {"children", {2, 3}}});
    nodes.push_back({{"name", "Sparks"}, {"extras", Sparkles({1, 0.85f, 0.3f}, {1, 1, 1}, 24, 3.0f, 0.16f, 0.5f)}});
    nodes.push_back({{"name", "Snow"}, {"extras", Sparkles({1, 1, 1}, {0.8f, 0.9f, 1}, 14, 1.6f, 0.22f, 0.8f)}});
    nodes.push_back({{"name", "Cap"}, {"mesh", cap}});
    nodes.push_back({{"name", "Shine"}, {"mesh", shine}});

    Json doc{{"asset", {{"version", "2.0"}, {"generator", "Tinsel Pop tpcontent"}}},
             {"scene", 0},
             {"scenes", {{{"name", "MazeSmashBall"}, {"nodes", {0}}}}},
             {"nodes", nodes},
             {"meshes", meshes},
             {"materials", materials}};
    return buffer.Write(doc, error);
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Hand
// ---------------------------------------------------------------------------------------------

// A white gloved hand pointing up with its index finger, as a finger about to swipe.
bool WriteHand(const Context& ctx) {
    art::Canvas canvas(256, 256);
    cairo_t* cr = canvas.Cr();
    auto rounded = [cr](double x, double y, double w, double h, double r) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + w - r, y + r, r, -1.5708, 0);
        cairo_arc(cr, x + w - r, y + h - r, r, 0, 1.5708);
        cairo_arc(cr, x + r, y + h - r, r, 1.5708, 3.14159);
        cairo_arc(cr, x + r, y + r, r, 3.14159, 4.71239);
        cairo_close_path(cr);
    };
    auto shape = [&] {
        cairo_new_path(cr);
        rounded(96, 18, 46, 140, 23);     // the pointing finger
        rounded(138, 96, 40, 76, 20);     // folded fingers
        rounded(170, 108, 36, 68, 18);
        rounded(58, 118, 50, 62, 24);     // thumb
        rounded(70, 128, 136, 100, 40);   // palm
    };
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    shape();
    cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
    cairo_save(cr);
    cairo_translate(cr, 6, 8);
    shape();
    cairo_fill(cr);
    cairo_restore(cr);
    shape();
    const auto ink = art::palette::kInk;
    cairo_set_source_rgb(cr, ink.r, ink.g, ink.b);
    cairo_set_line_width(cr, 14);
    cairo_stroke_preserve(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    // A red cuff, Santa's glove.
    cairo_new_path(cr);
    rounded(78, 214, 124, 36, 14);
    cairo_set_source_rgb(cr, ink.r, ink.g, ink.b);
    cairo_set_line_width(cr, 10);
    cairo_stroke_preserve(cr);
    const auto red = art::palette::kRed;
    cairo_set_source_rgb(cr, red.r, red.g, red.b);
    cairo_fill(cr);
    // A glint on the fingertip.
    cairo_new_path(cr);
    cairo_arc(cr, 112, 40, 6, 0, 6.2832);
    cairo_set_source_rgba(cr, 0.75, 0.85, 1.0, 1.0);
    cairo_fill(cr);
    return canvas.Write(ctx.out / "Maze" / "Hand.png");
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Generator
// ---------------------------------------------------------------------------------------------

bool WriteLevels(const Context& ctx) {
    bool ok = true;
    int tries = 0;
    for (int level = 1; level <= kMazeLevels; ++level) {
        MazeLevel made = MakeLevel(level);
        if (made.attempts == 0) {
            Log::Error("maze: level ", level, " found no carving the solver accepts; it is not shipped");
            ok = false;
            continue;
        }
        tries += made.attempts;
        const Texture picture(made.grid.width, made.grid.height, std::move(made.rgba));
        const Bytes png = EncodePng(picture);
        if (!WriteIfChanged(ctx.out / "MazeTextures" / (std::to_string(level) + ".png"),
                            std::vector<unsigned char>(png.begin(), png.end()))) {
            Log::Error("maze: cannot write level ", level);
            ok = false;
        }
    }
    Log::Info("maze: ", kMazeLevels, " levels from ", tries, " carvings");
    return ok;
}

bool WriteMaze(const Context& ctx) {
    const auto start = std::chrono::steady_clock::now();
    bool ok = WriteLevels(ctx);
    const auto levels = std::chrono::steady_clock::now();
    ok = WriteMaterials(ctx) && ok;
    std::string error;
    const std::vector<unsigned char> ball = BallGlb(error);
    if (ball.empty() || !WriteIfChanged(ctx.out / "MazeSmashBall" / "0.glb", ball)) {
        Log::Error("maze: cannot write the ball", error.empty() ? "" : ": " + error);
        ok = false;
    }
    ok = WriteHand(ctx) && ok;
    Log::Info("maze: levels ",
              std::chrono::duration_cast<std::chrono::milliseconds>(levels - start).count(), " ms");
    return ok;
}

const Register reg{"maze", WriteMaze};

}  // namespace
}  // namespace tp::content
