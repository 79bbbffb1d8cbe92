// The asset folder: mounting folders and zips, typed loading by resource path, the cache, and
// what missing or broken files give.

#include <nlohmann/json.hpp>

#include "engine/assets/Png.h"
#include "engine/assets/Texture.h"
#include "engine/assets/ZipWriter.h"
#include "tests/engine/assets/AssetFolder.h"

namespace tp {
namespace {

using test::AssetFolderTest;
namespace fs = std::filesystem;

// A 3 x 2 picture; rows top first: red green blue / white black half-transparent grey.
Texture SmallPicture() {
    // The six colours all differ, so a flipped row, a swapped channel or a shifted pixel shows up
    // in the tests that read them back. The grey keeps 128 beside an alpha of 64, which would also
    // reveal colours being multiplied by alpha.
    const std::vector<uint8_t> rgba = {
        255, 0, 0, 255,     0, 255, 0, 255,  0, 0, 255, 255,
        255, 255, 255, 255, 0, 0, 0, 255,    128, 128, 128, 64,
    };
    return Texture(3, 2, rgba);
}

// A PNG whose chunks are whole but whose compressed picture data inside the one IDAT is garbage.
Bytes WithGarbledPictureData(Bytes png) {
    // The walk starts at 8 because a PNG opens with an 8-byte signature, and it stops when fewer
    // than the 12 bytes of an empty chunk are left.
    for (size_t at = 8; at + 12 <= png.size();) {
        // Chunk lengths are stored with the highest byte first and count the data alone, without
        // the type or the checksum.
        const uint32_t length = uint32_t(png[at]) << 24 | uint32_t(png[at + 1]) << 16 | uint32_t(png[at + 2]) << 8 |
                                uint32_t(png[at + 3]);
        // The type sits 4 bytes into the chunk and the data 8 bytes in. Only data bytes are
        // overwritten: length, type and checksum stay as they were, so the chunk structure can
        // still be walked and the damage shows only when the picture is decoded.
        if (std::string(png.begin() + long(at) + 4, png.begin() + long(at) + 8) == "IDAT")
            for (uint32_t i = 0; i < length; ++i) png[at + 8 + i] = 0xff;
        // The 12 bytes are length, type and checksum, 4 each. The 13 data bytes of the header
        // chunk at 8, for example, put the next chunk at 8 + 12 + 13 = 33.
        at += 12 + length;
    }
    return png;
}

// GoogleTest builds a new fixture for each test, so every test starts with an empty folder, its
// own engine and an empty cache.
class AssetsTest : public AssetFolderTest {};

TEST_F(AssetsTest, AFolderMountReadsTextJsonAndRawFiles) {
    Put("notes.txt", "pop\n");
    // The hex escape ends at the "s" of "star" only because that is no hex digit. A first word
    // beginning with a to f would be swallowed into the last escape.
    Put("Words.csv", "\xef\xbb\xbfstar,bell,snow");
    Put("config/app.json", R"({"name": "Tinsel Pop", "ads": [1, 2]})");
    ASSERT_TRUE(assets.Mount(folder.Path().string()));

    // The three names carry no extension. Text is looked for as .txt, .json and .csv, and each of
    // these files is found by a different one of them.
    EXPECT_EQ(*assets.Load<std::string>("notes"), "pop\n");
    EXPECT_EQ(*assets.Load<std::string>("Words"), "star,bell,snow");  // without the byte-order mark
    EXPECT_EQ(*assets.Load<std::string>("config/app"), R"({"name": "Tinsel Pop", "ads": [1, 2]})");
    // The same path was just loaded as a string, so this also shows that the parsed value and the
    // raw text don't get in each other's way.
    const auto app = assets.Load<nlohmann::json>("config/app");
    ASSERT_TRUE(app);
    EXPECT_EQ((*app)["name"], "Tinsel Pop");
    EXPECT_EQ((*app)["ads"].size(), 2u);
    EXPECT_EQ(*assets.Load<nlohmann::json>("config/app.json"), *app);  // the extension may be named

    EXPECT_TRUE(assets.Exists("config/app.json"));
    EXPECT_TRUE(assets.Exists("config"));
    EXPECT_FALSE(assets.Exists("config/none.json"));
    EXPECT_EQ(assets.ReadText("notes.txt"), "pop\n");
    // List gives names relative to the folder asked for, so the result is "app.json" without
    // "config/" in front.
    EXPECT_EQ(assets.List("config"), std::vector<std::string>{"app.json"});
    // The order is by byte value, which puts the capital W before the small letters. Folders are
    // listed beside files, and their contents are not descended into.
    EXPECT_EQ(assets.List(""), (std::vector<std::string>{"Words.csv", "config", "notes.txt"}));
    EXPECT_EQ(fs::path(assets.RealPath("config/app.json")), folder / "config/app.json");
    // Must stay last: it checks that none of the reads above, nor the failed Exists, wrote a log
    // line.
    EXPECT_EQ(log.Text(), "");
}

TEST_F(AssetsTest, LoadsAreCachedByTypeAndPathUntilTheCacheIsCleared) {
    Put("a.txt", "first");
    ASSERT_TRUE(assets.Mount(folder.Path().string()));
    const auto text = assets.Load<std::string>("a");
    // This compares the shared pointers, not the text, so it holds only if the second load returns
    // the very same object.
    EXPECT_EQ(assets.Load<std::string>("a"), text);
    Put("a.txt", "second");
    // The file on disk already says "second", so the old text can only come from the cache.
    EXPECT_EQ(*assets.Load<std::string>("a"), "first");
    assets.ClearCache();
    EXPECT_EQ(*assets.Load<std::string>("a"), "second");
    EXPECT_EQ(*text, "first");  // a holder keeps what it was given
}

TEST_F(AssetsTest, ZipMountsAndLaterMountsAreSearchedFirst) {
    ZipWriter zip;
    zip.Add("config/app.json", std::string_view(R"({"from": "zip"})"));
    zip.Add("only/in/zip.txt", std::string_view("zipped"));
    ASSERT_TRUE(zip.WriteFile(folder / "base.zip"));
    // "over" lies inside the temporary folder but is mounted by itself below, so its file answers
    // to the same path as the one in the zip.
    Put("over/config/app.json", R"({"from": "folder"})");

    ASSERT_TRUE(assets.Mount((folder / "base.zip").string()));
    EXPECT_EQ((*assets.Load<nlohmann::json>("config/app"))["from"], "zip");
    EXPECT_EQ(assets.RealPath("config/app.json"), "");  // inside an archive
    ASSERT_TRUE(assets.Mount((folder / "over").string()));
    // The zip's version was already loaded under this type and path, so mounting must also keep
    // the cached answer from hiding the newer file.
    EXPECT_EQ((*assets.Load<nlohmann::json>("config/app"))["from"], "folder");
    // The later mount covers only the paths it holds; everything else is still found in the mounts
    // beneath it.
    EXPECT_EQ(*assets.Load<std::string>("only/in/zip"), "zipped");
    // Both mounts hold an app.json in this folder, and the merged listing names it once.
    EXPECT_EQ(assets.List("config"), std::vector<std::string>{"app.json"});

    assets.UnmountAll();
    EXPECT_FALSE(assets.Exists("config/app.json"));
    // This text was loaded a moment ago, so null here means that unmounting empties the cache
    // along with the mounts.
    EXPECT_EQ(assets.Load<std::string>("only/in/zip"), nullptr);
}

TEST_F(AssetsTest, EnginesSideBySideSeeOnlyTheirOwnFolders) {
    Put("a/x.txt", "first engine");
    Put("b/x.txt", "second engine");
    ASSERT_TRUE(assets.Mount((folder / "a").string()));
    {
        // The inner block ends the second engine's life before the checks that follow it, which
        // need the first engine alone again.
        Engine second;
        Assets& other = second.Emplace<Assets>();
        ASSERT_TRUE(other.Mount((folder / "b").string()));
        // While two engines live, Get answers with the asset system of the newer one. Once that
        // engine is gone, it answers with the first again.
        EXPECT_EQ(&Assets::Get(), &other);
        EXPECT_EQ(*other.Load<std::string>("x"), "second engine");
        EXPECT_EQ(*assets.Load<std::string>("x"), "first engine");
        // The same folder mounted by both stays readable when one lets it go.
        ASSERT_TRUE(other.Mount((folder / "a").string()));
    }
    EXPECT_EQ(&Assets::Get(), &assets);
    // Without this the load below would be served from the cache and would not prove that the
    // folder is still mounted.
    assets.ClearCache();
    EXPECT_EQ(*assets.Load<std::string>("x"), "first engine");
}

TEST_F(AssetsTest, PicturesLoadAsTexturesAndSpritesReadFromTheBottomRow) {
    Put("Stickers/5.png", EncodePng(SmallPicture()));
    ASSERT_TRUE(assets.Mount(folder.Path().string()));

    const auto texture = assets.Load<Texture>("Stickers/5");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 3);
    EXPECT_EQ(texture->Height(), 2);
    // The name is the resource path without its extension, whatever file the picture came from.
    EXPECT_EQ(texture->name, "Stickers/5");
    struct Probe {
        int x, y;
        glm::vec4 rgba;
    };
    // GetPixel counts y from the bottom while the picture's bytes start with the top row. In this
    // picture of height 2, y = 1 is therefore the first stored row: (2, 1) gives its third pixel,
    // blue. Coordinates past the edge are clamped, so (9, 9) also becomes (2, 1).
    const Probe probes[] = {
        {0, 0, {1, 1, 1, 1}},  // bottom left: the white of the lower row
        {1, 0, {0, 0, 0, 1}},
        {2, 0, {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 64 / 255.0f}},
        {0, 1, {1, 0, 0, 1}},  // top left
        {2, 1, {0, 0, 1, 1}},
        {9, 9, {0, 0, 1, 1}},  // clamped to the top right
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(testing::Message() << "(" << p.x << ", " << p.y << ")");
        const glm::vec4 got = texture->GetPixel(p.x, p.y);
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(got[c], p.rgba[c], 1e-6f);
    }

