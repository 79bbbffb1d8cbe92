// Models ship packed: normals and texture coordinates quantized, positions through the exponential
// filter, every view compressed. A packed toy imports as the toy it was, within what the
// quantization keeps, and a broken packed file is refused with its reason, never half read.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <gtest/gtest.h>

#include "content/models/GlbPacking.h"
#include "engine/assets/Glb.h"
#include "engine/assets/gltf/MeshCompression.h"
#include "engine/assets/gltf/TemplateImporter.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"

namespace tp::testing {
namespace {

using Json = nlohmann::ordered_json;

// Appends `size` bytes of `data` to the file's buffer as a view of its own, with an accessor of
// `count` elements of `shape` over it; the accessor's index.
size_t AddAccessor(GlbParts& glb, const void* data, size_t size, int type, size_t count, const char* shape) {
    Json& doc = glb.json;
    while (glb.bin.size() % 4) glb.bin.push_back(0);
    doc["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", glb.bin.size()}, {"byteLength", size}});
    glb.bin.insert(glb.bin.end(), static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
    doc["accessors"].push_back({{"bufferView", doc["bufferViews"].size() - 1}, {"componentType", type},
                                {"count", count}, {"type", shape}});
    return doc["accessors"].size() - 1;
}

// A small dome: a fan of triangles with normals, picture coordinates and one blend shape.
GlbParts Dome() {
    GlbParts glb;
    std::vector<float> positions, normals, uvs, deltas;
    std::vector<uint16_t> indices;
    constexpr int kRim = 24;
    positions.insert(positions.end(), {0.0f, 0.55f, 0.0f});
    normals.insert(normals.end(), {0.0f, 1.0f, 0.0f});
    uvs.insert(uvs.end(), {0.5f, 0.5f});
    deltas.insert(deltas.end(), {0.0f, -1.1f, 0.0f});
    for (int i = 0; i < kRim; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / kRim;
        positions.insert(positions.end(), {1.3f * std::cos(a), 0.0f, 1.3f * std::sin(a)});
        normals.insert(normals.end(), {0.6f * std::cos(a), 0.8f, 0.6f * std::sin(a)});
        uvs.insert(uvs.end(), {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
        deltas.insert(deltas.end(), {0.0f, -0.01f * static_cast<float>(i), 0.0f});
        indices.insert(indices.end(), {0, static_cast<uint16_t>(1 + i), static_cast<uint16_t>(1 + (i + 1) % kRim)});
    }
    Json& doc = glb.json;
    doc = {{"asset", {{"version", "2.0"}}}, {"scene", 0}, {"scenes", {{{"nodes", {0}}}}},
           {"nodes", {{{"name", "Dome"}, {"mesh", 0}}}}};
    const size_t n = positions.size() / 3;
    const size_t p = AddAccessor(glb, positions.data(), positions.size() * 4, 5126, n, "VEC3");
    doc["accessors"][p]["min"] = {-1.3f, 0.0f, -1.3f};
    doc["accessors"][p]["max"] = {1.3f, 0.55f, 1.3f};
    const size_t nr = AddAccessor(glb, normals.data(), normals.size() * 4, 5126, n, "VEC3");
    const size_t uv = AddAccessor(glb, uvs.data(), uvs.size() * 4, 5126, n, "VEC2");
    const size_t d = AddAccessor(glb, deltas.data(), deltas.size() * 4, 5126, n, "VEC3");
    doc["accessors"][d]["min"] = {0.0f, -1.1f, 0.0f};
    doc["accessors"][d]["max"] = {0.0f, 0.0f, 0.0f};
    const size_t ix = AddAccessor(glb, indices.data(), indices.size() * 2, 5123, indices.size(), "SCALAR");
    doc["meshes"] = {{{"primitives", {{{"attributes", {{"POSITION", p}, {"NORMAL", nr}, {"TEXCOORD_0", uv}}},
                                        {"indices", ix},
                                        {"targets", {{{"POSITION", d}}}}}}},
                      {"weights", {0.0}}}};
    while (glb.bin.size() % 4) glb.bin.push_back(0);
    doc["buffers"] = {{{"byteLength", glb.bin.size()}}};
    return glb;
}

const Mesh& MeshOf(const GameObject& root) {
    const auto* r = root.GetComponent<MeshRenderer>();
    EXPECT_TRUE(r && r->mesh);
    return *r->mesh;
}

std::vector<std::array<glm::vec3, 3>> Triangles(const Mesh& m) {
    std::vector<std::array<glm::vec3, 3>> out;
    for (const auto& sub : m.submeshes)
        for (size_t i = 0; i + 2 < sub.size(); i += 3)
            out.push_back({m.positions[sub[i]], m.positions[sub[i + 1]], m.positions[sub[i + 2]]});
    return out;
}

// The same triangle, facing the same way, whichever corner it starts at.
bool SameTriangle(const std::array<glm::vec3, 3>& a, const std::array<glm::vec3, 3>& b) {
    for (int r = 0; r < 3; ++r) {
        bool all = true;
        for (int k = 0; k < 3; ++k) all = all && glm::length(a[k] - b[(k + r) % 3]) < 1e-3f;
        if (all) return true;
    }
    return false;
}

TEST(MeshCompression, APackedToyImportsAsTheToyItWas) {
    const Bytes plain = JoinGlb(Dome());
    std::string error;
    const Bytes packed = content::PackGlb(plain, error);
    ASSERT_FALSE(packed.empty()) << error;
    EXPECT_TRUE(UsesMeshCompression(packed));
    EXPECT_FALSE(UsesMeshCompression(plain));

    const auto original = TemplateImporter::Import(plain, "Dome.glb", error);
    ASSERT_TRUE(original) << error;
    const auto shipped = TemplateImporter::Import(packed, "Dome.glb", error);
    ASSERT_TRUE(shipped) << error;
    const Mesh& a = MeshOf(*original);
    const Mesh& b = MeshOf(*shipped);
    ASSERT_EQ(a.VertexCount(), b.VertexCount());
    for (size_t i = 0; i < a.VertexCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_LT(glm::length(a.positions[i] - b.positions[i]), 1e-3f);
        EXPECT_LT(glm::length(a.normals[i] - b.normals[i]), 0.02f);
        EXPECT_LT(glm::length(a.uvs[i] - b.uvs[i]), 1e-4f);
        ASSERT_EQ(b.blendShapes.size(), 1u);
        EXPECT_LT(glm::length(a.blendShapes[0].positionDeltas[i] - b.blendShapes[0].positionDeltas[i]), 1e-3f);
    }
    // The triangles may come in another order, but they are the same triangles.
    const auto ta = Triangles(a), tb = Triangles(b);
    ASSERT_EQ(ta.size(), tb.size());
    for (const auto& t : ta)
        EXPECT_TRUE(std::any_of(tb.begin(), tb.end(), [&](const auto& u) { return SameTriangle(t, u); }));
}

// A toy's bubbles are small beside its slab: they keep a step finer than the slab's in fewer bits
// than the slab's own, and so do the deltas of their blend shapes (normal deltas finer than the
// signed bytes the normals ship as).
TEST(MeshCompression, ASmallMeshBesideALargeOneKeepsAFinerStepInFewerBytes) {
    GlbParts alone = Dome();
    GlbParts beside = Dome();
    {
        // A normal delta for the dome, then a board of 96 x 96 (the slab) beside it, as its child.
        Json& doc = beside.json;
        const size_t domeVertices = doc["accessors"][0]["count"].get<size_t>();
        std::vector<float> normalDeltas;
        for (size_t i = 0; i < domeVertices; ++i)
            normalDeltas.insert(normalDeltas.end(), {0.3f * std::sin(0.7f * static_cast<float>(i)), -1.6f, 0.01f * static_cast<float>(i)});
        doc["meshes"][0]["primitives"][0]["targets"][0]["NORMAL"] = AddAccessor(beside, normalDeltas.data(), normalDeltas.size() * 4, 5126, domeVertices, "VEC3");
        const std::vector<float> corners = {-48, 0, -48, 48, 0, -48, 48, 0, 48, -48, 0, 48};
        const std::vector<uint16_t> quad = {0, 2, 1, 0, 3, 2};
        const size_t p = AddAccessor(beside, corners.data(), corners.size() * 4, 5126, 4, "VEC3");
        doc["accessors"][p]["min"] = {-48.0f, 0.0f, -48.0f};
        doc["accessors"][p]["max"] = {48.0f, 0.0f, 48.0f};
        const size_t ix = AddAccessor(beside, quad.data(), quad.size() * 2, 5123, quad.size(), "SCALAR");
        doc["meshes"].push_back({{"primitives", {{{"attributes", {{"POSITION", p}}}, {"indices", ix}}}}});
        doc["nodes"].push_back({{"name", "Board"}, {"mesh", 1}});
        doc["nodes"][0]["children"] = {1};
        while (beside.bin.size() % 4) beside.bin.push_back(0);
        doc["buffers"][0]["byteLength"] = beside.bin.size();
    }
    std::string error;
    const Bytes packedAlone = content::PackGlb(JoinGlb(alone), error);
    const Bytes packedBeside = content::PackGlb(JoinGlb(beside), error);
    ASSERT_FALSE(packedAlone.empty() || packedBeside.empty()) << error;

    // The dome's positions ship smaller beside the board than alone, where they are the largest.
    GlbParts a, b;
    ASSERT_TRUE(SplitGlb(packedAlone, a, error) && SplitGlb(packedBeside, b, error)) << error;
    auto shipped = [](const GlbParts& parts, size_t accessor) {
        const size_t v = parts.json["accessors"][accessor]["bufferView"].get<size_t>();
        return parts.json["bufferViews"][v]["extensions"]["EXT_meshopt_compression"]["byteLength"].get<size_t>();
    };
    EXPECT_LT(shipped(b, 0), shipped(a, 0));

    // The board's step is 2^-6 (values below 64, 13 bits with the sign); the dome keeps a quarter.
    const auto original = TemplateImporter::Import(JoinGlb(beside), "Dome.glb", error);
    const auto packed = TemplateImporter::Import(packedBeside, "Dome.glb", error);
    ASSERT_TRUE(original && packed) << error;
    const Mesh& m0 = MeshOf(*original);
    const Mesh& m1 = MeshOf(*packed);
    ASSERT_EQ(m0.VertexCount(), m1.VertexCount());
    ASSERT_EQ(m1.blendShapes.size(), 1u);
    ASSERT_EQ(m1.blendShapes[0].normalDeltas.size(), m1.VertexCount());
    const float quarterStep = 1.0f / 256.0f;
    for (size_t i = 0; i < m0.VertexCount(); ++i) {
        SCOPED_TRACE(i);
        for (int c = 0; c < 3; ++c) {
            EXPECT_LE(std::abs(m0.positions[i][c] - m1.positions[i][c]), quarterStep / 2);
            EXPECT_LE(std::abs(m0.blendShapes[0].positionDeltas[i][c] - m1.blendShapes[0].positionDeltas[i][c]), quarterStep / 2);
            EXPECT_LE(std::abs(m0.blendShapes[0].normalDeltas[i][c] - m1.blendShapes[0].normalDeltas[i][c]), 1.0f / 254.0f);
        }
    }
}

TEST(MeshCompression, BrokenPackedFilesAreRefusedWithTheirReason) {
    std::string error;
    const Bytes packed = content::PackGlb(JoinGlb(Dome()), error);
    ASSERT_FALSE(packed.empty()) << error;
    GlbParts parts;
    ASSERT_TRUE(SplitGlb(packed, parts, error));

    struct Case {
        const char* name;
        std::function<void(GlbParts&)> breakIt;
        const char* reason;
    };
    auto firstView = [](GlbParts& p) -> Json& { return p.json["bufferViews"][0]["extensions"]["EXT_meshopt_compression"]; };
    const std::vector<Case> cases = {
        {"data cut short", [&](GlbParts& p) { firstView(p)["byteLength"] = firstView(p)["byteLength"].get<int>() / 2; },
         "does not decode"},
        {"data past the chunk", [&](GlbParts& p) { firstView(p)["byteOffset"] = 1 << 30; }, "past the end"},
        {"scrambled data", [&](GlbParts& p) { std::fill(p.bin.begin(), p.bin.begin() + 64, uint8_t{0xFF}); }, ""},
        {"a count beyond reason", [&](GlbParts& p) { firstView(p)["count"] = 1LL << 40; }, "impossible size"},
        {"an odd stride", [&](GlbParts& p) { firstView(p)["byteStride"] = 6; }, "stride"},
        {"an unknown filter", [&](GlbParts& p) { firstView(p)["filter"] = "SPIRAL"; }, "unknown filter"},
        {"data in another buffer", [&](GlbParts& p) { firstView(p)["buffer"] = 1; }, "outside the binary chunk"},
    };
    Log::SetEcho(false);
    {
        // A file that still names the compression once decoded (here in a node's name) is decoded
        // once, not again and again.
        GlbParts named = parts;
        named.json["nodes"][0]["name"] = "EXT_meshopt_compression";
        std::string why;
        EXPECT_TRUE(TemplateImporter::Import(JoinGlb(named), "Named.glb", why)) << why;
    }
    {
        // A compressed view need not repeat the keys its extension holds.
        GlbParts bare = parts;
        for (Json& view : bare.json["bufferViews"]) view.erase("byteOffset");
        std::string why;
        EXPECT_TRUE(TemplateImporter::Import(JoinGlb(bare), "Bare.glb", why)) << why;
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GlbParts broken = parts;
        c.breakIt(broken);
        std::string why;
        const auto root = TemplateImporter::Import(JoinGlb(broken), "Broken.glb", why);
        if (std::string_view(c.reason).empty()) {
            // Garbage that still decodes gives garbage values, never a read out of bounds.
            if (root) {
                EXPECT_TRUE(why.empty());
            }
            continue;
        }
        EXPECT_FALSE(root);
        EXPECT_NE(why.find("Broken.glb"), std::string::npos) << why;
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
}

// Every model file the game reads, toys and the mini-games' pieces alike, is packed: a writer that
// skips the packing ships its meshes several times the size.
TEST(MeshCompression, EveryModelFileWithMeshesShipsPacked) {
    namespace fs = std::filesystem;
    int models = 0;
    for (const auto& e : fs::recursive_directory_iterator(TP_ASSET_DIR)) {
        if (e.path().extension() != ".glb") continue;
        std::ifstream in(e.path(), std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        GlbParts parts;
        std::string error;
        ASSERT_TRUE(SplitGlb(bytes, parts, error)) << e.path() << ": " << error;
        if (!parts.json.contains("meshes")) continue;  // a tree of empty nodes has nothing to pack
        ++models;
        const Json required = parts.json.value("extensionsRequired", Json::array());
        EXPECT_NE(std::find(required.begin(), required.end(), Json("EXT_meshopt_compression")), required.end())
            << e.path() << " is not packed";
    }
    // The loose toys (the other categories come in zip files from the same writer) and the pieces
    // of the step game, Ludo, the maze, the burst game and the slime.
    EXPECT_GT(models, 85);
}

}  // namespace
}  // namespace tp::testing
