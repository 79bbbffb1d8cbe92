// The glTF template importer on small hand-made files: the tree, transforms, slots, blend shapes,
// materials and components come through converted to the engine's space; broken files and bad
// component declarations are refused with a line naming the file and the node.

#include <algorithm>
#include <cstring>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/Png.h"
#include "engine/assets/gltf/TemplateImporter.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/ColorList.h"
#include "game/core/GameComponents.h"

namespace tp::testing {
namespace {

using nlohmann::json;

// Builds a .glb from a JSON document and the binary chunk its buffer views point into.
class GlbBuilder {
public:
    // The smallest document to start from: one scene whose root is node 0, so whatever a test puts
    // first in "nodes" becomes the imported root.
    GlbBuilder() { doc = {{"asset", {{"version", "2.0"}}}, {"scene", 0}, {"scenes", {{{"nodes", {0}}}}}}; }

    // Appends the data to the binary chunk and returns the index of the new view. Padding comes
    // first, because the offset recorded must be the aligned one: after 6 bytes of indices the
    // next view starts at 8.
    int View(const void* data, size_t size) {
        while (bin.size() % 4) bin.push_back(0);
        doc["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", bin.size()}, {"byteLength", size}});
        const auto* p = static_cast<const uint8_t*>(data);
        bin.insert(bin.end(), p, p + size);
        return static_cast<int>(doc["bufferViews"].size() - 1);
    }
    // The count is in elements, not floats: 12 floats of type VEC3 are 4. The view is created
    // while the accessor is being built, so the accessor can refer to it by index.
    int Floats(const std::vector<float>& v, const char* type, size_t count) {
        doc["accessors"].push_back({{"bufferView", View(v.data(), v.size() * 4)}, {"componentType", 5126},
                                    {"count", count}, {"type", type}});
        return static_cast<int>(doc["accessors"].size() - 1);
    }
    int Vec3(const std::vector<float>& v) {
        const int a = Floats(v, "VEC3", v.size() / 3);
        // Inverted bounds, so the first vertex replaces both. The fixture's quad ends with min (0,
        // 0, 0) and max (1, 1, 0). glTF requires these bounds on position accessors.
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (size_t i = 0; i + 2 < v.size(); i += 3) {
            lo = glm::min(lo, glm::vec3(v[i], v[i + 1], v[i + 2]));
            hi = glm::max(hi, glm::vec3(v[i], v[i + 1], v[i + 2]));
        }
        doc["accessors"][static_cast<size_t>(a)]["min"] = {lo.x, lo.y, lo.z};
        doc["accessors"][static_cast<size_t>(a)]["max"] = {hi.x, hi.y, hi.z};
        return a;
    }
    int Indices(const std::vector<uint16_t>& v) {
        doc["accessors"].push_back({{"bufferView", View(v.data(), v.size() * 2)}, {"componentType", 5123},
                                    {"count", v.size()}, {"type", "SCALAR"}});
        return static_cast<int>(doc["accessors"].size() - 1);
    }
    // Puts header, JSON chunk and binary chunk together. Both chunks are padded to four bytes
    // before their lengths are written, the text with spaces so that it remains valid JSON.
    Bytes Finish() {
        while (bin.size() % 4) bin.push_back(0);
        // A test may replace the document with an array, and indexing an array by a key would
        // throw.
        if (doc.is_object()) doc["buffers"] = {{{"byteLength", bin.size()}}};
        std::string text = doc.dump();
        while (text.size() % 4) text.push_back(' ');
        Bytes out;
        auto u32 = [&](uint32_t v) {
            const auto* p = reinterpret_cast<const uint8_t*>(&v);
            out.insert(out.end(), p, p + 4);
        };
        out.insert(out.end(), {'g', 'l', 'T', 'F'});
        u32(2);
        // The length covers the whole file: 12 bytes of header and 8 in front of each chunk. 100
        // bytes of JSON and 40 of data give 12 + 8 + 100 + 8 + 40 = 168.
        u32(static_cast<uint32_t>(12 + 8 + text.size() + 8 + bin.size()));
        u32(static_cast<uint32_t>(text.size()));
        u32(0x4E4F534Au);
        out.insert(out.end(), text.begin(), text.end());
        u32(static_cast<uint32_t>(bin.size()));
        u32(0x004E4942u);
        out.insert(out.end(), bin.begin(), bin.end());
        return out;
    }

