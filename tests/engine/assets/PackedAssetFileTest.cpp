// Packed asset files: zip archives of the asset folder opened by name, their entries loaded by
// asset name through the loaders, closed one by one or all at once.

#include <nlohmann/json.hpp>

#include "engine/assets/PackedAssetFile.h"
#include "engine/assets/Png.h"
#include "engine/assets/Texture.h"
#include "engine/assets/ZipWriter.h"
#include "tests/engine/assets/AssetFolder.h"

namespace tp {
namespace {

// Keeps the bytes and the path its loader was given, so a test can tell which archive entry a load
// picked.
struct Model {
    std::string bytes;
    std::string name;
};

class PackedAssetFileTest : public test::AssetFolderTest {
protected:
    // The loader belongs to this test's own asset system, so it is registered again for each test.
    void SetUp() override {
        AssetFolderTest::SetUp();
        assets.RegisterLoader<Model>({".glb"}, [](const Bytes& b, const std::string& path, std::string&) {
            return std::make_shared<Model>(Model{std::string(b.begin(), b.end()), path});
        });
    }
    void TearDown() override {
        // Open files are tracked outside the fixture, so they are closed here, while the engine
        // still exists, and the next test starts with a count of zero.
        PackedAssetFile::ReleaseAll();
        AssetFolderTest::TearDown();
    }

    // prefabs<category>.zip holding the models "<category>0" .. "<category><count - 1>".
    void PutPrefabs(int category, int count) {
        ZipWriter zip;
        for (int m = 0; m < count; ++m) {
            // Category 6 and m = 1 give the name "61", stored as "61.glb" with the bytes "model
            // 61".
            const std::string name = std::to_string(category) + std::to_string(m);
            zip.Add(name + ".glb", "model " + name);
        }
        Put("prefabs" + std::to_string(category) + ".zip", zip.Finish());
    }
};

TEST_F(PackedAssetFileTest, OpensByNameAndLoadsAssetsThroughTheLoaders) {
    Texture picture(2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 9, 9, 9, 255});
    // The name 73 appears three times: as a model, as text and as a second model in a folder. The
    // loads below must tell them apart by type and by depth.
    ZipWriter zip;
    zip.Add("73.glb", std::string_view("glow model"));
    zip.Add("73.txt", std::string_view("notes on 73"));
    zip.Add("settings.json", std::string_view(R"({"rows": 5})"));
    zip.Add("pictures/74.png", EncodePng(picture));
    zip.Add("pictures/73.glb", std::string_view("a namesake deeper down"));
    Put("prefabs7.zip", zip.Finish());
    ASSERT_TRUE(assets.Mount(folder.Path().string()));

    const auto file = PackedAssetFile::Open("prefabs7");
    ASSERT_TRUE(file) << log.Text();
    EXPECT_TRUE(file->IsOpen());
    EXPECT_EQ(file->Name(), "prefabs7");
    EXPECT_EQ(PackedAssetFile::OpenCount(), 1u);
    // Names lose their folder and extension, and repeats are merged, so five entries give three
    // names, in sorted order.
    EXPECT_EQ(file->AssetNames(), (std::vector<std::string>{"73", "74", "settings"}));
    EXPECT_TRUE(file->Contains("74"));
    EXPECT_FALSE(file->Contains("75"));

    const auto model = file->Load<Model>("73");
    ASSERT_TRUE(model);
    EXPECT_EQ(model->bytes, "glow model");  // the top of the archive wins over its folders
    EXPECT_EQ(model->name, "prefabs7/73.glb");
    // Compares pointers: a second load returns the same object.
    EXPECT_EQ(file->Load<Model>("73"), model);
    // The requested type decides which extensions are looked for, so the same name now leads to
    // the .txt entry.
    EXPECT_EQ(*file->Load<std::string>("73"), "notes on 73");
    EXPECT_EQ((*file->Load<nlohmann::json>("settings"))["rows"], 5);
    const auto texture = file->Load<Texture>("74");
    ASSERT_TRUE(texture);
    // Row 0 is the bottom one, so (1, 0) is the last of the four pixels, the one made of nines.
    EXPECT_FLOAT_EQ(texture->GetPixel(1, 0).r, 9 / 255.0f);
    // A texture's name keeps the folder inside the archive and drops the extension, whereas the
    // loader above was given the path with it.
    EXPECT_EQ(texture->name, "prefabs7/pictures/74");
    EXPECT_EQ(log.Text(), "");
}

TEST_F(PackedAssetFileTest, AnAbsentAssetIsNullAndLoggedOnce) {
    // Holds 60, 61 and 62, so 69 is absent under any type.
    PutPrefabs(6, 3);
    ASSERT_TRUE(assets.Mount(folder.Path().string()));
    const auto file = PackedAssetFile::Open("prefabs6");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->Load<Model>("69"), nullptr);
    EXPECT_EQ(file->Load<Model>("69"), nullptr);
    // The entry exists only as a .glb, which a texture load doesn't look for, so it is reported
    // like an absent one.
    EXPECT_EQ(file->Load<Texture>("60"), nullptr);  // there, but no picture
    EXPECT_EQ(log.Count("\"prefabs6\" holds no \"69\""), 1) << log.Text();
    EXPECT_EQ(log.Count("\"prefabs6\" holds no \"60\""), 1) << log.Text();
}

