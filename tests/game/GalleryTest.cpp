// The gallery: its three lists, cell reuse, badges, scroll memory, selection and back.
#include <gtest/gtest.h>

#include <set>

#include "engine/audio/AudioSystem.h"
#include "engine/scene/Scenes.h"
#include "engine/store/SavedSettings.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScroll.h"
#include "game/core/GlobalValues.h"
#include "game/economy/Coin.h"
#include "game/menus/ListManager.h"
#include "game/menus/ModelsTrackingList.h"
#include "game/popping/GameController.h"
#include "tests/support/GameHarness.h"

namespace tp {
namespace {

// Each test owns a harness and starts from a loaded home menu, because the first home start
// creates the wallet and marks the mini-games as new, and tests below rely on both. Open then
// switches to the gallery. A category or mini-game cell shows its child 0 and a model cell its
// child 1, so the active child tells which list is on screen.
class GalleryTest : public ::testing::Test {
protected:
    GameHarness game{ThroughHome()};

    void SetUp() override { game.LoadScene("Home"); }

    // Both flags are set before the load, since the gallery picks its list from them. Setting the
    // category scene on each call makes a repeated Open begin at the top list even when the last
    // visit ended in a model list.
    void Open(bool miniGames = false) {
        GlobalValues.isMiniGame = miniGames;
        GlobalValues.SetIsCategoryScene(true);
        game.LoadScene("Gallery");
        game.Frame();
    }
    ListManager& list() { return *ListManager::instance; }
    GameObject& Grid() { return *list().ScrollerChild; }
    // Finds by name, not by place: in a model list the name is the model number. Null when no such
    // cell exists.
    GameObject* Cell(const std::string& name) { return Grid().FindChild(name); }
    std::string Scene() { return game.GetEngine().GetScenes().Active().name; }
    int SceneIndex() { return game.GetEngine().GetScenes().Active().buildIndex; }
    // Brings the cell into view, then taps it as a player would.
    void TapCell(const std::string& name) {
        GameObject* cell = Cell(name);
        ASSERT_NE(cell, nullptr) << name;
        // The sibling index gives the place on screen, which the name does not once a model list
        // is shown in another order.
        const int position = cell->SiblingIndex();
        // Two cells per row, rounded up: 19 cells make 10 rows.
        const int rows = (list().CellCount() + 1) / 2;
        // Scroll position 1 is the top and 0 the bottom, so row r of n needs 1 - r / (n - 1). Cell
        // 3 of 9 is in row 1 of 5, which gives 0.75; cell 18 of 19 gives 1 - 9 / 9 = 0. A single
        // row is left out, as it would divide by zero.
        if (rows > 1) list().myScrollRect->SetNormalizedPosition(1.0f - static_cast<float>(position / 2) / static_cast<float>(rows - 1));
        game.Frame(2);
        ASSERT_TRUE(game.TapObject(*cell)) << name;
    }
    std::string IconOf(const GameObject& cell) {
        return cell.Child(0)->Child(0)->GetComponent<UiImage>()->sprite.name;
    }
    std::string PictureOf(const GameObject& cell) {
        return cell.Child(1)->Child(1)->GetComponent<UiImage>()->sprite.name;
    }
};

// The hint after the first completed side: its rocking star keeps clear of the words and of the
// OK button through its whole swing.
TEST_F(GalleryTest, TheHintsStarNeverTouchesItsMessageOrItsOkButton) {
    GlobalValues.modelCompleted = 1;
    Open();
    GameObject* panel = game.Find("Canvas/TutorialPanel");
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->ActiveSelf());
    const auto box = [&](const char* path) {
        const auto corners = game.Find(path)->GetComponent<UiRect>()->ScreenCorners();
        // Starting both ends at a real corner and widening over all of them gives the upright box
        // around the star even while it is tilted.
        glm::vec2 lo = corners[0], hi = corners[0];
        for (const glm::vec2& c : corners) {
            lo = glm::min(lo, c);
            hi = glm::max(hi, c);
        }
        return std::pair{lo, hi};
    };
    const auto apart = [](std::pair<glm::vec2, glm::vec2> a, std::pair<glm::vec2, glm::vec2> b) {
        // Separation on one axis is enough, and edges that just meet count as apart: heights 0 to
        // 10 and 10 to 20 pass.
        return a.second.y <= b.first.y || b.second.y <= a.first.y || a.second.x <= b.first.x || b.second.x <= a.first.x;
    };
    for (int step = 0; step < 24; ++step) {  // two whole swings of the star
        SCOPED_TRACE(step);
        game.Run(0.1f);
        const auto star = box("Canvas/TutorialPanel/Body/Hand");
        EXPECT_TRUE(apart(star, box("Canvas/TutorialPanel/Body/OkBtn"))) << "the star lies over the OK button";
        EXPECT_TRUE(apart(star, box("Canvas/TutorialPanel/Body/Message"))) << "the star lies over the message";
    }
}

TEST_F(GalleryTest, CategoryListShowsNineIconCellsNamedByPosition) {
    Open();
    ASSERT_EQ(list().CellCount(), 9);
    for (int i = 0; i < 9; ++i) {
        const GameObject& cell = *Grid().Child(static_cast<size_t>(i));
        EXPECT_EQ(cell.Name(), std::to_string(i));
        EXPECT_TRUE(cell.Child(0)->ActiveSelf());
        EXPECT_FALSE(cell.Child(1)->ActiveSelf());
        EXPECT_EQ(IconOf(cell), "Category/" + std::to_string(i));
        EXPECT_FALSE(cell.Child(0)->Child(3)->ActiveSelf()) << "no badge without its key";
    }
    EXPECT_TRUE(list().categoryTilte->ActiveSelf());
    EXPECT_FALSE(list().galleryTitle->Owner().ActiveSelf());
}

TEST_F(GalleryTest, MiniGameListShowsItsIconsTitleAndTheBadgesOfANewVersion) {
    Open(true);
    ASSERT_EQ(list().CellCount(), 9);
    for (int i = 0; i < 9; ++i) {
        const GameObject& cell = *Grid().Child(static_cast<size_t>(i));
        EXPECT_EQ(IconOf(cell), "PuzzleIcons/" + std::to_string(i));
        // The home start in SetUp found no saved version in the fresh store and so wrote a badge
        // key for each of the nine mini-games.
        EXPECT_TRUE(cell.Child(0)->Child(3)->ActiveSelf()) << "first start: every mini-game is new";
    }
    EXPECT_TRUE(list().lowerBar->Child(2)->ActiveSelf());
    EXPECT_FALSE(list().categoryTilte->ActiveSelf());
}

TEST_F(GalleryTest, TappingACategoryOpensItsModelsInPlace) {
    ModelsTrackingList* tracking = nullptr;
    Open();
    tracking = ModelsTrackingList::instance.Get();
    ASSERT_NE(tracking, nullptr);
    // Replaced after Open but before the tap, since the model list is read when the category is
    // chosen. Descending numbers make name and place differ: place 0 must show model 11.
    tracking->TotalCategories[3].TotalModels = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};  // shown in reverse
    game.Audio().ClearPlayed();
    TapCell("3");
    EXPECT_EQ(game.PlayedCount("Sounds/clickSoundAudioClip"), 1);
    EXPECT_FALSE(GlobalValues.isCategoryScene());
    EXPECT_EQ(GlobalValues.currentCategory, 3);
    ASSERT_EQ(list().CellCount(), 12);
    for (int p = 0; p < 12; ++p) {
        const GameObject& cell = *Grid().Child(static_cast<size_t>(p));
        EXPECT_EQ(cell.Name(), std::to_string(11 - p)) << "named by model number";
        EXPECT_FALSE(cell.Child(0)->ActiveSelf());
        EXPECT_TRUE(cell.Child(1)->ActiveSelf());
        EXPECT_EQ(PictureOf(cell), "Images/3/" + std::to_string(11 - p));
    }
    EXPECT_FALSE(list().categoryTilte->ActiveSelf());
    EXPECT_TRUE(list().galleryTitle->Owner().ActiveSelf());
    EXPECT_EQ(list().galleryTitle->sprite.name, "CategoryTitle/3");
}