    // Public, so a test can alter a finished fixture and then call Finish, which serialises
    // whatever the document holds by then.
    json doc;
    std::vector<uint8_t> bin;
};

// A quad facing glTF's viewer (+z) in two primitives, a child with a morph target, two materials
// (one glowing, one with a picture), and a colour list.
GlbBuilder Fixture() {
    GlbBuilder b;
    // Accessors are numbered in the order of these calls: positions 0, normals 1, triangles 2 and
    // 3, dome 4, push 5, its triangle 6. Tests below refer to 0 and 4 by number, so a new accessor
    // belongs at the end.
    const int pos = b.Vec3({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0});
    const int nrm = b.Floats({0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1}, "VEC3", 4);
    const int tri0 = b.Indices({0, 1, 2}), tri1 = b.Indices({0, 2, 3});
    // The dome gets no normals, which makes the importer compute them. Its first point and the
    // push along z have opposite signs, so each must change sign on import.
    const int dome = b.Vec3({0, 0, 0.2f, 0.5f, 0, 0, 0, 0.5f, 0});
    const int push = b.Vec3({0, 0, -0.4f, 0, 0, 0, 0, 0, 0});
    const int tri2 = b.Indices({0, 1, 2});
    // Four different colours, so a picture flipped in either direction would be noticed.
    Texture picture(2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255});
    const Bytes png = EncodePng(picture);
    const int image = b.View(png.data(), png.size());
    b.doc["images"] = {{{"bufferView", image}, {"mimeType", "image/png"}}};
    b.doc["textures"] = {{{"source", 0}}};
    b.doc["materials"] = {
        {{"name", "Glow"}, {"pbrMetallicRoughness", {{"baseColorFactor", {1, 0, 0, 1}}, {"roughnessFactor", 0.25}}},
         {"emissiveFactor", {0, 1, 0}}},
        {{"name", "Picture"}, {"pbrMetallicRoughness", {{"baseColorTexture", {{"index", 0}}}}}, {"doubleSided", true}},
    };
    // Both slab primitives name the same position and normal accessors and differ in indices and
    // material; the vertex count test depends on that sharing.
    b.doc["meshes"] = {
        {{"name", "Slab"},
         {"primitives",
          {{{"attributes", {{"POSITION", pos}, {"NORMAL", nrm}}}, {"indices", tri0}, {"material", 0}},
           {{"attributes", {{"POSITION", pos}, {"NORMAL", nrm}}}, {"indices", tri1}, {"material", 1}}}}},
        {{"name", "Dome"},
         {"primitives", {{{"attributes", {{"POSITION", dome}}}, {"indices", tri2}, {"targets", {{{"POSITION", push}}}}}}},
         {"weights", {0.25}},
         {"extras", {{"targetNames", {"Pushed"}}}}},
    };
    const float s = std::sqrt(0.5f);
    // Node 0 is the root and lists 1 and 2 as children. glTF writes a rotation as x, y, z, w and a
    // matrix by columns, so the last row of numbers in the third node, 4, 5, 6, is its
    // translation.
    b.doc["nodes"] = {
        {{"name", "Toy"},
         {"mesh", 0},
         {"children", {1, 2}},
         {"translation", {1, 2, 3}},
         {"rotation", {0, s, 0, s}},
         {"extras",
          {{"tag", "Toy"}, {"layer", 5},
           {"components", {{"ColorList", {{"angle", "y"}, {"gameMode", 4}, {"colors", {{1, 0, 0, 1}, {0, 0, 1}}}}}}}}}},
        {{"name", "B first"}, {"mesh", 1}, {"scale", {2, 2, 2}}},
        {{"name", "A second"}, {"matrix", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 4, 5, 6, 1}}},
    };
    return b;
}

class Importer : public ::testing::Test {
protected:
    // Component types must be registered before the first import, or the fixture's ColorList would
    // be refused as an unknown component.
    static void SetUpTestSuite() { RegisterGameComponents(); }
    void SetUp() override { Log::SetEcho(false); }

    // The name passed here is the one the refusal tests look for in the error text.
    std::unique_ptr<GameObject> Import(const Bytes& bytes) { return TemplateImporter::Import(bytes, "Prefabs/9/9.glb", error); }
    std::string error;
};

// The expected change of space, written out apart from the importer: (1, 2, 3) becomes (1, 2, -3),
// and applying it twice gives the input back.
glm::vec3 Mirror(glm::vec3 v) { return {v.x, v.y, -v.z}; }