TEST_F(PackedAssetFileTest, ClosingKeepsWhatWasTakenAndRefusesNewLoads) {
    PutPrefabs(6, 2);
    ASSERT_TRUE(assets.Mount(folder.Path().string()));
    auto file = PackedAssetFile::Open("prefabs6");
    ASSERT_TRUE(file);
    const auto model = file->Load<Model>("61");
    file->Close();
    EXPECT_FALSE(file->IsOpen());
    EXPECT_EQ(PackedAssetFile::OpenCount(), 0u);
    // The model is shared with its holder and doesn't depend on the archive staying open.
    EXPECT_EQ(model->bytes, "model 61");
    // Asks for a model that was not loaded before the close, so it would have to come from the
    // archive.
    EXPECT_EQ(file->Load<Model>("60"), nullptr);
    EXPECT_TRUE(log.Contains("\"prefabs6\" is closed"));
    file->Close();  // twice is harmless

    // Opened again, it serves as before.
    file = PackedAssetFile::Open("prefabs6");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->Load<Model>("60")->bytes, "model 60");
}

TEST_F(PackedAssetFileTest, ReleaseAllClosesEveryOpenFile) {
    for (int c : {6, 7, 8}) PutPrefabs(c, 2);
    ASSERT_TRUE(assets.Mount(folder.Path().string()));
    const auto six = PackedAssetFile::Open("prefabs6");
    const auto seven = PackedAssetFile::Open("prefabs7");
    // The name may be given with its .zip extension too.
    const auto eight = PackedAssetFile::Open("prefabs8.zip");
    ASSERT_TRUE(six && seven && eight);
    EXPECT_EQ(PackedAssetFile::OpenCount(), 3u);
    // Closed beforehand so that ReleaseAll also runs with a file that is already shut but still
    // held.
    eight->Close();
    PackedAssetFile::ReleaseAll();
    EXPECT_EQ(PackedAssetFile::OpenCount(), 0u);
    EXPECT_FALSE(six->IsOpen());
    EXPECT_FALSE(seven->IsOpen());
    {
        // The variable is the only owner of this file. The count drops to zero at the end of the
        // block only if the record of open files doesn't keep them alive.
        const auto seventyOne = PackedAssetFile::Open("prefabs7");
        EXPECT_EQ(PackedAssetFile::OpenCount(), 1u);
    }
    EXPECT_EQ(PackedAssetFile::OpenCount(), 0u);  // a file let go of closes itself
}

TEST_F(PackedAssetFileTest, AFileThatCannotBeOpenedGivesNullAndALine) {
    PutPrefabs(6, 4);
    std::string whole;
    {
        std::ifstream in(folder / "prefabs6.zip", std::ios::binary);
        // Reads back a good archive so that the truncated cases are cut from real zip bytes.
        whole.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // A zip's directory and end record lie at its end. Half the file therefore has neither, and 10
    // bytes less cuts into the end record, which takes at least 22.
    const std::pair<const char*, std::string> broken[] = {
        {"prefabs1", "no zip here, only words"},
        {"prefabs2", whole.substr(0, whole.size() / 2)},       // cut before its directory
        {"prefabs3", whole.substr(0, whole.size() - 10)},      // the end record cut short
        {"prefabs4", ""},
    };
    for (const auto& [name, bytes] : broken) Put(std::string(name) + ".zip", bytes);
    ASSERT_TRUE(assets.Mount(folder.Path().string()));

    for (const auto& [name, bytes] : broken) {
        SCOPED_TRACE(name);
        // Cleared for each row so that the count covers this file alone.
        log.Clear();
        EXPECT_EQ(PackedAssetFile::Open(name), nullptr);
        EXPECT_EQ(log.Count(std::string("packed asset file \"") + name + "\""), 1) << log.Text();
        EXPECT_TRUE(log.Contains("is not a readable zip archive")) << log.Text();
    }
    log.Clear();
    EXPECT_EQ(PackedAssetFile::Open("prefabs9"), nullptr);
    EXPECT_TRUE(log.Contains("prefabs9.zip is not in the asset folder")) << log.Text();
    EXPECT_EQ(PackedAssetFile::OpenCount(), 0u);
    EXPECT_TRUE(PackedAssetFile::Open("prefabs6"));  // the good one beside them still opens
}

TEST_F(PackedAssetFileTest, APackedFileInsideAZippedAssetFolderOpens) {
    ZipWriter inner;
    inner.Add("80.glb", std::string_view("mandala"));
    ZipWriter outer;
    // The inner archive has no path of its own on disk, so opening it must go through the mounted
    // asset folder.
    outer.Add("prefabs8.zip", inner.Finish());
    Put("apk.zip", outer.Finish());
    ASSERT_TRUE(assets.Mount((folder / "apk.zip").string()));
    const auto file = PackedAssetFile::Open("prefabs8");
    ASSERT_TRUE(file) << log.Text();
    EXPECT_EQ(file->Load<Model>("80")->bytes, "mandala");
}

// Uses no fixture, because that would create an engine with an asset system. The log echo is
// therefore switched off and on again by hand.
TEST(PackedAssetFileWithoutEngineTest, OpeningWithoutAnAssetFolderGivesNull) {
    Log::SetEcho(false);
    LogCapture log;
    EXPECT_EQ(PackedAssetFile::Open("prefabs6"), nullptr);
    EXPECT_TRUE(log.Contains("no asset folder is open"));
    Log::SetEcho(true);
}

}  // namespace
}  // namespace tp