    const auto sprite = assets.Load<Sprite>("Stickers/5");
    ASSERT_TRUE(sprite && sprite->texture);
    EXPECT_EQ(sprite->Size(), glm::vec2(3, 2));
    EXPECT_EQ(sprite->name, "Stickers/5");
    // Compares the pixel values only; whether the sprite shares the texture object loaded above is
    // left open.
    EXPECT_EQ(sprite->texture->Pixels(), texture->Pixels());
}

TEST_F(AssetsTest, AMissingResourceIsNullAndLoggedOnce) {
    ASSERT_TRUE(assets.Mount(folder.Path().string()));
    // Clearing the cache makes each round search the folder anew, so the single log line can't be
    // explained by a remembered null.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(assets.Load<Texture>("Stickers/77"), nullptr);
        assets.ClearCache();
    }
    // The same path asked for as text gets a line of its own, because the message names the
    // extensions that were tried.
    EXPECT_EQ(assets.Load<std::string>("Stickers/77"), nullptr);
    EXPECT_EQ(log.Count("missing \"Stickers/77\" (looked for .png)"), 1) << log.Text();
    EXPECT_EQ(log.Count("missing \"Stickers/77\" (looked for .txt, .json, .csv)"), 1) << log.Text();
    EXPECT_EQ(assets.ReadBytes("Stickers/77.png"), std::nullopt);
}