TEST_F(Importer, KeepsTheTreeNamesAndChildOrder) {
    const auto root = Import(Fixture().Finish());
    ASSERT_TRUE(root) << error;
    EXPECT_TRUE(root->IsTemplate());
    EXPECT_EQ(root->Name(), "Toy");
    ASSERT_EQ(root->ChildCount(), 2u);
    // The names run against the alphabet, so children sorted by name instead of kept in file order
    // would fail here.
    EXPECT_EQ(root->Child(0)->Name(), "B first");
    EXPECT_EQ(root->Child(1)->Name(), "A second");
    EXPECT_EQ(root->Tag(), "Toy");
    EXPECT_EQ(root->Layer(), 5);
}

TEST_F(Importer, MirrorsTransformsIntoTheEngineSpace) {
    const auto root = Import(Fixture().Finish());
    ASSERT_TRUE(root) << error;
    const Transform& t = root->GetTransform();
    EXPECT_EQ(t.LocalPosition(), glm::vec3(1, 2, -3));
    const float s = std::sqrt(0.5f);
    // glm's constructor takes w first, so this is the fixture's rotation (0, s, 0, s) in another
    // order.
    const glm::quat gltfTurn(s, 0, s, 0);  // 90 degrees about y in glTF's space
    for (const glm::vec3 v : {glm::vec3(1, 0, 0), glm::vec3(0, 0, 1), glm::vec3(0.3f, 0.5f, -0.8f)}) {
        // Turning and then mirroring must equal mirroring and then turning in engine space. For
        // (1, 0, 0) the glTF turn gives (0, 0, -1), mirrored (0, 0, 1). Comparing turned vectors
        // also accepts a quaternion of opposite sign, which is the same rotation.
        const glm::vec3 want = Mirror(gltfTurn * v), got = t.LocalRotation() * Mirror(v);
        EXPECT_NEAR(glm::distance(want, got), 0.0f, 1e-5f);
    }
    EXPECT_EQ(root->Child(0)->GetTransform().LocalScale(), glm::vec3(2));
    EXPECT_NEAR(glm::distance(root->Child(1)->GetTransform().LocalPosition(), glm::vec3(4, 5, -6)), 0.0f, 1e-5f);
}

TEST_F(Importer, PrimitivesBecomeSlotsOfOneMeshFacingTheViewer) {
    const auto root = Import(Fixture().Finish());
    ASSERT_TRUE(root) << error;
    const auto* r = root->GetComponent<MeshRenderer>();
    ASSERT_TRUE(r && r->mesh);
    const Mesh& mesh = *r->mesh;
    // Were each primitive to bring its own copy, there would be 8.
    EXPECT_EQ(mesh.VertexCount(), 4u) << "primitives that share their attributes share their vertices";
    ASSERT_EQ(mesh.submeshes.size(), 2u);
    ASSERT_EQ(r->materials.size(), 2u);
    for (const auto& sub : mesh.submeshes) {
        ASSERT_EQ(sub.size(), 3u);
        const glm::vec3 a = mesh.positions[sub[0]], b = mesh.positions[sub[1]], c = mesh.positions[sub[2]];
        // Mirroring z reverses which side a triangle faces, so the importer has to reverse the
        // index order too. The quad lies at z = 0 and its points do not move: in the file's order
        // (0, 0, 0), (1, 0, 0), (1, 1, 0) the cross product still points to +z, against the
        // mirrored normal.
        const glm::vec3 face = glm::cross(b - a, c - a);
        EXPECT_GT(glm::dot(face, mesh.normals[sub[0]]), 0.0f) << "winding and normal disagree";
        EXPECT_LT(face.z, 0.0f) << "the front no longer faces the viewer";
    }
}

TEST_F(Importer, MorphTargetsBecomeBlendShapesWeighedToAHundred) {
    const auto root = Import(Fixture().Finish());
    ASSERT_TRUE(root) << error;
    const auto* r = root->Child(0)->GetComponent<MeshRenderer>();
    ASSERT_TRUE(r && r->mesh);
    ASSERT_EQ(r->mesh->blendShapes.size(), 1u);
    const BlendShape& shape = r->mesh->blendShapes[0];
    EXPECT_EQ(shape.name, "Pushed");
    ASSERT_EQ(shape.positionDeltas.size(), 3u);
    // The offsets are mirrored like the positions they are added to: -0.4 becomes 0.4 and the
    // point at 0.2 moves to -0.2, so the push still goes inward.
    EXPECT_EQ(shape.positionDeltas[0], glm::vec3(0, 0, 0.4f));
    EXPECT_EQ(r->mesh->positions[0], glm::vec3(0, 0, -0.2f));
    // glTF's weight of 0.25 is on a scale to 1, the renderer's on a scale to 100.
    EXPECT_FLOAT_EQ(r->GetBlendShapeWeight(0), 25.0f);
    EXPECT_FALSE(r->mesh->normals.empty()) << "normals are made when the file has none";
}

