// Material files: the values they carry, the defaults for what is malformed, and the projection
// materials the generator writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>

#include "backend/sdl/render/ShaderLibrary.h"
#include "content/materials/ProjectionMaterials.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Png.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/MaterialLoader.h"
#include "engine/render/ProjectionLooks.h"

namespace tp {
namespace {

// Feeds JSON text to ParseMaterial and checks the Material that comes back: values that are
// present, defaults where a value is malformed or out of range, and null with an error text where
// the root is no object. The generator's output then goes through the same parser, and a temporary
// folder is mounted so that Assets loads materials and their pictures from disk. The fixture
// silences the log's echo during a test and captures the log, because dropped values are checked
// there and not in the error string. The last test stands apart and ties look names to their place
// in the table.
class MaterialFiles : public ::testing::Test {
protected:
    MaterialFiles() { Log::SetEcho(false); }
    ~MaterialFiles() override { Log::SetEcho(true); }
    LogCapture log;
};

TEST_F(MaterialFiles, EveryFieldIsRead) {
    // Two by two pixels at four bytes each make the 16 bytes.
    auto sticker = std::make_shared<Texture>(2, 2, std::vector<uint8_t>(16, 255));
    std::string error;
    // The last argument resolves picture paths. It answers for one exact path, so the pointer
    // comparison below also shows that the path arrived unchanged.
    const auto m = ParseMaterial(R"({
        "shader": "Standard", "name": "Glow row", "queue": 3100, "doubleSided": true,
        "colors": {"_Color": [1, 0.5, 0.25], "_EmissionColor": "#FFC10780"},
        "floats": {"_Gloss": 0.4},
        "textures": {"_Picture": "Stickers/3"},
        "keywords": ["_EMISSION"],
        "stencil": {"compare": "Equal", "reference": 2, "write": true}})",
                                 "m", error, [&](const std::string& p) { return p == "Stickers/3" ? sticker : nullptr; });
    ASSERT_TRUE(m) << error;
    EXPECT_EQ(m->shader, "Standard");
    EXPECT_EQ(m->name, "Glow row");
    EXPECT_EQ(m->queue, 3100);
    EXPECT_TRUE(m->Transparent());
    EXPECT_TRUE(m->doubleSided);
    // Three components are enough for a colour; the missing alpha becomes 1.
    EXPECT_EQ(m->Color(), glm::vec4(1.0f, 0.5f, 0.25f, 1.0f));
    const glm::vec4 e = m->GetColor("_EmissionColor");
    // The hex text is read in pairs as red, green, blue, alpha: FF is 255, C1 is 193, 07 is 7 and
    // 80 is 128, each divided by 255.
    EXPECT_NEAR(e.r, 1.0f, 1e-6f);
    EXPECT_NEAR(e.g, 193.0f / 255.0f, 1e-6f);
    EXPECT_NEAR(e.b, 7.0f / 255.0f, 1e-6f);
    EXPECT_NEAR(e.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(m->GetFloat("_Gloss"), 0.4f);
    // MainTexture finds the picture stored under "_Picture".
    EXPECT_EQ(m->MainTexture(), sticker);
    EXPECT_TRUE(m->IsKeywordEnabled("_EMISSION"));
    EXPECT_EQ(m->stencil.compare, StencilCompare::Equal);
    EXPECT_EQ(m->stencil.reference, 2);
    EXPECT_TRUE(m->stencil.write);
}

TEST_F(MaterialFiles, NumericStencilComparisonOfTheInvertedMask) {
    struct Case {
        int value;
        StencilCompare expected;
    };
    // The comparison can also come as a number in the float "_StencilComp". 0 and the unknown 42
    // both end as Disabled, so an unknown number does not reject the material.
    for (const Case c : {Case{6, StencilCompare::NotEqual}, Case{3, StencilCompare::Equal},
                         Case{8, StencilCompare::Always}, Case{0, StencilCompare::Disabled},
                         Case{42, StencilCompare::Disabled}}) {
        std::string error;
        const auto m = ParseMaterial(R"({"shader": "Sprite", "floats": {"_StencilComp": )" + std::to_string(c.value) +
                                         R"(, "_Stencil": 1}})",
                                     "mask", error);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->stencil.compare, c.expected) << c.value;
        // In this form the reference comes from "_Stencil", and writing stays off because nothing
        // asks for it.
        EXPECT_EQ(m->stencil.reference, 1);
        EXPECT_FALSE(m->stencil.write);
    }
}