// One row of the table below: the file to write, with its extension, and the resource to ask for,
// without it. The logged text must turn up exactly once after the load.
struct BrokenCase {
    const char* file;
    std::string bytes;
    const char* resource;
    bool asJson;  // else as a texture
    const char* logged;
};

TEST_F(AssetsTest, BrokenFilesGiveNullWithALineNamingTheFile) {
    // One valid picture supplies the bytes for the truncated case, so that file starts as a proper
    // PNG and fails for its missing half, unlike the one that holds only words.
    const Bytes png = EncodePng(SmallPicture());
    const std::string pngText(png.begin(), png.end());
    const BrokenCase cases[] = {
        {"config/bad.json", R"({"name": "Tinsel Pop",)", "config/bad", true, "cannot load \"config/bad.json\""},
        {"config/empty.json", "", "config/empty", true, "cannot load \"config/empty.json\""},
        {"Stickers/cut.png", pngText.substr(0, pngText.size() / 2), "Stickers/cut", false,
         "cannot load \"Stickers/cut.png\""},
        {"Stickers/text.png", "just words", "Stickers/text", false, "cannot load \"Stickers/text.png\": not a PNG"},
    };
    for (const BrokenCase& c : cases) Put(c.file, c.bytes);
    ASSERT_TRUE(assets.Mount(folder.Path().string()));
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.file);
        // The macros may stand in an if and else without braces, since GoogleTest guards them
        // against a dangling else.
        if (c.asJson) EXPECT_EQ(assets.Load<nlohmann::json>(c.resource), nullptr);
        else EXPECT_EQ(assets.Load<Texture>(c.resource), nullptr);
        EXPECT_EQ(log.Count(c.logged), 1) << log.Text();
    }
    // The text of a broken JSON file is still text.
    EXPECT_EQ(*assets.Load<std::string>("config/bad"), R"({"name": "Tinsel Pop",)");
}