TEST_F(Importer, MaterialsCarryColourPictureAndEmission) {
    const auto root = Import(Fixture().Finish());
    ASSERT_TRUE(root) << error;
    const auto* r = root->GetComponent<MeshRenderer>();
    ASSERT_TRUE(r);
    const auto& glow = *r->materials[0];
    EXPECT_EQ(glow.shader, "Standard");
    EXPECT_EQ(glow.Color(), glm::vec4(1, 0, 0, 1));
    EXPECT_TRUE(glow.IsKeywordEnabled("_EMISSION"));
    EXPECT_EQ(glow.GetColor("_EmissionColor"), glm::vec4(0, 1, 0, 1));
    // Gloss is the reverse of roughness: 1 - 0.25 = 0.75.
    EXPECT_FLOAT_EQ(glow.GetFloat("_Gloss"), 0.75f);
    const auto& picture = *r->materials[1];
    EXPECT_FALSE(picture.IsKeywordEnabled("_EMISSION"));
    EXPECT_TRUE(picture.doubleSided);
    ASSERT_TRUE(picture.MainTexture());
    EXPECT_EQ(picture.MainTexture()->Width(), 2);
    EXPECT_EQ(picture.MainTexture()->GetPixel(0, 1), glm::vec4(1, 0, 0, 1)) << "row 0 of the picture is its top";
}

TEST_F(Importer, ComponentsComeFromTheExtras) {
    const auto root = Import(Fixture().Finish());
    ASSERT_TRUE(root) << error;
    const auto* list = root->GetComponent<ColorList>();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->angle, "y");
    // The file gives the mode as the number 4, not by name.
    EXPECT_EQ(list->gameMode, GameMode::SimpleDimple);
    ASSERT_EQ(list->colors.size(), 2u);
    EXPECT_EQ(list->colors[1], glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(list->PosAngle, "z") << "absent fields keep their defaults";
}

TEST_F(Importer, RefusesBadComponentDeclarationsNamingFileNodeAndWhy) {
    struct Case {
        const char* what;
        json extras;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"unknown component", {{"components", {{"Sparkle", json::object()}}}}, "unknown component type \"Sparkle\""},
        {"malformed value", {{"components", {{"ColorList", {{"angle", "w"}}}}}}, "ColorList.angle"},
        {"colours not a list", {{"components", {{"ColorList", {{"colors", 3}}}}}}, "ColorList.colors"},
        {"components not an object", {{"components", {1, 2}}}, "extras.components"},
        {"layer out of range", {{"layer", 40}}, "extras.layer"},
    };
    for (const auto& c : cases) {
        GlbBuilder b = Fixture();
        // Node 1 is the root's first child, so the error must carry the path "Toy/B first" and not
        // just the node's own name.
        b.doc["nodes"][1]["extras"] = c.extras;
        // Cleared for each case, so the text left by the previous one cannot satisfy the checks.
        error.clear();
        EXPECT_FALSE(Import(b.Finish())) << c.what;
        EXPECT_NE(error.find("Prefabs/9/9.glb"), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find("node \"Toy/B first\""), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
    }
}