TEST_F(MaterialFiles, TextThatIsNoObjectGivesNoMaterial) {
    // The array, the string and null are valid JSON, so parsing without an error is not enough:
    // the root must also be an object.
    for (const char* text : {"", "[1, 2]", "{\"shader\": ", "\"Standard\"", "null"}) {
        std::string error;
        EXPECT_EQ(ParseMaterial(text, "broken.json", error), nullptr) << text;
        // The error has to carry the name passed in, or a reader could not tell which material
        // failed.
        EXPECT_NE(error.find("broken.json"), std::string::npos) << text;
    }
}

TEST_F(MaterialFiles, MalformedValuesAreLoggedAndLeftAtTheirDefaults) {
    std::string error;
    // Good values stand beside bad ones in the same groups, for instance "_Gloss" next to
    // "_Scale", to show that one bad entry costs only itself.
    const auto m = ParseMaterial(R"({
        "shader": 5, "queue": "late", "doubleSided": 1,
        "colors": {"_Color": [1, 2], "_Color2": "#12345", "_Color3": [0, 0, 1]},
        "floats": {"_Scale": "big", "_Gloss": 0.2},
        "textures": {"_Picture": "Stickers/99"},
        "keywords": [3, "_EMISSION"],
        "stencil": {"compare": "Sometimes", "reference": 900}})",
                                 "odd", error, [](const std::string&) { return nullptr; });
    ASSERT_TRUE(m);
    EXPECT_EQ(m->shader, "Standard");
    EXPECT_EQ(m->queue, kOpaqueQueue);
    EXPECT_FALSE(m->doubleSided);
    // The map itself is asked, since a getter that falls back to a default could not tell a
    // dropped colour from a stored one.
    EXPECT_EQ(m->colors.count("_Color"), 0u);
    EXPECT_EQ(m->colors.count("_Color2"), 0u);
    EXPECT_EQ(m->GetColor("_Color3"), glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(m->floats.count("_Scale"), 0u);
    EXPECT_FLOAT_EQ(m->GetFloat("_Gloss"), 0.2f);
    EXPECT_EQ(m->MainTexture(), nullptr);
    // The 3 in the list is skipped on its own and the keyword after it still counts.
    EXPECT_TRUE(m->IsKeywordEnabled("_EMISSION"));
    EXPECT_EQ(m->stencil.compare, StencilCompare::Disabled);
    EXPECT_EQ(m->stencil.reference, 1);
    // The quotes are part of the searched text: without the closing one, a line about "_Color2"
    // would also satisfy the search for "_Color".
    for (const char* field : {"\"shader\"", "\"queue\"", "\"doubleSided\"", "\"_Color\"", "\"_Color2\"",
                              "\"_Scale\"", "\"keywords\"", "\"stencil.compare\"", "\"stencil.reference\"", "Stickers/99"})
        EXPECT_TRUE(log.Contains(field)) << field;
}