TEST_F(AssetsTest, PathsCannotLeaveTheAssetFolder) {
    // This file really exists one level above the mounted folder, so the nulls below come from the
    // path being refused and not from an absent file.
    Put("secret.txt", "outside");
    Put("assets/inside.txt", "inside");
    ASSERT_TRUE(assets.Mount((folder / "assets").string()));
    // Shows that the mount works, without which the checks after it would pass for the wrong
    // reason.
    EXPECT_EQ(*assets.Load<std::string>("inside"), "inside");
    EXPECT_EQ(assets.Load<std::string>("../secret"), nullptr);
    EXPECT_EQ(assets.ReadBytes("../secret.txt"), std::nullopt);
    // A leading slash must not open another way up, so the same path is tried with one.
    EXPECT_EQ(assets.ReadBytes("/../secret.txt"), std::nullopt);
    EXPECT_FALSE(assets.Exists("../secret.txt"));
}

TEST_F(AssetsTest, MountingWhatIsNotThereFailsWithALine) {
    EXPECT_FALSE(assets.Mount((folder / "nowhere").string()));
    Put("garbage.zip", "not a zip at all");
    EXPECT_FALSE(assets.Mount((folder / "garbage.zip").string()));
    EXPECT_TRUE(log.Contains("cannot mount"));
    // Each failed mount names its own path, once.
    EXPECT_EQ(log.Count("nowhere"), 1);
    EXPECT_EQ(log.Count("garbage.zip"), 1);
}

// Modules register their own loaders; a new one is used from the next load on.
struct Model {
    std::string text;
};

TEST_F(AssetsTest, LoadersOfOtherModulesAreFoundByTheirExtensions) {
    Put("Prefabs/3/4.glb", "model bytes");
    ASSERT_TRUE(assets.Mount(folder.Path().string()));
    // The file is there but no loader for Model is registered yet. This null must not be
    // remembered, since the same load has to succeed after the registration.
    EXPECT_EQ(assets.Load<Model>("Prefabs/3/4"), nullptr);
    // A loader reports failure by filling in error and returning null. This one uses that to check
    // its path argument, which must include the extension: a wrong path makes the load fail and
    // puts the path received into the log.
    assets.RegisterLoader<Model>({".glb"}, [](const Bytes& bytes, const std::string& path, std::string& error) {
        if (path != "Prefabs/3/4.glb") error = "asked with " + path;
        return error.empty() ? std::make_shared<Model>(Model{std::string(bytes.begin(), bytes.end())}) : nullptr;
    });
    EXPECT_EQ(assets.Extensions<Model>(), std::vector<std::string>{".glb"});
    const auto model = assets.Load<Model>("Prefabs/3/4");
    ASSERT_TRUE(model) << log.Text();
    EXPECT_EQ(model->text, "model bytes");

    const Bytes bytes{'a', 'b'};
    // The bytes handed in are used even though a model of this name was loaded before, giving "ab"
    // and not "model bytes". The extension works without its dot.
    EXPECT_EQ(assets.LoadFromBytes<Model>(bytes, "glb", "Prefabs/3/4.glb")->text, "ab");
    EXPECT_EQ(assets.LoadFromBytes<Model>(bytes, ".png", "x.png"), nullptr);
    EXPECT_TRUE(log.Contains("\"x.png\" has no loader for .png files"));
}

