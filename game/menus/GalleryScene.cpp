/*
 * Builds the gallery as one canvas under a ListManager and hands that manager a reference to each
 * part it has to drive: titles, scroll view, grid content, cell template, lower bar and panels.
 * The cells themselves aren't made here; the manager receives a two-faced template and an empty,
 * self-sizing grid. Buttons reach the manager through Refs that are looked up again at each press.
 * The build order matters, because later children lie over earlier ones and some children are
 * found by their position.
 */
#include "game/menus/GalleryScene.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiGrid.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScroll.h"
#include "engine/ui/UiText.h"
#include "game/core/GlobalValues.h"
#include "game/core/Panels.h"
#include "game/core/UiKit.h"
#include "game/menus/ListManager.h"
#include "game/menus/ModelsTrackingList.h"
#include "game/popping/Decorations.h"

namespace tp {
namespace {

// Used by both the template and the grid, so a cell fills its slot exactly. Two columns with their
// gap take 460 + 40 + 460 = 960 units of the 1080 wide layout.
constexpr glm::vec2 kCellSize{460.0f, 460.0f};

// Returns its argument so that a node can be created, hidden and passed on in one expression.
GameObject& Hidden(GameObject& object) {
    object.SetActive(false);
    return object;
}

// A picture that takes no taps: they go on to the button it decorates instead of stopping at the
// artwork.
UiImage& Picture(GameObject& object, const Sprite& sprite, glm::vec4 color = ui::kWhite) {
    UiImage& image = ui::Image(object, sprite, color);
    image.hitTarget = false;
    return image;
}

}  // namespace

// Both faces are present in every cell, and face 0 is the one left active. Keep the order of the
// children when adding one: the two faces order their parts differently, for example Badge is
// child 3 of face 0 but child 4 of face 1.
std::unique_ptr<GameObject> MakeGalleryCellTemplate() {
    auto cell = GameObject::MakeTemplate("Cell");
    ui::Rect(*cell).size = kCellSize;
    ui::Image(*cell, Sprite{}, glm::vec4(0.0f));  // takes the taps over the whole cell
    cell->AddComponent<UiButton>();

    // Face 0: a category or mini-game card
    GameObject& iconFace = ui::Stretched(*cell, "Face0");
    Picture(iconFace, ui::KitSprite("Slot"), ui::kCream);
    Picture(ui::Node(iconFace, "Icon", {0.5f, 0.5f}, {0, 0}, {440, 440}), Sprite{});
    // SecondFace and Marker carry no image yet; they are empty, hidden holders that cover the
    // face.
    Hidden(ui::Stretched(iconFace, "SecondFace"));
    Hidden(ui::Stretched(iconFace, "Marker"));
    Picture(Hidden(ui::Node(iconFace, "Badge", {1.0f, 1.0f}, {-70, -40}, {160, 96})), ui::KitSprite("BadgeNew"));

    // Face 1: a model picture on a cream card
    GameObject& modelFace = ui::Stretched(*cell, "Face1");
    Picture(ui::Node(modelFace, "Card", {0.5f, 0.5f}, {0, 0}, {440, 440}), ui::KitSprite("Slot"), ui::kCream);
    Picture(ui::Node(modelFace, "Picture", {0.5f, 0.5f}, {0, 0}, {380, 380}), Sprite{});
    Hidden(ui::Stretched(modelFace, "Marker"));
    Hidden(ui::Stretched(modelFace, "SecondFace"));
    Picture(Hidden(ui::Node(modelFace, "Badge", {1.0f, 1.0f}, {-70, -40}, {160, 96})), ui::KitSprite("BadgeNew"));
    Hidden(ui::Stretched(modelFace, "Overlay"));
    modelFace.SetActive(false);
    return cell;
}

// Expects GlobalValues.categories and totalModels to be filled already, since the title pictures
// and the model table are sized from them while building.
void BuildGalleryScene() {
    World& world = Engine::Current().GetWorld();
    GameObject& cameraObject = world.CreateRoot("Main Camera");
    cameraObject.SetTag(kMainCameraTag);
    cameraObject.AddComponent<Camera>().clearColor = {0.47f, 0.09f, 0.11f, 1.0f};

    GameObject& canvas = ui::Canvas("Canvas");
    ListManager& list = canvas.AddComponent<ListManager>();

    // Backdrop
    GameObject& background = ui::Stretched(canvas, "Background");
    Picture(background, Sprite{}, {0.55f, 0.1f, 0.12f, 1.0f});
    list.backgroundPanel = Ref<GameObject>(background);

    // Titles: the category list's ribbon, or the chosen category's own title picture
    GameObject& categoryTitle = ui::Node(canvas, "CategoryTitle", {0.5f, 1.0f}, {0, -272}, {760, 150});
    Picture(categoryTitle, ui::KitSprite("Ribbon"), ui::kGreen);
    ui::Text(ui::Node(categoryTitle, "Text", {0.5f, 0.5f}, {0, 6}, {600, 100}), "Categories", 72, ui::kWhite, 5.0f);
    list.categoryTilte = Ref<GameObject>(categoryTitle);
    GameObject& galleryTitle = Hidden(ui::Node(canvas, "GalleryTitle", {0.5f, 1.0f}, {0, -268}, {620, 155}));
    list.galleryTitle = Ref<UiImage>(Picture(galleryTitle, Sprite{}));
    // Entry c is the title of category c, so this list must run in the same order as
    // GlobalValues.categories.
    for (size_t c = 0; c < GlobalValues.categories.size(); ++c)
        list.Gallery_Image.push_back(ui::PictureSprite("CategoryTitle/" + std::to_string(c)));

    // The scrolling grid between the titles and the lower bar
    GameObject& scrollView = ui::Stretched(canvas, "Scroll");
    UiRect& viewRect = ui::Rect(scrollView);
    // On a stretched rect the size is relative to the parent: 20 units are cut off at each side
    // and 330 at top and bottom. The offset then moves it down by 100, which leaves 430 free above
    // for the titles and 230 below, 10 more than the 220 high strip.
    viewRect.size = {-40, -660};
    viewRect.offset = {0, -100};
    viewRect.clipChildren = true;
    ui::Image(scrollView, Sprite{}, glm::vec4(0.0f));  // drags in the gaps between cells scroll too
    UiScroll& scroll = scrollView.AddComponent<UiScroll>();
    GameObject& content = scrollView.AddChild("Content");
    UiRect& contentRect = ui::Rect(content);
    // Anchored along the top edge with its pivot there, so the content grows downwards as the grid
    // fits its height to the cells, and the first row stays at the top.
    contentRect.SetAnchors({0, 1}, {1, 1});
    contentRect.pivot = {0.5f, 1.0f};
    contentRect.size = {0, 0};
    UiGrid& grid = content.AddComponent<UiGrid>();
    grid.cellSize = kCellSize;
    grid.spacing = {40, 40};
    grid.columns = 2;
    grid.padding = {0, 0, 20, 40};
    grid.alignX = UiAlignX::Center;
    grid.fitHeight = true;
    scroll.content = Ref<UiRect>(contentRect);
    list.myScrollRect = Ref<UiScroll>(scroll);
    list.ScrollerChild = Ref<GameObject>(content);
    list.cellPrefab = MakeGalleryCellTemplate();

    // Lower bar: a green strip with its line, and the mini-game list's title ribbon (child 2)
    GameObject& lowerBar = ui::Stretched(canvas, "LowerBar");
    GameObject& strip = ui::Node(lowerBar, "Strip", {0.5f, 0.0f}, {0, 0}, {1080, 220});
    Picture(strip, Sprite{}, ui::kGreen);
    ui::Text(ui::Node(lowerBar, "Tagline", {0.5f, 0.0f}, {0, 60}, {900, 100}), "Tap a toy and pop away!", 56,
             ui::kWhite, 4.0f);
    GameObject& miniTitle = Hidden(ui::Node(lowerBar, "MiniGameTitle", {0.5f, 1.0f}, {0, -272}, {760, 150}));
    Picture(miniTitle, ui::KitSprite("Ribbon"), ui::kGold);
    ui::Text(ui::Node(miniTitle, "Text", {0.5f, 0.5f}, {0, 6}, {600, 100}), "Mini Games", 72, ui::kWhite, 5.0f);
    list.lowerBar = Ref<GameObject>(lowerBar);

    // Back button
    GameObject& back = ui::Node(canvas, "BackBtn", {0.0f, 1.0f}, {110, -110}, {150, 150});
    const Ref<ListManager> manager(list);
    ui::Button(back, "CircleRed", ui::kWhite, "", 0, [manager] {
        if (ListManager* l = manager.Get()) l->back();
    });
    Picture(ui::Node(back, "Icon", {0.5f, 0.5f}, {-4, 4}, {96, 96}), ui::KitSprite("ArrowLeft"));

    // Tutorial panel: shown once, after the first completed side
    GameObject& tutorial = Hidden(ui::Stretched(canvas, "TutorialPanel"));
    // The dark sheet is a plain image, not a Picture, so it also catches taps meant for the
    // gallery beneath.
    ui::Image(tutorial, Sprite{}, {0, 0, 0, 0.55f});
    // Title, words, the rocking star and OK from top to bottom, each in a band of its own: the
    // star swings 20 degrees either way and must stay clear of the words and the button.
    GameObject& tutorialBody = ui::Node(tutorial, "Body", {0.5f, 0.5f}, {0, 0}, {900, 860});
    ui::Image(tutorialBody, ui::KitSprite("Panel"), ui::kCream);
    ui::Text(ui::Node(tutorialBody, "Title", {0.5f, 1.0f}, {0, -90}, {780, 110}), "Well popped!", 76, ui::kRed, 0.0f);
    ui::Text(ui::Node(tutorialBody, "Message", {0.5f, 0.5f}, {0, 100}, {760, 200}),
             "Pick another toy here, or try the mini-games from the home menu.", 48, ui::kInk, 0.0f);
    Picture(ui::Node(tutorialBody, "Hand", {0.5f, 0.5f}, {0, -95}, {120, 120}), ui::KitSprite("Star"));
    GameObject& ok = ui::Node(tutorialBody, "OkBtn", {0.5f, 0.0f}, {0, 50}, {420, 150});
    const Ref<GameObject> tutorialRef(tutorial);
    ui::Button(ok, "ButtonGreen", ui::kWhite, "OK", 64, [manager, tutorialRef] {
        ListManager* l = manager.Get();
        GameObject* panel = tutorialRef.Get();
        // A press does nothing if the manager or the panel has gone, or if the panel isn't open,
        // so the closing can't be started on a closed panel.
        if (!l || !panel || !IsPanelOpen(panel)) return;
        // The manager is looked up afresh in this callback, because it may no longer exist by the
        // time the callback runs.
        ClosePanel(*panel, *l, [manager](GameObject& p) {
            p.SetActive(false);
            if (ListManager* owner = manager.Get())
                if (GameObject* bg = owner->backgroundPanel.Get()) bg->SetActive(true);
        }, PanelClosing{.scale = 0.7f, .sound = true});
    });
    canvas.AddComponent<Tutorial>().TutorialPnl = Ref<GameObject>(tutorial);
    list.CurrentPnl = Ref<GameObject>(tutorial);

    // Loading panel, over everything while a game scene loads
    GameObject& loading = Hidden(ui::Stretched(canvas, "LoadingPanel"));
    ui::Image(loading, Sprite{}, {0.2f, 0.04f, 0.05f, 0.92f});
    ui::Text(ui::Node(loading, "Text", {0.5f, 0.5f}, {0, 0}, {900, 140}), "Loading...", 84, ui::kWhite, 5.0f);
    list.loadingPanel = Ref<GameObject>(loading);

    // The table of list positions to model numbers: every category in catalogue order
    ModelsTrackingList& tracking = canvas.AddChild("ModelsTrackingList").AddComponent<ModelsTrackingList>();
    // A category with 3 models gets the list 0, 1, 2. One with no models still gets an empty
    // entry, which keeps the position of every later category equal to its number.
    for (const int count : GlobalValues.totalModels) {
        ModelsTrack track;
        for (int m = 0; m < count; ++m) track.TotalModels.push_back(m);
        tracking.TotalCategories.push_back(std::move(track));
    }
}

}  // namespace tp
