// The gallery screen's controller.
//   [Start]    titles, the wallet's shop panel, the first fill
//   [Lists]    which list, the cells, one cell's face
//   [Taps]     selection and back
//   [Keys]     the back key and this screen's panel

#include "game/core/SavedKeys.h"
#include "game/core/UsageReport.h"
#include "game/core/Buttons.h"
#include "game/core/BackKey.h"
#include "game/menus/ListManager.h"

#include <charconv>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Scenes.h"
#include "engine/store/SavedSettings.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiScroll.h"
#include "game/core/GlobalValues.h"
#include "game/core/MusicManager.h"
#include "game/core/SceneTable.h"
#include "game/core/UiKit.h"
#include "game/economy/Coin.h"
#include "game/menus/ModelsTrackingList.h"

namespace tp {
namespace {


void Show(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.Get()) o->SetActive(shown);
}

// The chosen category, kept inside the tables it indexes.
int SafeCategory() {
    const int c = GlobalValues.currentCategory;
    if (c >= 0 && static_cast<size_t>(c) < GlobalValues.totalModels.size() &&
        static_cast<size_t>(c) < GlobalValues.GalleryScrollIndex.size())
        return c;
    if (Log::FirstTime("ListManager.category"))
        Log::Warn("gallery asked for category ", c, ", which does not exist; showing category 0");
    GlobalValues.currentCategory = 0;
    return 0;
}

// These are child positions inside the cell prefab. FillCell and selection both find the faces and
// badges by them, so a change in the prefab's child order has to be matched here.
constexpr int kFaceIcon = 0;        // categories and mini-games
constexpr int kFaceModel = 1;       // models
constexpr int kIconBadge = 3;       // badge child of face 0
constexpr int kModelPicture = 1;    // picture child of face 1
constexpr int kModelBadge = 4;      // badge child of face 1

}  // namespace

// [Start] -----------------------------------------------------------------------------------

void ListManager::OnCreated() { instance = Ref<ListManager>(this); }

void ListManager::OnStarted() {
    LoadingData();
    ShowTitles();
    if (Coin* coin = Coin::Instance.Get()) coin->ShowCoins();
}

// Shows the one title that fits the current list and hides the other two. It reads GlobalValues
// afresh, so it has to run after the list or category has changed.
void ListManager::ShowTitles() {
    const List list = Showing();
    if (GameObject* bar = lowerBar.Get())
        if (GameObject* miniTitle = bar->Child(2)) miniTitle->SetActive(list == List::MiniGames);
    Show(categoryTilte, list == List::Categories);
    if (UiImage* title = galleryTitle.Get()) {
        const bool models = list == List::Models;
        if (models) {
            const size_t c = static_cast<size_t>(SafeCategory());
            // A category without a picture of its own leaves the sprite as it was.
            if (c < Gallery_Image.size()) title->sprite = Gallery_Image[c];
        }
        title->Owner().SetActive(models);
    }
}

// [Lists] -----------------------------------------------------------------------------------

ListManager::List ListManager::Showing() const {
    // The mini-game flag wins over the category flag, which is why back() clears it on the way to
    // the home scene.
    if (GlobalValues.isMiniGame) return List::MiniGames;
    return GlobalValues.iscategoryScene ? List::Categories : List::Models;
}

int ListManager::CellCount() const {
    const GameObject* grid = ScrollerChild.Get();
    if (!grid) return 0;
    int n = 0;
    for (size_t i = 0; i < grid->ChildCount(); ++i)
        if (!grid->Child(i)->IsDestroying()) ++n;
    return n;
}

// Brings the grid to exactly Cells_Gen live cells, spawning the missing ones or removing the
// surplus, and reuses the rest. It sets up no faces; LoadingData fills them afterwards.
void ListManager::Cell_Generation(int Cells_Gen) {
    GameObject* grid = ScrollerChild.Get();
    if (!grid || !cellPrefab) return;
    int have = CellCount();
    // With 9 live cells and 20 wanted, 11 are spawned. The tap handler is added only here, so a
    // reused cell keeps its single handler however often it is refilled.
    while (have < Cells_Gen) {
        GameObject& cell = Spawn(*cellPrefab, grid);
        if (UiButton* button = cell.GetComponent<UiButton>()) {
            // The handler holds Refs, and looks the screen up again at the tap, instead of keeping
            // raw pointers that could outlive their objects.
            const Ref<GameObject> tapped(cell);
            const Ref<ListManager> self(this);
            button->onClick.Add(button, [self, tapped] {
                if (ListManager* list = self.Get()) {
                    list->current = tapped;
                    list->selection();
                }
            });
        }
        ++have;
    }
    // Cells past the list go now; they leave the layout at once and the world at frame end.
    int position = 0;
    // Going from 20 cells to 4, positions 4 to 19 are removed. Position counts live cells only, so
    // cells still on their way out from an earlier call do not use up a place.
    for (size_t i = 0; i < grid->ChildCount(); ++i) {
        GameObject* cell = grid->Child(i);
        if (cell->IsDestroying()) continue;
        if (position++ >= Cells_Gen) {
            cell->SetActive(false);
            Destroy(*cell);
        }
    }
}

