// The burst board: tiles from the opaque pixels of a picture, one shared material per colour in
// tenths, a tile that pops again only once it has sprung back, the model bar and its rebuild.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/Png.h"
#include "engine/input/Key.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScroll.h"
#include "game/core/GlobalValues.h"
#include "game/core/SceneTable.h"
#include "game/economy/Coin.h"
#include "game/menus/ListManager.h"
#include "game/minigames/board/BubbleBurst.h"
#include "game/minigames/board/GenerateTile.h"
#include "tests/support/GameHarness.h"

namespace tp {
namespace {

namespace fs = std::filesystem;

using Rgba = std::array<uint8_t, 4>;
constexpr Rgba kGap{0, 0, 0, 0};

// Pictures written over the shipped ones: "Pop It Burst/<n>" from rows given top first.
class FixturePictures {
public:
    // Only the path is made here, with a random number in its name so that test runs side by side
    // do not write into one another's folder; Put creates the folder itself.
    FixturePictures() : dir_(fs::temp_directory_path() / ("tp-burst-" + std::to_string(std::random_device{}()))) {}
    // The error_code form of remove_all reports failure instead of throwing, since an exception
    // leaving a destructor would end the whole test program.
    ~FixturePictures() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // Width comes from the first row alone, so there must be at least one row and all rows must be
    // equally long. Two rows of three pixels give w = 3, h = 2 and 24 bytes, four per pixel.
    void Put(int n, const std::vector<std::vector<Rgba>>& rowsTopFirst) {
        const int h = static_cast<int>(rowsTopFirst.size()), w = static_cast<int>(rowsTopFirst[0].size());
        std::vector<uint8_t> rgba;
        for (const auto& row : rowsTopFirst)
            for (const Rgba& p : row) rgba.insert(rgba.end(), p.begin(), p.end());
        const Bytes png = EncodePng(Texture(w, h, std::move(rgba)));
        fs::create_directories(dir_ / "Pop It Burst");
        // The stream is a temporary that closes at the end of this statement, so the picture is
        // complete on disk before anything mounts or loads it. Binary mode keeps the PNG bytes
        // from newline translation.
        std::ofstream(dir_ / "Pop It Burst" / (std::to_string(n) + ".png"), std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    // A failing ASSERT returns from this helper only; the failure is recorded, but the calling
    // test runs on.
    void Mount() { ASSERT_TRUE(Assets::Get().Mount(dir_.string())); }

private:
    fs::path dir_;
};

class BurstTest : public ::testing::Test {
protected:
    // Fixture pictures have to be mounted before this call, because the board already stands when
    // it returns. The frame after loading gives the controller its chance to build it.
    void Open() {
        game.LoadScene(kBurstIndex);
        game.Frame();
        ASSERT_NE(Controller(), nullptr);
        ASSERT_TRUE(Controller()->Board.Alive()) << game.Log().Text();
    }
    // Looked up afresh on each call rather than kept, so it cannot outlive a scene change. Null
    // means there is no main camera or it carries no GenerateTile.
    GenerateTile* Controller() {
        Camera* cam = Camera::Main();
        return cam ? cam->Owner().GetComponent<GenerateTile>() : nullptr;
    }
    // A snapshot in child order. Choosing another picture replaces the board, so pointers from
    // before a switch are stale and the tests call this again afterwards.
    std::vector<GameObject*> Tiles() {
        std::vector<GameObject*> out;
        GameObject* board = Controller()->Board.Get();
        for (size_t i = 0; i < board->ChildCount(); ++i) out.push_back(board->Child(i));
        return out;
    }
    // Blend shape 0 is the pressed shape: 0 is a tile at rest, 100 one pushed fully in.
    static float Weight(const GameObject& tile) { return tile.GetComponent<MeshRenderer>()->GetBlendShapeWeight(0); }
    // The collider doubles as the tile's state: it is off from the pop until the tile has sprung
    // back, which is also why taps in between find nothing to pop.
    static bool Ready(const GameObject& tile) { return tile.GetComponent<Collider>()->Enabled(); }
    static glm::vec4 TileColour(const GameObject& tile) {
        return tile.GetComponent<MeshRenderer>()->GetMaterial()->GetColor("_Color");
    }
    // The buttons are children of the first child of lowerBar[0], in picture order, so button i
    // shows picture i. An index past the last button is not caught here.
    GameObject& ModelButton(int i) { return *Controller()->lowerBar[0]->Child(0)->Child(static_cast<size_t>(i)); }
    // A running total since the harness started, not a count since the last call, so expectations
    // below add up over a test.
    int Pops() { return game.PlayedCount("Sounds/BurstPopSound"); }

    GameHarness game;
};

TEST(BurstColours, KeysRoundEachChannelToTenthsWithHalvesToTheEvenNeighbour) {
    struct Case {
        float in, out;
    };
    // The exact halves are what tell the rounding rules apart: 0.25 is 2.5 tenths and goes down to
    // 2, 0.35 is 3.5 and goes up to 4. Rounding halves upward would break the cases 0.25, 0.45 and
    // 0.05.
    for (const Case c : {Case{0.25f, 0.2f}, Case{0.35f, 0.4f}, Case{0.45f, 0.4f}, Case{0.15f, 0.2f}, Case{0.05f, 0.0f},
                         Case{0.64f, 0.6f}, Case{0.66f, 0.7f}, Case{1.0f, 1.0f}, Case{0.0f, 0.0f}}) {
        SCOPED_TRACE(c.in);
        const glm::vec4 key = GenerateTile::ColorKey({c.in, c.in, c.in, c.in});
        EXPECT_FLOAT_EQ(key.r, c.out);
        EXPECT_FLOAT_EQ(key.a, c.out);
    }
}

TEST_F(BurstTest, OpaquePixelsBecomeTilesAndTransparentOnesLeaveGaps) {
    FixturePictures pictures;
    // In tenths, red 229, 40, 40 is 0.898, 0.157, 0.157 and so 0.9, 0.2, 0.2; near red 236, 48, 48
    // is 0.925, 0.188, 0.188 and lands on the same key. The last two differ from green and red in
    // alpha only, one just above half (128/255 = 0.502) and one just below (127/255 = 0.498).
    const Rgba red{229, 40, 40, 255}, nearRed{236, 48, 48, 255}, green{40, 160, 60, 255}, halfSeen{40, 160, 60, 128},
        faint{229, 40, 40, 127};
    // Nine rows, so that rows 6 and 7 (counted from the bottom) show their lifts.
    pictures.Put(0, {{red, kGap, green},
                     {kGap, red, kGap},
                     {red, kGap, kGap},
                     {kGap, kGap, kGap},
                     {kGap, kGap, kGap},
                     {kGap, kGap, kGap},
                     {kGap, kGap, kGap},
                     {kGap, faint, kGap},
                     {nearRed, halfSeen, green}});
    pictures.Mount();
    Open();

    std::set<std::pair<int, int>> placed;
    for (GameObject* t : Tiles()) {
        const glm::vec3 p = t->GetTransform().LocalPosition();
        // Positions are floats, so they are rounded to whole units before the exact comparison of
        // the sets.
        placed.insert({static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))});
    }
    // (x, row from the bottom) of every opaque pixel; alpha 128 of 255 counts, 127 does not.
    const std::set<std::pair<int, int>> expected = {{0, 0}, {34, 0}, {68, 0}, {0, 6 * 34 + 3},
                                                    {34, 7 * 34 + 7}, {0, 8 * 34}, {68, 8 * 34}};
    // Tiles are 34 units apart both ways. Row 6 is lifted by 3, giving 204 + 3 = 207, and row 7 by
    // 7, giving 238 + 7 = 245, while row 8 is back on the plain grid at 272. Comparing whole sets
    // catches a surplus tile as well as a lost one.
    EXPECT_EQ(placed, expected);