TEST_F(MaterialFiles, NumbersPastTheirRangeAreLoggedAndLeftAtTheirDefaults) {
    // Read as an int, 2^32 wrapped to 0 and 2^32 + 1 to a valid reference of 1; a float field
    // beyond an int has no int value at all.
    struct Case {
        const char* text;
        const char* logged;
        StencilCompare compare;
    };
    // The last two rows separate comparison from reference: 1e30 disables the comparison, while a
    // comparison of 3 stays Equal although its reference of 300 is refused.
    const Case cases[] = {
        {R"({"queue": 4294967296})", "\"queue\"", StencilCompare::Disabled},
        {R"({"queue": -4294967296})", "\"queue\"", StencilCompare::Disabled},
        {R"({"stencil": {"compare": "Equal", "reference": 4294967297}})", "\"stencil.reference\"",
         StencilCompare::Equal},
        {R"({"floats": {"_StencilComp": 1e30, "_Stencil": -1e20}})", "\"_Stencil\"", StencilCompare::Disabled},
        {R"({"floats": {"_StencilComp": 3, "_Stencil": 300}})", "\"_Stencil\"", StencilCompare::Equal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The log outlives a case, so without this the "queue" line of the first row would satisfy
        // the second.
        log.Clear();
        std::string error;
        const auto m = ParseMaterial(c.text, "wide", error);
        ASSERT_TRUE(m) << error;
        // Queue and reference are expected at their defaults in every row, including rows that
        // never mention them.
        EXPECT_EQ(m->queue, kOpaqueQueue);
        EXPECT_EQ(m->stencil.reference, 1);
        EXPECT_EQ(m->stencil.compare, c.compare);
        EXPECT_TRUE(log.Contains(c.logged)) << log.Text();
    }
}

TEST_F(MaterialFiles, ProjectionMaterialsNameTwentyDistinctLooksTheRendererDraws) {
    std::set<std::string> shaders;
    for (size_t i = 0; i < content::kProjectionMaterials.size(); ++i) {
        const nlohmann::json j = content::ProjectionMaterialJson(i);
        ASSERT_FALSE(j.is_null()) << i;
        std::string error;
        // The object is dumped to text and parsed again, so the materials take the route a file
        // would.
        const auto m = ParseMaterial(j.dump(), "ProjectionShaders/" + std::to_string(i), error);
        ASSERT_TRUE(m) << error;
        EXPECT_TRUE(m->shader.starts_with("Projection/")) << m->shader;
        // The name must be known in two places, the table of looks and the shader library.
        EXPECT_GE(ProjectionLookIndex(m->shader), 0) << m->shader;
        EXPECT_NE(ShaderLibrary::Find(m->shader), nullptr) << m->shader;
        EXPECT_GT(m->GetFloat("_Scale"), 0.0f);
        EXPECT_EQ(m->colors.size(), 3u);
        // A set drops repeats, so a size of 20 at the end proves that no two materials share a
        // look.
        shaders.insert(m->shader);
    }
    EXPECT_EQ(content::kProjectionMaterials.size(), 20u);
    EXPECT_EQ(shaders.size(), 20u);
    // 20 is one past the last index and gives a null object.
    EXPECT_TRUE(content::ProjectionMaterialJson(20).is_null());
    // The captured log must not hold a single line with "ignoring" after all twenty materials are
    // parsed.
    EXPECT_EQ(log.Count("ignoring"), 0);
}

TEST_F(MaterialFiles, AssetsLoadMaterialsWithTheirPicturesByResourcePath) {
    // The random suffix keeps runs at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("tp_materials_" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir / "ProjectionShaders");
    std::filesystem::create_directories(dir / "Stickers");
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before it is loaded.
    std::ofstream(dir / "ProjectionShaders" / "7.json") << content::ProjectionMaterialJson(7).dump(2);
    std::ofstream(dir / "Sticker.json") << R"({"shader": "Standard", "textures": {"_Picture": "Stickers/5"}})";
    std::ofstream(dir / "Broken.json") << "{ not json";
    // The sides differ, 2 by 3 pixels or 24 bytes, so that swapped width and height would show
    // below.
    const Bytes png = EncodePng(Texture(2, 3, std::vector<uint8_t>(24, 90)));
    std::ofstream(dir / "Stickers" / "5.png", std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                                      static_cast<std::streamsize>(png.size()));
    {
        // The inner scope ends the engine and its assets before the folder is removed.
        Engine engine;
        Assets& assets = engine.Emplace<Assets>();
        ASSERT_TRUE(assets.Mount(dir.string()));
        // Mounting and registering both come before the first Load<Material>.
        RegisterMaterialLoader(assets);
        const auto galaxy = assets.Load<Material>("ProjectionShaders/7");
        ASSERT_TRUE(galaxy);
        EXPECT_EQ(galaxy->shader, "Projection/" + std::string(content::kProjectionMaterials[7].look));
        EXPECT_EQ(assets.Load<Material>("ProjectionShaders/7"), galaxy);  // cached and shared
        const auto sticker = assets.Load<Material>("Sticker");
        ASSERT_TRUE(sticker);
        ASSERT_TRUE(sticker->MainTexture());
        EXPECT_EQ(sticker->MainTexture()->Width(), 2);
        EXPECT_EQ(sticker->MainTexture()->Height(), 3);
        // Broken text and a missing file both give null; the broken one must also be named in the
        // log.
        EXPECT_EQ(assets.Load<Material>("Broken"), nullptr);
        EXPECT_EQ(assets.Load<Material>("ProjectionShaders/99"), nullptr);
        EXPECT_TRUE(log.Contains("Broken"));
    }
    std::filesystem::remove_all(dir);
}

TEST(ProjectionLooks, NamesResolveToTheirIndex) {
    // The table may hold more looks than the twenty the generator uses, so this is a lower bound.
    EXPECT_GE(kProjectionLooks.size(), 20u);
    std::set<std::string_view> names;
    for (size_t i = 0; i < kProjectionLooks.size(); ++i) {
        names.insert(kProjectionLooks[i].name);
        EXPECT_EQ(ProjectionLookIndex("Projection/" + std::string(kProjectionLooks[i].name)), static_cast<int>(i));
    }
    EXPECT_EQ(names.size(), kProjectionLooks.size());
    // The bare prefix, an unknown name after the prefix and names without the prefix all give -1.
    EXPECT_EQ(ProjectionLookIndex("Projection/"), -1);
    EXPECT_EQ(ProjectionLookIndex("Projection/plaid2"), -1);
    EXPECT_EQ(ProjectionLookIndex("rainbow"), -1);
    EXPECT_EQ(ProjectionLookIndex("Standard"), -1);
}

}  // namespace
}  // namespace tp