// Redraws the whole grid for the list that Showing() names: count, cells, faces, then scroll.
// Called at the start and after each switch between categories and models.
void ListManager::LoadingData() {
    const List list = Showing();
    float scroll = GlobalValues.CategoryScrollValue;
    switch (list) {
        case List::MiniGames: totalCells = totalMiniGames; break;
        case List::Categories: totalCells = static_cast<int>(GlobalValues.categories.size()); break;
        case List::Models: {
            const int c = SafeCategory();
            totalCells = GlobalValues.totalModels[static_cast<size_t>(c)];
            scroll = GlobalValues.GalleryScrollIndex[static_cast<size_t>(c)];
            break;
        }
    }
    Cell_Generation(totalCells);
    GameObject* grid = ScrollerChild.Get();
    if (!grid) return;
    int position = 0;
    for (size_t i = 0; i < grid->ChildCount() && position < totalCells; ++i) {
        GameObject* cell = grid->Child(i);
        if (cell->IsDestroying()) continue;
        // FillCell takes its list position from subIndex, so this must be set before each call.
        // Cells being removed are skipped and get no number.
        subIndex = position++;
        FillCell(*cell, list);
    }
    if (UiScroll* scrollView = myScrollRect.Get()) {
        // Any movement left from the previous list is stopped first, so that it does not carry the
        // new position away. The position is set last, once the grid has its new cells.
        scrollView->StopMovement();
        scrollView->SetNormalizedPosition(scroll);
    }
}

// Cells are reused across lists, so both faces are switched every time. The cell's name becomes
// its key, which selection() later parses back into a number.
void ListManager::FillCell(GameObject& cell, List list) {
    cell.SetActive(true);
    GameObject* iconFace = cell.Child(kFaceIcon);
    GameObject* modelFace = cell.Child(kFaceModel);
    if (!iconFace || !modelFace) return;
    const int i = subIndex;
    iconFace->SetActive(list != List::Models);
    modelFace->SetActive(list == List::Models);
    if (list == List::Models) {
        const int c = SafeCategory();
        // The model shown at a position can differ from the position itself; without a tracking
        // list the two are the same.
        const int m = ModelsTrackingList::instance ? ModelsTrackingList::instance->ModelAt(c, i) : i;
        cell.SetName(std::to_string(m));
        if (GameObject* picture = modelFace->Child(kModelPicture))
            if (UiImage* image = picture->GetComponent<UiImage>())
                image->sprite = ui::PictureSprite("Images/" + std::to_string(c) + "/" + std::to_string(m));
        // Picture and badge use different numbers. If position 5 of category 2 holds model 8, the
        // picture is Images/2/8 but the badge key is 2-5.
        if (GameObject* badge = modelFace->Child(kModelBadge))
            badge->SetActive(keys::NewModel.Has(std::to_string(c) + "-" + std::to_string(i)));
        return;
    }
    cell.SetName(std::to_string(i));
    const bool miniGames = list == List::MiniGames;
    if (UiImage* background = iconFace->GetComponent<UiImage>()) background->SetEnabled(false);
    if (GameObject* icon = iconFace->Child(0))
        if (UiImage* image = icon->GetComponent<UiImage>())
            image->sprite = ui::PictureSprite((miniGames ? "PuzzleIcons/" : "Category/") + std::to_string(i));
    if (GameObject* badge = iconFace->Child(kIconBadge))
        badge->SetActive((miniGames ? keys::MiniGame : keys::Category).Has(std::to_string(i)));
}

// [Taps] ------------------------------------------------------------------------------------