TEST_F(AssetsTest, ALoaderThatThrowsGivesNullAndALine) {
    Put("boom.glb", "x");
    ASSERT_TRUE(assets.Mount(folder.Path().string()));
    // The return type has to be spelled out: a body that only throws would be deduced as returning
    // void, which doesn't fit a loader.
    assets.RegisterLoader<Model>({".glb"}, [](const Bytes&, const std::string&, std::string&) -> std::shared_ptr<Model> {
        throw std::runtime_error("exploded");
    });
    // The exception stops inside Load, and its what() text becomes the reason in the log line.
    EXPECT_EQ(assets.Load<Model>("boom"), nullptr);
    EXPECT_TRUE(log.Contains("cannot load \"boom.glb\": exploded"));
}

TEST_F(AssetsTest, LoadStatsCountEachFileReadOnceByItsKind) {
    const Bytes picture = EncodePng(SmallPicture());
    Put("UI/a.png", picture);
    Put("UI/b.png", picture);
    Put("notes.txt", "twelve bytes");
    ASSERT_TRUE(assets.Mount(folder.Path().string()));
    ASSERT_TRUE(assets.Load<Texture>("UI/a"));
    ASSERT_TRUE(assets.Load<Texture>("UI/a"));  // from the cache: read once
    ASSERT_TRUE(assets.Load<Texture>("UI/b"));
    ASSERT_TRUE(assets.Load<std::string>("notes"));
    // The failed load must leave no trace in the statistics, which the count of two kinds below
    // confirms.
    EXPECT_FALSE(assets.Load<Texture>("UI/missing"));

    const auto& stats = assets.LoadStats();
    ASSERT_EQ(stats.size(), 2u);
    const Assets::LoadStat& png = stats.at(".png");
    EXPECT_EQ(png.files, 2);
    EXPECT_EQ(png.bytes, 2 * picture.size());
    // A small file may be read faster than the clock can tell, so zero is accepted.
    EXPECT_GE(png.seconds, 0.0);
    EXPECT_EQ(stats.at(".txt").files, 1);
    EXPECT_EQ(stats.at(".txt").bytes, 12u);
}