TEST_F(GalleryTest, ShorterListsRemoveCellsAndLongerOnesCreateWorkingCells) {
    Open();
    TapCell("1");  // 19 models
    ASSERT_EQ(list().CellCount(), 19);
    game.PressKey(Key::Escape);  // back to the categories
    EXPECT_TRUE(GlobalValues.isCategoryScene());
    EXPECT_EQ(list().CellCount(), 9);
    // CellCount is asked of the list, ChildCount of the grid itself, so objects left behind by the
    // shrinking list would show up here.
    EXPECT_EQ(Grid().ChildCount(), 9u) << "the extra cells are gone after the frame";
    TapCell("4");  // 14 models: five new cells
    ASSERT_EQ(list().CellCount(), 14);
    // Places 9 to 13 were created for this list; a tap that loads the toy proves that a created
    // cell reacts like the first nine.
    TapCell("13");  // one of the new ones
    game.Frame();
    EXPECT_EQ(SceneIndex(), 2);
    EXPECT_EQ(GlobalValues.currentModel, 13);
}

TEST_F(GalleryTest, ReturningFromAToyShowsTheSameModelsAtTheSamePlace) {
    Open();
    TapCell("1");
    // Bottom of the list, where the last of the 19 models is. The tap below bypasses TapCell
    // because that helper would set the scroll position itself.
    list().myScrollRect->SetNormalizedPosition(0.0f);
    game.Frame(2);
    ASSERT_TRUE(game.TapObject(*Cell("18")));
    game.Frame(2);
    ASSERT_EQ(SceneIndex(), 2);
    EXPECT_EQ(GlobalValues.currentCategory, 1);
    EXPECT_EQ(GlobalValues.currentModel, 18);
    EXPECT_NEAR(GlobalValues.GalleryScrollIndex[1], 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(GlobalValues.GalleryScrollIndex[2], 1.0f) << "each category keeps its own place";

    GameObject* camera = game.Find("Main Camera");
    ASSERT_NE(camera, nullptr);
    camera->GetComponent<GameController>()->Back();
    game.Frame(3);
    ASSERT_EQ(Scene(), "Gallery");
    EXPECT_EQ(list().CellCount(), 19);
    EXPECT_EQ(Grid().Child(0)->Name(), "0");
    EXPECT_TRUE(Grid().Child(0)->Child(1)->ActiveSelf()) << "the model list, not the categories";
    EXPECT_NEAR(list().myScrollRect->NormalizedPosition(), 0.0f, 1e-3f);
}

TEST_F(GalleryTest, BackGoesFromModelsToCategoriesAndFromCategoriesHome) {
    Open();
    TapCell("2");
    game.Audio().ClearPlayed();
    ASSERT_TRUE(game.TapObject(*game.Find("Canvas/BackBtn")));
    EXPECT_EQ(game.PlayedCount("Sounds/clickSoundAudioClip"), 1);
    EXPECT_EQ(Scene(), "Gallery");
    EXPECT_TRUE(list().categoryTilte->ActiveSelf());
    EXPECT_EQ(Grid().Child(0)->Child(0)->ActiveSelf(), true);
    game.PressKey(Key::Escape);
    game.Frame();
    EXPECT_EQ(Scene(), "Home");
    EXPECT_EQ(GlobalValues.currentCategory, 0);
    EXPECT_FALSE(GlobalValues.isMiniGame);
}

TEST_F(GalleryTest, ASingleCategoryGoesStraightToItsModelsAndBackHome) {
    GlobalValues.categories = {"Santa"};
    game.LoadScene("Home");
    game.Run(0.5f);
    ASSERT_TRUE(game.TapObject(*game.Find("Canvas/HomePanel/PlayBtn")));
    game.Frame(2);
    ASSERT_EQ(Scene(), "Gallery");
    EXPECT_EQ(list().CellCount(), 8) << "the models of category 0";
    EXPECT_TRUE(Grid().Child(0)->Child(1)->ActiveSelf());
    game.PressKey(Key::Escape);
    game.Frame();
    EXPECT_EQ(Scene(), "Home");
}

TEST_F(GalleryTest, MiniGameEntryZeroDrawsTheWordOrTheCountPuzzle) {
    std::set<int> drawn;
    // Entry 0 picks one of two scenes at random. With even odds, 20 draws all alike happen about
    // once in 524288 runs. Each draw leaves the gallery, hence the new Open every time.
    for (int i = 0; i < 20; ++i) {
        Open(true);
        TapCell("0");
        game.Frame();
        drawn.insert(SceneIndex());
    }
    EXPECT_EQ(drawn, (std::set<int>{4, 5}));
    Open(true);
    TapCell("3");
    game.Frame();
    // 3 + 5 = 8: entries above 0 load the build index five above their own number.
    EXPECT_EQ(SceneIndex(), 8);
    EXPECT_EQ(Scene(), "MatchPuzzle");
}

TEST_F(GalleryTest, AGameThatIsNotBuiltYetLogsAndTheGalleryStays) {
    struct Case {
        bool miniGames;
        const char* category;  // tapped first when a model list is wanted
        const char* cell;
        int index;
    };
    // The first mini-game entry (i loads build index i + 5) whose scene this build lacks.
    std::string missingCell;
    // Stays -1 when the scenes of entries 1 to 8 all exist, and the loop below then skips the
    // case. The search leaves out entry 0 because that one draws its scene, and it ends at the
    // first gap.
    int missingIndex = -1;
    for (int entry = 1; entry <= 8 && missingIndex < 0; ++entry)
        if (!game.GetEngine().GetScenes().Exists(entry + 5)) {
            missingCell = std::to_string(entry);
            missingIndex = entry + 5;
        }
    // The case holds a bare pointer into missingCell, which must therefore outlive it and stay
    // unchanged.
    const Case missingGame{true, nullptr, missingCell.c_str(), missingIndex};
    for (const Case c : {missingGame}) {
        if (c.index < 0) continue;  // every mini-game is built
        SCOPED_TRACE(c.index);
        Open(c.miniGames);
        if (c.category) TapCell(c.category);
        // Counted as a difference, so messages logged earlier do not matter.
        const int before = game.Log().Count("is not in this build");
        TapCell(c.cell);
        game.Frame();
        EXPECT_EQ(Scene(), "Gallery");
        EXPECT_EQ(game.Log().Count("is not in this build"), before + 1);
        EXPECT_FALSE(list().loadingPanel->ActiveSelf());
        if (c.miniGames) {
            EXPECT_TRUE(game.Store().HasKey(std::string("MiniGame-") + c.cell)) << "a game not played keeps its badge";
        }
    }
}

TEST_F(GalleryTest, ABadgeShowsWhileItsKeyExistsAndGoesWhenChosen) {
    game.Store().SetInt("Category-2", 0);  // existence alone counts
    // Both keys are written before Open, so they are there when the cells are filled. The model
    // key carries the category first, then the model: category 2, model 1.
    game.Store().SetInt("NewModel-2-1", 1);
    Open();
    EXPECT_TRUE(Cell("2")->Child(0)->Child(3)->ActiveSelf());
    EXPECT_FALSE(Cell("1")->Child(0)->Child(3)->ActiveSelf());
    TapCell("2");
    // Choosing removes the category's own key and leaves the model's, which is then seen as the
    // badge on the second cell.
    EXPECT_FALSE(game.Store().HasKey("Category-2"));
    EXPECT_TRUE(Grid().Child(1)->Child(1)->Child(4)->ActiveSelf());
    EXPECT_FALSE(Grid().Child(0)->Child(1)->Child(4)->ActiveSelf());
    TapCell("1");
    EXPECT_FALSE(game.Store().HasKey("NewModel-2-1"));
    game.Frame();
    EXPECT_EQ(SceneIndex(), 2);
}

TEST_F(GalleryTest, ChoosingAModelShowsTheLoadingPanelHidesTheCoinsAndReports) {
    Open();
    TapCell("0");
    // The choice itself, without the frame's end, to look at the screen before the load.
    list().current = Ref<GameObject>(*Cell("5"));
    // Acts on current, so that has to be set first. The scene load waits for the frame below,
    // which is why the panel and the coins can still be examined.
    list().selection();
    EXPECT_TRUE(list().loadingPanel->ActiveSelf());
    EXPECT_FLOAT_EQ(Coin::Instance->group->alpha, 0.0f);
    ASSERT_FALSE(game.Platform().analytics.events.empty());
    EXPECT_EQ(game.Platform().analytics.events.back().name, "Tinsel Pop:1.0.0:ModelOpen:Santa:5");
    game.Frame();
    EXPECT_EQ(SceneIndex(), 2);
    EXPECT_EQ(GlobalValues.currentModel, 5);
}

}  // namespace
}  // namespace tp