    // Red and the near red come to the same tenths; the half-seen green keeps its own alpha key.
    const GenerateTile& c = *Controller();
    ASSERT_EQ(c.ColorList.size(), 3u);
    EXPECT_EQ(c.colorMaterialList.size(), 3u);
    std::set<const Material*> materials;
    // The set holds addresses, so two equal but separate materials would count twice. That makes
    // it a test of sharing, not just of matching colours.
    for (GameObject* t : Tiles()) materials.insert(t->GetComponent<MeshRenderer>()->GetMaterial().get());
    EXPECT_EQ(materials.size(), 3u) << "one material per colour, shared by its tiles";
    for (GameObject* t : Tiles()) {
        const glm::vec4 colour = TileColour(*t);
        EXPECT_FLOAT_EQ(colour.a, GenerateTile::kTileAlpha);
        const glm::vec4 disc = t->Child(0)->GetComponent<MeshRenderer>()->GetMaterial()->GetColor("_Color");
        EXPECT_EQ(disc, colour) << "the disc takes the tile's colour";
    }
    // The listed colours carry the tile alpha 0.35 in place of the picture's own. Green and the
    // half-seen green therefore look alike here although they have separate entries.
    EXPECT_EQ(c.ColorList[0], glm::vec4(0.9f, 0.2f, 0.2f, 0.35f));
    EXPECT_EQ(c.ColorList[1], glm::vec4(0.2f, 0.6f, 0.2f, 0.35f));
    EXPECT_EQ(TileColour(*Tiles()[0]), TileColour(*Tiles()[5])) << "red at the bottom, near red at the top";
}

TEST_F(BurstTest, ATilePopsAgainOnlyOnceItHasFullySprungBack) {
    Open();
    GameObject& tile = *Tiles()[10];
    // TapObject reports that the tap was delivered, not that a tile popped; it is also true for
    // the ignored taps below. Only the pop count tells the two apart.
    ASSERT_TRUE(game.TapObject(tile));
    EXPECT_EQ(Pops(), 1);
    EXPECT_EQ(game.Platform().haptics.softImpacts, 1);
    EXPECT_FALSE(Ready(tile));
    game.Frame(12);
    // Compared exactly: the press has to end on 100 itself, not merely close to it, and the return
    // further down on 0.
    EXPECT_EQ(Weight(tile), 100.0f);

    game.Run(1.0f);  // held pressed: taps go nowhere
    ASSERT_TRUE(game.TapObject(tile));
    EXPECT_EQ(Pops(), 1);
    // The wait has to end in the middle of the return, so it depends on the hold and release
    // times. If those change, this figure and the one second above must change with them.
    game.Run(0.55f);  // releasing now
    EXPECT_GT(Weight(tile), 0.0f);
    EXPECT_LT(Weight(tile), 100.0f);
    EXPECT_FALSE(Ready(tile));
    ASSERT_TRUE(game.TapObject(tile));
    EXPECT_EQ(Pops(), 1) << "popped while springing back";

    game.Frame(12);
    EXPECT_EQ(Weight(tile), 0.0f);
    EXPECT_TRUE(Ready(tile));
    ASSERT_TRUE(game.TapObject(tile));
    EXPECT_EQ(Pops(), 2);
}

TEST_F(BurstTest, ASlidePopsEveryTileItCrossesOnceAndNothingWhilePopsAreHeld) {
    Open();
    const auto tiles = Tiles();
    const std::vector<GameObject*> row(tiles.begin(), tiles.begin() + 5);
    // The path runs over the five tiles and straight back, ten crossings in all. The tiles are
    // still down on the way back, so five pops are expected and not ten.
    std::vector<GameObject*> there = row, andBack(row.rbegin(), row.rend());
    there.insert(there.end(), andBack.begin(), andBack.end());
    ASSERT_TRUE(game.SlideAcross(there));
    EXPECT_EQ(Pops(), 5);
    // Long enough for the whole row to spring back. Otherwise the next slide would find tiles that
    // are not ready, and its silence would say nothing about canPop.
    game.Run(3.0f);

    GlobalValues.canPop = false;  // what the wallet does while its shop panel is open
    ASSERT_TRUE(game.SlideAcross(row));
    game.Frame(12);
    EXPECT_EQ(Pops(), 5);
    for (GameObject* t : row) EXPECT_EQ(Weight(*t), 0.0f);
    // The flag is global rather than part of the fixture, so the test puts it back by hand.
    GlobalValues.canPop = true;
}

TEST_F(BurstTest, SwitchingPicturesTwiceShowsEachWithItsOwnColours) {
    FixturePictures pictures;
    const Rgba red{229, 40, 40, 255}, green{40, 160, 60, 255}, blue{30, 120, 255, 255}, gold{255, 204, 0, 255};
    pictures.Put(0, {{red, green}, {green, red}});
    pictures.Put(1, {{blue, kGap, gold}, {gold, blue, blue}});
    pictures.Mount();
    Open();
    // Alpha is dropped because the tiles share one value for it; a set of the three remaining
    // channels is enough to tell pictures apart.
    auto colours = [&] {
        std::set<std::array<float, 3>> seen;
        for (GameObject* t : Tiles()) {
            const glm::vec4 c = TileColour(*t);
            seen.insert({c.r, c.g, c.b});
        }
        return seen;
    };
    const auto first = colours();
    ASSERT_EQ(first.size(), 2u);

    ASSERT_TRUE(game.TapObject(ModelButton(1)));
    // The switch needs a frame before it is checked, so that the old board has left the scene and
    // only the new one is found.
    game.Frame();
    EXPECT_EQ(Controller()->selectedModel, 1);
    EXPECT_EQ(Tiles().size(), 5u);
    // Blue 30, 120, 255 is 0.118, 0.471, 1 and becomes 0.1, 0.5, 1.0; gold 255, 204, 0 is 1.0,
    // 0.8, 0.0 exactly. Any red or green left from the first picture would enlarge the set.
    EXPECT_EQ(colours(), (std::set<std::array<float, 3>>{{0.1f, 0.5f, 1.0f}, {1.0f, 0.8f, 0.0f}}));
    EXPECT_EQ(Controller()->ColorList.size(), 2u);
    EXPECT_EQ(game.FindAll("Board").size(), 1u) << "the old board is gone";

    ASSERT_TRUE(game.TapObject(ModelButton(0)));
    game.Frame();
    EXPECT_EQ(Tiles().size(), 4u);
    EXPECT_EQ(colours(), first);
    EXPECT_EQ(game.PlayedCount("Sounds/clickSoundAudioClip"), 2);
}

TEST_F(BurstTest, TheSelectedModelButtonStandsHigherAndLarger) {
    Open();
    const GenerateTile& c = *Controller();
    const size_t buttons = c.lowerBar[0]->Child(0)->ChildCount();
    ASSERT_GE(buttons, 8u) << "a button per shipped picture";
    // The heights are read from two objects of the bar itself instead of being written here, so
    // moving them in the scene does not break the test. They must differ, or the checks below
    // could not tell chosen from unchosen.
    const float high = c.lowerBar[1]->GetComponent<UiRect>()->offset.y;
    const float low = c.lowerBar[2]->GetComponent<UiRect>()->offset.y;
    ASSERT_NE(high, low);
    // 0 is the selection at start and needs no tap. Going to 5 and then back to 3 shows that the
    // button chosen before is lowered again, whichever side it is on.
    for (const int chosen : {0, 5, 3}) {
        SCOPED_TRACE(chosen);
        if (chosen != 0) {
            ASSERT_TRUE(game.TapObject(ModelButton(chosen)));
        }
        game.Frame();
        for (size_t i = 0; i < buttons; ++i) {
            GameObject& b = ModelButton(static_cast<int>(i));
            const bool on = static_cast<int>(i) == chosen;
            EXPECT_FLOAT_EQ(b.GetComponent<UiRect>()->offset.y, on ? high : low) << i;
            EXPECT_FLOAT_EQ(b.GetTransform().LocalScale().x, on ? 1.3f : 1.0f) << i;
            EXPECT_EQ(b.GetComponent<UiImage>()->sprite.name, c.lowerBarIcons[on ? 0 : 1].name) << i;
        }
    }
}

TEST_F(BurstTest, EveryShippedPictureBecomesABoardWithItsGaps) {
    Open();
    const size_t buttons = Controller()->lowerBar[0]->Child(0)->ChildCount();
    for (size_t i = 0; i < buttons; ++i) {
        SCOPED_TRACE(i);
        const auto picture = Assets::Get().Load<Texture>("Pop It Burst/" + std::to_string(i));
        ASSERT_NE(picture, nullptr);
        int opaque = 0, gaps = 0;
        // The same split at half alpha as the board makes, so the opaque count is the number of
        // tiles to expect.
        for (int y = 0; y < picture->Height(); ++y)
            for (int x = 0; x < picture->Width(); ++x) (picture->GetPixel(x, y).a < 0.5f ? gaps : opaque) += 1;
        EXPECT_GT(gaps, 0) << "a picture with gaps, not a square of tiles";
        ASSERT_TRUE(game.TapObject(ModelButton(static_cast<int>(i))));
        game.Frame();
        EXPECT_EQ(static_cast<int>(Tiles().size()), opaque);
        EXPECT_GE(Controller()->ColorList.size(), 2u) << "more than one colour";
        for (GameObject* t : Tiles()) ASSERT_TRUE(game.ScreenPosition(*t)) << "on screen";
    }
}

// The plate and its rim lie wholly on screen at the reference size, and every tile of the board
// sits on the plate.
TEST_F(BurstTest, ThePlateFitsTheScreenAndHoldsEveryTile) {
    Open();
    // Projects the eight corners of the mesh bounds and returns the lowest and highest screen
    // coordinates. These are boxes around the shapes, not their outlines.
    auto screenBox = [](const GameObject& o) {
        const auto* r = o.GetComponent<MeshRenderer>();
        const glm::vec3 lo = r->mesh->boundsMin, hi = r->mesh->boundsMax;
        glm::vec2 a(1e9f), b(-1e9f);
        for (int i = 0; i < 8; ++i) {
            // Each bit of i picks one side: i = 5 is binary 101 and gives high x, low y, high z.
            const glm::vec3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
            const glm::vec2 p(Camera::Main()->WorldToScreenPoint(glm::vec3(o.GetTransform().LocalToWorld() * glm::vec4(corner, 1.0f))));
            a = glm::min(a, p);
            b = glm::max(b, p);
        }
        return std::pair{a, b};
    };
    {
        const glm::vec2 size = game.GetEngine().ScreenSize();
        // The limits hold for this screen size only, so a harness opened at another one should
        // stop here rather than fail in the comparisons.
        ASSERT_EQ(size, glm::vec2(1080, 1920));
        const auto [rimLo, rimHi] = screenBox(*game.Find("PlateRim"));
        EXPECT_GE(rimLo.x, 0.0f);
        EXPECT_LE(rimHi.x, size.x);
        EXPECT_GE(rimLo.y, 0.0f);
        EXPECT_LE(rimHi.y, size.y);
        const auto [plateLo, plateHi] = screenBox(*game.Find("Plate"));
        for (GameObject* tile : Tiles()) {
            const auto [lo, hi] = screenBox(*tile);
            EXPECT_TRUE(lo.x >= plateLo.x && lo.y >= plateLo.y && hi.x <= plateHi.x && hi.y <= plateHi.y)
                << tile->Name() << " hangs over the plate's edge";
        }
    }
}

TEST_F(BurstTest, TheTitleSpringsInThenShrinksAwayAfterTwoSeconds) {
    Open();
    GameObject& title = *Controller()->TitleImage;
    EXPECT_TRUE(title.ActiveSelf());
    EXPECT_LT(title.GetTransform().LocalScale().x, 0.5f);
    game.Run(0.6f);
    EXPECT_NEAR(title.GetTransform().LocalScale().x, 1.0f, 0.01f);
    // Now about 2.4 seconds after opening, and 2.9 after the next wait; the title has to be
    // switched off between the two.
    game.Run(1.8f);
    EXPECT_TRUE(title.ActiveSelf()) << "shown for two seconds";
    game.Run(0.5f);
    EXPECT_FALSE(title.ActiveSelf());
}

TEST_F(BurstTest, TheBackKeyClosesTheShopFirstThenGoesToTheGallery) {
    Open();
    Coin::Instance->ShowShopPanel();
    // The half seconds give the panel time to open and later to close. The first Escape must leave
    // the scene alone, which the build index checks.
    game.Run(0.5f);
    game.PressKey(Key::Escape);
    game.Run(0.5f);
    EXPECT_FALSE(Coin::Instance->ShopPanelShown());
    EXPECT_EQ(game.GetEngine().GetScenes().Active().buildIndex, kBurstIndex);
    game.PressKey(Key::Escape);
    game.Frame(2);
    EXPECT_EQ(game.GetEngine().GetScenes().Active().name, kGalleryScene);
}

TEST(BoardGameEntries, TheGalleryEntriesOpenTheBurstBoardAndTheSlime) {
    struct Case {
        const char* cell;
        int index;
        const char* controller;  // what the player finds on the camera
    };
    for (const Case c : {Case{"7", kBurstIndex, "GenerateTile"}, Case{"8", kSlimeIndex, "SlimeManager"}}) {
        SCOPED_TRACE(c.cell);
        // Each case gets a harness of its own, so the second entry is not opened from what the
        // first left behind.
        GameHarness game{ThroughHome()};
        game.LoadScene("Home");
        // Raised before Gallery loads, so that the list is built with the flag already set, and
        // lowered again at the end because it is global.
        GlobalValues.isMiniGame = true;
        game.LoadScene("Gallery");
        game.Frame();
        ListManager& list = *ListManager::instance;
        GameObject* cell = list.ScrollerChild->FindChild(c.cell);
        ASSERT_NE(cell, nullptr);
        list.myScrollRect->SetNormalizedPosition(0.0f);  // the last entries sit at the bottom
        game.Frame(2);
        ASSERT_TRUE(game.TapObject(*cell));
        game.Frame(3);
        EXPECT_EQ(game.GetEngine().GetScenes().Active().buildIndex, c.index);
        const Camera* camera = Camera::Main();
        ASSERT_NE(camera, nullptr);
        bool found = false;
        // Compares type names as text, so one loop serves both controllers without naming their
        // classes in the code.
        for (size_t i = 0; i < camera->Owner().ComponentCount(); ++i)
            found = found || camera->Owner().ComponentAt(i)->TypeName() == c.controller;
        EXPECT_TRUE(found) << c.controller;
        GlobalValues.isMiniGame = false;
    }
}

}  // namespace
}  // namespace tp