TEST_F(Importer, RefusesBrokenFilesWithALineInsteadOfCrashing) {
    const Bytes good = Fixture().Finish();
    struct Case {
        const char* what;
        Bytes bytes;
    };
    std::vector<Case> cases = {
        {"empty", {}},
        {"text", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', ' ', 'o', 'f', ' ', 't', 'o', 'y', 's', '!'}},
        {"cut short", Bytes(good.begin(), good.begin() + static_cast<long>(good.size() / 2))},
    };
    GlbBuilder garbage;
    // Finish still wraps this array in a well-formed container, so the refusal has to come from
    // reading the document.
    garbage.doc = json::array({1, 2, 3});
    cases.push_back({"not a glTF document", garbage.Finish()});
    GlbBuilder loop = Fixture();
    // The root becomes a child of its own child, which a plain recursive walk would follow without
    // end.
    loop.doc["nodes"][1]["children"] = {0};
    cases.push_back({"a node tree that loops", loop.Finish()});
    GlbBuilder pastEnd = Fixture();
    // 100000 positions need 1,200,000 bytes, while the view holds the 48 of four vertices.
    pastEnd.doc["accessors"][0]["count"] = 100000;
    cases.push_back({"an accessor past its buffer", pastEnd.Finish()});
    GlbBuilder badIndex = Fixture();
    badIndex.doc["meshes"][0]["primitives"][0]["indices"] = 4;  // the dome's three positions as indices
    cases.push_back({"indices past the vertices", badIndex.Finish()});
    GlbBuilder missingColors = Fixture();
    // The fixture has 7 accessors, so index 99 points at nothing.
    missingColors.doc["meshes"][0]["primitives"][0]["attributes"]["COLOR_0"] = 99;  // its type was read unchecked
    cases.push_back({"colours from a missing accessor", missingColors.Finish()});
    // Room was made for every claimed element before the claim was checked against the buffer.
    GlbBuilder claims = Fixture();
    claims.doc["accessors"][0]["count"] = 100000000000;
    cases.push_back({"an accessor claiming 10^11 elements", claims.Finish()});
    GlbBuilder zeros = Fixture();
    // By glTF's rules an accessor without a view reads as zeros, so there is no buffer length to
    // hold its count against and the count itself has to be limited.
    zeros.doc["accessors"][0].erase("bufferView");
    zeros.doc["accessors"][0]["count"] = 100000000000;
    cases.push_back({"10^11 zeros without a buffer view", zeros.Finish()});
    GlbBuilder outside = Fixture();
    // Kept out of the list of cases because this file must import; only its picture is left out.
    outside.doc["images"][0] = {{"uri", "../../secret.png"}};
    for (const auto& c : cases) {
        error.clear();
        EXPECT_FALSE(Import(c.bytes)) << c.what;
        EXPECT_NE(error.find("Prefabs/9/9.glb"), std::string::npos) << c.what << ": " << error;
    }
    // A picture named outside the file is not read; the material keeps its colour.
    const auto root = Import(outside.Finish());
    ASSERT_TRUE(root) << error;
    EXPECT_FALSE(root->GetComponent<MeshRenderer>()->materials[1]->MainTexture());
}

TEST_F(Importer, APictureOutsideTheSizeLimitIsNotDecodedAndItsMaterialKeepsItsColour) {
    // The fixture's 2 x 2 picture claiming 16000 x 16000 pixels: decoding it made room for 1 GB
    // before finding its data short.
    GlbBuilder b = Fixture();
    const Bytes header = {'I', 'H', 'D', 'R'};
    // In a PNG the header's type tag is followed by width and height, four bytes each with the
    // highest first. The iterator stands on the tag, so width begins at +4 and height at +8.
    const auto ihdr = std::search(b.bin.begin(), b.bin.end(), header.begin(), header.end());
    ASSERT_NE(ihdr, b.bin.end());
    // Writes 16000, hexadecimal 3E80, as the bytes 00 00 3E 80, first for the width and then for
    // the height.
    for (size_t side = 0; side < 2; ++side)
        for (size_t k = 0; k < 4; ++k) ihdr[4 + 4 * static_cast<long>(side) + static_cast<long>(k)] =
            static_cast<uint8_t>(16000u >> (24 - 8 * k));
    LogCapture log;
    const auto root = Import(b.Finish());
    ASSERT_TRUE(root) << error;
    const auto& picture = *root->GetComponent<MeshRenderer>()->materials[1];
    EXPECT_FALSE(picture.MainTexture());
    EXPECT_TRUE(log.Contains("could not be read")) << log.Text();
}

TEST_F(Importer, ANullComponentIsOneWithNothingToSet) {
    GlbBuilder b = Fixture();
    // Node 2 has no extras in the fixture, so the component found on the second child can only
    // come from this null entry.
    b.doc["nodes"][2]["extras"] = {{"components", {{"ColorList", nullptr}}}};
    const auto root = Import(b.Finish());
    ASSERT_TRUE(root) << error;
    const auto* list = root->Child(1)->GetComponent<ColorList>();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->angle, "z");
}

}  // namespace
}  // namespace tp::testing
