// The game on broken content: pictures, sounds, music and toys replaced by random bytes or cut
// short, mounted over the real asset folder. Each is a logged fallback; the player can still go
// through the menus, pop and be paid.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/input/Key.h"
#include "engine/object/GameObject.h"
#include "engine/scene/Scenes.h"
#include "engine/store/SavedSettings.h"
#include "game/core/ColorList.h"
#include "game/popping/GameController.h"
#include "tests/support/GameHarness.h"

namespace tp {
namespace {

namespace fs = std::filesystem;

// A folder mounted over the asset folder, with broken copies of some of its files.
class BrokenAssets {
public:
    // The random number in the name keeps test processes running side by side out of each other's
    // folders.
    BrokenAssets() : dir_(fs::temp_directory_path() / ("tp-broken-" + std::to_string(std::random_device{}()))) {
        fs::create_directories(dir_);
    }
    // This form of remove_all reports failure through ec instead of throwing, which matters
    // because an exception leaving a destructor would end the program.
    ~BrokenAssets() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // The generator moves on from file to file, so broken files differ from one another, while its
    // fixed seed gives the same bytes on each run.
    void RandomBytes(const std::string& file, size_t size) {
        std::string bytes(size, '\0');
        for (char& c : bytes) c = static_cast<char>(random_());
        Put(file, bytes);
    }
    // keep is the share of the file to leave, rounded down: 0.02 of a 1000-byte file is 20 bytes.
    // The source is read from the real asset folder, so that one stays whole.
    void CutShort(const std::string& file, double keep) {
        std::ifstream in(fs::path(TP_ASSET_DIR) / file, std::ios::binary);
        const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A missing file reads as an empty string and is caught here. The assertion leaves just
        // this function; the calling test carries on, marked as failed.
        ASSERT_GT(whole.size(), 64u) << file;
        Put(file, whole.substr(0, static_cast<size_t>(static_cast<double>(whole.size()) * keep)));
    }
    // Every file of a folder of the asset folder with that extension.
    template <class F> void EachOf(const std::string& folder, const std::string& extension, F&& f) {
        // The callback receives the path relative to the asset folder, the form that RandomBytes
        // and CutShort expect and that Put recreates under the mounted folder.
        for (const auto& e : fs::recursive_directory_iterator(fs::path(TP_ASSET_DIR) / folder))
            if (e.path().extension() == extension) f(fs::relative(e.path(), TP_ASSET_DIR).string());
    }
    // A toy saved again by another tool: its glTF JSON edited, its binary chunk kept as it was.
    template <class F> void EditToy(const std::string& file, F&& edit) {
        // A .glb file is a 12-byte header followed by chunks, each with 4 bytes of length, 4 of
        // type and then its data. The JSON chunk comes first, so its length is at byte 12, its
        // type at 16 and its text at 20.
        std::ifstream in(fs::path(TP_ASSET_DIR) / file, std::ios::binary);
        const std::string glb((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_GT(glb.size(), 20u) << file;
        // Copying the four bytes out reads a word at any offset without alignment trouble.
        const auto word = [&](size_t at) {
            uint32_t v = 0;
            std::memcpy(&v, glb.data() + at, 4);
            return v;
        };
        const uint32_t jsonBytes = word(12);
        nlohmann::json json = nlohmann::json::parse(glb.substr(20, jsonBytes));
        edit(json);
        // Chunks have to end on a 4-byte boundary, and JSON is padded with spaces, which a parser
        // ignores: 1001 characters become 1004.
        std::string text = json.dump();
        while (text.size() % 4) text += ' ';
        // Everything after the old JSON text, found by its old length; the edited text may be
        // longer or shorter.
        const std::string rest = glb.substr(20 + jsonBytes);
        std::string out = glb.substr(0, 12);
        const auto put = [&](size_t at, uint32_t v) { std::memcpy(out.data() + at, &v, 4); };
        // The length is that of the padded text, and the type word is carried over from the
        // original chunk.
        const uint32_t chunkHead[2] = {static_cast<uint32_t>(text.size()), word(16)};
        out.append(reinterpret_cast<const char*>(chunkHead), 8).append(text).append(rest);
        // Byte 8 of the header holds the length of the whole file, so it is written last, once the
        // new size is known. A stale value would make the toy broken in a way the test did not ask
        // for.
        put(8, static_cast<uint32_t>(out.size()));
        Put(file, out);
    }
    // The tests call this after writing their broken files and before loading the scene that needs
    // them.
    void Mount() { ASSERT_TRUE(Assets::Get().Mount(dir_.string())); }

private:
    // The parent folders are made first because opening a stream does not create them. The stream
    // is a temporary, closed at the end of the statement, so the file is complete before it is
    // mounted.
    void Put(const std::string& file, const std::string& bytes) {
        fs::create_directories((dir_ / file).parent_path());
        std::ofstream(dir_ / file, std::ios::binary) << bytes;
    }

    fs::path dir_;
    std::mt19937 random_{2026};
};

// Returns null when the scene has no main camera or the camera has no controller. It is looked up
// on each use because a scene change replaces the objects.
GameController* Controller(GameHarness& game) {
    GameObject* camera = game.Find("Main Camera");
    return camera ? camera->GetComponent<GameController>() : nullptr;
}

TEST(BrokenContent, BrokenPicturesSoundsAndMusicStillLetThePlayerPopAndBePaid) {
    GameHarness game(ThroughHome());
    BrokenAssets broken;
    for (const char* folder : {"Category", "CategoryTitle", "UI", "Images", "Title", "Stickers", "Appreciation"})
        broken.EachOf(folder, ".png", [&](const std::string& f) { broken.RandomBytes(f, 300); });
    broken.EachOf("Sounds", ".wav", [&](const std::string& f) { broken.CutShort(f, 0.02); });
    broken.EachOf("Music", ".ogg", [&](const std::string& f) { broken.RandomBytes(f, 5000); });
    broken.Mount();

    // Home is loaded again after the mount so that it reads the broken files; the harness was
    // started before they were in place.
    game.LoadScene("Home");
    game.Run(1.5f);
    // Checked first because the next line dereferences what Find returns.
    ASSERT_NE(game.Find("Canvas/HomePanel/PlayBtn"), nullptr);
    ASSERT_TRUE(game.TapObject(*game.Find("Canvas/HomePanel/PlayBtn")));
    game.Run(1.0f);
    ASSERT_EQ(game.GetEngine().GetScenes().Active().name, "Gallery");
    ASSERT_TRUE(game.TapObject(*game.Find("Canvas/Scroll/Content/0")));  // the first category
    game.Run(1.0f);
    // The path is the same as for the category, so the second in between is needed: tapped too
    // early, it would hit the old list again.
    ASSERT_TRUE(game.TapObject(*game.Find("Canvas/Scroll/Content/0")));  // its first toy
    game.Run(1.0f);
    ASSERT_NE(Controller(game), nullptr) << game.Log().Text();
    ASSERT_TRUE(game.SlideAcross(game.FindAll("*/*/*:Pop")));
    game.Run(4.0f);
    // The 200 coins of a fresh install plus 5 for the finished side. The fallback of -1 makes a
    // balance that was not saved fail the check.
    EXPECT_EQ(game.Store().GetInt("coinsValue", -1), 205);

    // Each unreadable file said so once, by name; sounds cut short play the frames they kept.
    EXPECT_EQ(game.Log().Count("cannot load \"Music/Theme.ogg\""), 1) << game.Log().Text();
    EXPECT_EQ(game.Log().Count("cannot load \"UI/Coin.png\": not a PNG picture"), 1) << game.Log().Text();
    EXPECT_EQ(game.Log().Count("cannot load \"Images/0/0.png\": not a PNG picture"), 1) << game.Log().Text();
    EXPECT_EQ(game.Log().Count(".wav"), 0) << game.Log().Text();
    // All the .ogg files under Music are broken, yet the line about Theme is the one line that
    // names an .ogg.
    EXPECT_EQ(game.Log().Count(".ogg"), 1) << game.Log().Text();
}

TEST(BrokenContent, BrokenToyLeavesTheSceneEmptyAndTheWayBackOpen) {
    struct Case {
        const char* name;
        int category, model;
        // A plain function pointer, so the lambdas in the table can capture nothing and work on
        // the BrokenAssets passed to them.
        void (*breakIt)(BrokenAssets&);
        const char* logged;
    };
    // The first three cases break a toy's own file, the last one the packed file for category 7. A
    // share of 0.0001 leaves one byte in ten thousand: 20 bytes of a 200,000-byte toy.
    const Case cases[] = {
        {"random bytes", 0, 0, [](BrokenAssets& b) { b.RandomBytes("Prefabs/0/0.glb", 4096); }, "Prefabs/0/0"},
        {"cut short", 1, 2, [](BrokenAssets& b) { b.CutShort("Prefabs/1/2.glb", 0.4); }, "Prefabs/1/2"},
        {"only the header", 2, 1, [](BrokenAssets& b) { b.CutShort("Prefabs/2/1.glb", 0.0001); }, "Prefabs/2/1"},
        {"packed file cut short", 7, 0, [](BrokenAssets& b) { b.CutShort("prefabs7.zip", 0.5); }, "prefabs7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new game and folder for each case keep the log lines and mounted files of one from
        // satisfying the checks of the next.
        GameHarness game;
        BrokenAssets broken;
        c.breakIt(broken);
        broken.Mount();
        game.OpenToy(c.category, c.model);
        // The controller belongs to the scene and not to the toy, so it has to be there even when
        // the model is not.
        ASSERT_NE(Controller(game), nullptr);
        EXPECT_FALSE(Controller(game)->currentModel.Alive());
        EXPECT_TRUE(game.Log().Contains(c.logged)) << game.Log().Text();
        EXPECT_EQ(game.FindAll("*/*/*:Pop").size(), 0u);
        game.PressKey(Key::Escape);
        game.Run(1.0f);
        EXPECT_EQ(game.GetEngine().GetScenes().Active().name, "Gallery");
        // With nothing paid the key may not have been written at all, so the default is the
        // starting balance and both situations pass.
        EXPECT_EQ(game.Store().GetInt("coinsValue", 200), 200);
    }
}

// Saved again by Blender: custom-property booleans come back as 0 and 1, and with its default
// export settings the extras are gone altogether.
TEST(BrokenContent, AToySavedAgainByBlenderLoadsOrSaysItHasNothingToPop) {
    // Calls f on the ColorList of each node that has one. Each level is tested with contains
    // first, because indexing a missing key of a non-const JSON object would insert a null there
    // and change the toy.
    const auto everyColorList = [](nlohmann::json& json, auto&& f) {
        for (nlohmann::json& node : json["nodes"])
            if (node.contains("extras") && node["extras"].contains("components") &&
                node["extras"]["components"].contains("ColorList"))
                f(node["extras"]["components"]["ColorList"]);
    };
    {
        SCOPED_TRACE("booleans as 1 and 0");
        GameHarness game;
        BrokenAssets broken;
        broken.EditToy("Prefabs/0/0.glb", [&](nlohmann::json& json) {
            everyColorList(json, [](nlohmann::json& list) {
                // Integers in place of booleans: 1 must be read as true and 0 as false.
                list["IsRingAttached"] = 1;
                list["isSimpleDimpleSound"] = 0;
            });
        });
        broken.Mount();
        game.OpenToy(0, 0);
        ASSERT_TRUE(Controller(game)->currentModel.Alive()) << game.Log().Text();
        const ColorList* list = Controller(game)->currentModel->GetComponent<ColorList>();
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(list->IsRingAttached);
        EXPECT_FALSE(list->isSimpleDimpleSound);
        EXPECT_GT(game.FindAll("*/*/*:Pop").size(), 0u);
    }
    {
        SCOPED_TRACE("a flag of 2 is still no flag");
        GameHarness game;
        BrokenAssets broken;
        broken.EditToy("Prefabs/0/0.glb", [&](nlohmann::json& json) {
            everyColorList(json, [](nlohmann::json& list) { list["IsRingAttached"] = 2; });
        });
        broken.Mount();
        game.OpenToy(0, 0);
        // A value that is neither 0 nor 1 makes the whole toy fail to load, rather than count as
        // true.
        EXPECT_FALSE(Controller(game)->currentModel.Alive());
        EXPECT_TRUE(game.Log().Contains("IsRingAttached must be true or false")) << game.Log().Text();
    }
    {
        SCOPED_TRACE("extras left out");
        GameHarness game;
        BrokenAssets broken;
        broken.EditToy("Prefabs/0/0.glb", [](nlohmann::json& json) {
            // Erasing by key does nothing to a node that has no extras, so no check is needed.
            for (nlohmann::json& node : json["nodes"]) node.erase("extras");
        });
        broken.Mount();
        game.OpenToy(0, 0);
        // The geometry still loads. What went with the extras is the component data, so the model
        // stands there without bubbles, and the log has to say so.
        ASSERT_TRUE(Controller(game)->currentModel.Alive()) << game.Log().Text();
        EXPECT_EQ(game.FindAll("*/*/*:Pop").size(), 0u);
        EXPECT_EQ(game.Log().Count("toy 0/0 has nothing to pop"), 1) << game.Log().Text();
    }
    {
        SCOPED_TRACE("a sound toy says nothing of the kind");
        GameHarness game;
        // The same toy unedited, as a counter-check that the message is not logged for a toy with
        // bubbles.
        game.OpenToy(0, 0);
        EXPECT_FALSE(game.Log().Contains("nothing to pop"));
    }
}

}  // namespace
}  // namespace tp