TEST_F(AssetsTest, APictureIsDecodedOnItsFirstReadAndAFaultInItsDataReadsAsTransparent) {
    const Bytes png = EncodePng(SmallPicture());
    Put("Level/1.png", png);
    Put("Level/2.png", WithGarbledPictureData(png));
    ASSERT_TRUE(assets.Mount(folder.Path().string()));

    // The totals are shared by all textures of the process, earlier tests included, so only the
    // difference from this snapshot means anything.
    const Texture::DecodeTotals before = Texture::Decoded();
    const auto texture = assets.Load<Texture>("Level/1");
    ASSERT_TRUE(texture);
    // Has to come before any pixel is read, because the first read decodes. Width and height below
    // are known without that.
    EXPECT_FALSE(texture->PixelsResident()) << "loading alone decodes nothing";
    EXPECT_EQ(texture->Width(), 3);
    EXPECT_EQ(texture->Height(), 2);
    EXPECT_EQ(texture->GetPixel(0, 1), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(texture->Pixels(), SmallPicture().Pixels());
    EXPECT_EQ(Texture::Decoded().pictures, before.pictures + 1) << "decoded once, on the first read";

    const auto broken = assets.Load<Texture>("Level/2");
    ASSERT_TRUE(broken) << "its chunks are whole, so it loads";
    // This pixel is green in the intact picture, so a zero shows that the faulty data was given
    // up.
    EXPECT_EQ(broken->GetPixel(1, 1), glm::vec4(0.0f));
    EXPECT_EQ(broken->Pixels().size(), 3u * 2u * 4u);
    // Both GetPixel and Pixels have read the broken picture by now, yet the failure is reported
    // once.
    EXPECT_EQ(log.Count("picture \"Level/2\" could not be decoded"), 1) << log.Text();
}

TEST_F(AssetsTest, PicturesDecodedTogetherReadAsEachDecodedAloneAndABrokenOneStillReadsAsTransparent) {
    // Pictures of different shapes, so that one handed to the wrong texture would show.
    std::vector<Texture> originals;
    // The shapes run from 3 x 2 to 8 x 7.
    for (int i = 0; i < 6; ++i) {
        std::vector<uint8_t> rgba(static_cast<size_t>((3 + i) * (2 + i) * 4));
        // The bytes depend on picture and position and wrap at 256: byte 200 of picture 5 is 1400
        // + 155 = 1555, stored as 19.
        for (size_t k = 0; k < rgba.size(); ++k) rgba[k] = static_cast<uint8_t>(k * 7 + static_cast<size_t>(i) * 31);
        originals.emplace_back(3 + i, 2 + i, std::move(rgba));
        // Encodes from the stored texture because rgba has just been moved from.
        Put("Pictures/" + std::to_string(i) + ".png", EncodePng(originals.back()));
    }
    Put("Pictures/broken.png", WithGarbledPictureData(EncodePng(SmallPicture())));
    ASSERT_TRUE(assets.Mount(folder.Path().string()));

    std::vector<std::shared_ptr<Texture>> loaded;
    for (int i = 0; i < 6; ++i) loaded.push_back(assets.Load<Texture>("Pictures/" + std::to_string(i)));
    loaded.push_back(assets.Load<Texture>("Pictures/broken"));
    // These are plain pointers; loaded owns the textures and must outlive the calls.
    std::vector<Texture*> asked;
    for (const auto& t : loaded) asked.push_back(t.get());
    asked.push_back(loaded[2].get());  // asked twice, decoded once
    // A null entry is allowed and is passed over.
    asked.push_back(nullptr);
    const Texture::DecodeTotals before = Texture::Decoded();
    Texture::DecodeTogether(asked);

    // Six good pictures and the broken one make 7: a failed decode counts, while the repeated
    // entry and the null do not.
    EXPECT_EQ(Texture::Decoded().pictures, before.pictures + 7);
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(loaded[static_cast<size_t>(i)]->PixelsResident());
        EXPECT_EQ(loaded[static_cast<size_t>(i)]->Pixels(), originals[static_cast<size_t>(i)].Pixels()) << i;
    }
    // Index 6 is the broken picture, which was loaded last. It keeps its full size of 3 * 2 * 4 =
    // 24 bytes, all zero.
    EXPECT_EQ(loaded[6]->Pixels(), std::vector<uint8_t>(3 * 2 * 4, 0));
    EXPECT_EQ(log.Count("picture \"Pictures/broken\" could not be decoded"), 1) << log.Text();
    Texture::DecodeTogether(asked);
    EXPECT_EQ(Texture::Decoded().pictures, before.pictures + 7) << "nothing is decoded twice";
}

TEST_F(AssetsTest, ALoadedPictureMayDropItsPixelsAndReadsTheSameAfterwards) {
    Put("Level/1.png", EncodePng(SmallPicture()));
    ASSERT_TRUE(assets.Mount(folder.Path().string()));
    const auto texture = assets.Load<Texture>("Level/1");
    ASSERT_TRUE(texture);
    // A copy, since the texture's own pixels are about to be dropped.
    const std::vector<uint8_t> decoded = texture->Pixels();
    const uint64_t version = texture->Version();

    // True means the pixels were dropped, which is possible because the file can supply them
    // again.
    EXPECT_TRUE(texture->ReleasePixels());
    EXPECT_FALSE(texture->PixelsResident());
    EXPECT_EQ(texture->Width(), 3) << "the shape stays";
    EXPECT_EQ(texture->GetPixel(0, 1), glm::vec4(1, 0, 0, 1)) << "a read decodes the file again";
    EXPECT_TRUE(texture->PixelsResident());
    EXPECT_EQ(texture->Pixels(), decoded);
    EXPECT_EQ(texture->Version(), version) << "the same pixels: nothing to upload again";

    // Pixels changed in memory are no longer the file's, so they are never dropped.
    texture->MutablePixels()[0] = 7;
    // A refusal leaves the pixels in place, so the changed byte is still there on the next line.
    EXPECT_FALSE(texture->ReleasePixels());
    EXPECT_EQ(texture->Pixels()[0], 7);
    Texture made(2, 2, std::vector<uint8_t>(16, 9));
    EXPECT_FALSE(made.ReleasePixels()) << "no file to decode it from";
    EXPECT_EQ(made.Pixels().size(), 16u);
}

}  // namespace
}  // namespace tp