void ListManager::selection() {
    GameObject* cell = current.Get();
    if (!cell) return;
    int key = 0;
    const std::string& name = cell->Name();
    // The whole name must be one non-negative number: "12" passes, while an empty name, "12a",
    // "-1" or a number too large for int is refused.
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), key);
    if (error != std::errc{} || end != name.data() + name.size() || key < 0) {
        Log::Warn("gallery cell \"", name, "\" carries no list key; tap ignored");
        return;
    }
    const List list = Showing();
    const GameObject* iconFace = cell->Child(kFaceIcon);
    const GameObject* modelFace = cell->Child(kFaceModel);
    const GameObject* iconBadge = iconFace ? iconFace->Child(kIconBadge) : nullptr;
    const GameObject* modelBadge = modelFace ? modelFace->Child(kModelBadge) : nullptr;

    switch (list) {
        case List::MiniGames: {
            // Entry 0 stands for two puzzles and picks one at random. The others map straight to a
            // build index: key 1 loads 6 and key 8 loads 13.
            Scene_Load = key == 0 ? (Engine::Current().GetRandom().Range(0, 2) == 0 ? kWordPuzzleIndex : kCountPuzzleIndex)
                                  : key + 5;
            // The new mark is cleared only once the scene is really loading, so an entry whose
            // scene is absent keeps it.
            if (!LoadGameScene(Scene_Load)) return;
            if (iconBadge && iconBadge->ActiveSelf()) keys::MiniGame.Clear(name);
            return;
        }
        case List::Categories: {
            if (static_cast<size_t>(key) >= GlobalValues.totalModels.size()) return;
            Click();
            GlobalValues.SetIsCategoryScene(false);
            GlobalValues.currentCategory = key;
            // The scroll position has to be saved before LoadingData, which moves the same scroll
            // view to the models' position.
            if (UiScroll* scroll = myScrollRect.Get()) GlobalValues.CategoryScrollValue = scroll->NormalizedPosition();
            ShowTitles();
            // Cleared before LoadingData, because refilling renames the cells, and name may refer
            // to the tapped cell's own string.
            if (iconBadge && iconBadge->ActiveSelf()) keys::Category.Clear(name);
            LoadingData();
            return;
        }
        case List::Models: {
            const int c = SafeCategory();
            // This is the model number from the cell's name, not the place in the list, which is
            // read separately for the badge.
            GlobalValues.currentModel = key;
            Click();
            if (UiScroll* scroll = myScrollRect.Get())
                GlobalValues.GalleryScrollIndex[static_cast<size_t>(c)] = scroll->NormalizedPosition();
            ReportUsage(":ModelOpen:" + GlobalValues.categories[static_cast<size_t>(c)] + ":" + name);
            // Badges of models are keyed by list position, both when shown and when cleared.
            if (modelBadge && modelBadge->ActiveSelf())
                keys::NewModel.Clear(std::to_string(c) + "-" + std::to_string(cell->SiblingIndex()));
            LoadGameScene(c == GlobalValues.GlowCategory ? kGlowIndex : kPoppingIndex);
            return;
        }
    }
}

bool ListManager::LoadGameScene(int buildIndex) {
    Scenes& scenes = Engine::Current().GetScenes();
    // Checked before anything changes on screen, so a refusal leaves neither the loading panel up
    // nor the coins hidden.
    if (!scenes.Exists(buildIndex)) {
        Log::Warn("the game at build index ", buildIndex, " is not in this build; the gallery stays");
        return false;
    }
    Show(loadingPanel, true);
    if (Coin* coin = Coin::Instance.Get()) coin->HideCoins();
    scenes.Load(buildIndex);
    return true;
}

void ListManager::back() {
    Click();
    // From the models the way back leads to the categories, but only if there are at least two to
    // choose from. Otherwise, and from the other two lists, it leads home.
    if (Showing() != List::Models || GlobalValues.categories.size() < 2) {
        GlobalValues.currentCategory = 0;
        GlobalValues.isMiniGame = false;
        Engine::Current().GetScenes().Load(kHomeScene);
        return;
    }
    // The flag changes first because ShowTitles and LoadingData both ask Showing(). LoadingData
    // then restores the category scroll saved when the category was tapped.
    GlobalValues.SetIsCategoryScene(true);
    ShowTitles();
    LoadingData();
}

// [Keys] ------------------------------------------------------------------------------------

void ListManager::OnUpdate() {
    // Supplies both ways to answer the back key: closing the panel in CurrentPnl, with
    // deactivePanel as the closing step, or the same back() that the button uses.
    HandleBackKey(
        CurrentPnl.Get(),
        [this](GameObject& panel) {
            ClosePanel(panel, *this, [this](GameObject& p) { deactivePanel(p); },
                       PanelClosing{.scale = 0.7f, .sound = true});
        },
        [this] { back(); });
}

void ListManager::deactivePanel(GameObject& panel) {
    panel.SetActive(false);
    Show(backgroundPanel, true);
}

}  // namespace tp
