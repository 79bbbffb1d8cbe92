/*
 * Builds the mission list, shows each mission's progress and handles the claim of a finished one.
 * BuildMissionList sets up the grid and the item template, and the panel's first enabling spawns
 * one item per mission in the store's order. From then on an item's place among its siblings
 * serves as the mission's index in the store, so both must keep the same order. A claim goes to
 * the store first, then the item leaves the list and a new mission may take the last place.
 */
#include "game/economy/MissionPanel.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiGrid.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/core/MusicManager.h"
#include "game/core/UiKit.h"
#include "game/economy/Challenge.h"

namespace tp {
namespace {

constexpr glm::vec2 kItemSize{900, 200};
constexpr glm::vec4 kInert{0.55f, 0.5f, 0.47f, 1.0f};  // a claim that is not ready yet reads as greyed

// Finds the parts by position, so the order must match MakeMissionItemTemplate: name, progress
// (fill, count), claim (reward text, ready mark, coin). Inserting a child in the template shifts
// these numbers.
void ShowMission(GameObject& item, const Mission& m) {
    if (UiText* name = item.Child(0)->GetComponent<UiText>()) name->text = m.missionName;
    GameObject& progress = *item.Child(1);
    if (UiImage* fill = progress.Child(0)->GetComponent<UiImage>()) fill->fillAmount = m.Fraction();
    if (UiText* count = progress.Child(1)->GetComponent<UiText>())
        count->text = std::to_string(m.currentCount) + "/" + std::to_string(m.MaxCount);
    GameObject& claim = *item.Child(2);
    if (UiText* reward = claim.Child(0)->GetComponent<UiText>()) reward->text = std::to_string(m.reward);
    // 4 of 5 gives 0.8 and stays locked; 5 of 5 gives 1 and opens the claim.
    const bool ready = m.Fraction() >= 1.0f;
    if (UiButton* button = claim.GetComponent<UiButton>()) button->interactable = ready;
    claim.Child(1)->SetActive(ready);
    const glm::vec4 tint = ready ? ui::kWhite : kInert;
    if (UiImage* coin = claim.Child(2)->GetComponent<UiImage>()) coin->color = tint;
    if (UiText* reward = claim.Child(0)->GetComponent<UiText>()) reward->color = tint;
}

}  // namespace

std::unique_ptr<GameObject> MakeMissionItemTemplate() {
    auto item = GameObject::MakeTemplate("Item");
    ui::Rect(*item).Place({0.5f, 1.0f}, {0, 0}, kItemSize);
    ui::Image(*item, ui::KitSprite("Panel"), ui::kCream);

    ui::Text(ui::Node(*item, "Name", {0.0f, 1.0f}, {40, -30}, {580, 70}), "", 46, ui::kInk, 0.0f, UiAlignX::Left);

    GameObject& progress = ui::Node(*item, "Progress", {0.0f, 0.0f}, {40, 40}, {580, 64});
    ui::Image(progress, ui::KitSprite("ProgressFrame"));
    UiImage& fill = ui::Image(ui::Stretched(progress, "Fill"), ui::KitSprite("ProgressFill"), ui::kGreen);
    fill.type = UiImageType::Filled;
    fill.fillMethod = UiFillMethod::Horizontal;
    fill.fillOrigin = UiFillOrigin::Left;
    fill.fillAmount = 0.0f;
    ui::Text(ui::Stretched(progress, "Count"), "0/1", 40, ui::kWhite, 4.0f);

    GameObject& claim = ui::Node(*item, "ClaimBtn", {1.0f, 0.5f}, {-40, 0}, {220, 140});
    ui::Image(claim, ui::KitSprite("ButtonGreen"), ui::kWhite);
    // Starts locked; ShowMission opens it for a finished mission.
    claim.AddComponent<UiButton>().interactable = false;
    ui::Text(ui::Node(claim, "Text", {0.5f, 0.5f}, {-30, 0}, {120, 90}), "0", 52, kInert, 4.0f);
    GameObject& ready = ui::Node(claim, "Ready", {1.0f, 1.0f}, {-10, -10}, {64, 64});
    ui::Image(ready, ui::KitSprite("Check")).hitTarget = false;
    ready.SetActive(false);
    ui::Image(ui::Node(claim, "Coin", {0.5f, 0.5f}, {55, 0}, {70, 70}), ui::KitSprite("Coin"), kInert).hitTarget =
        false;
    return item;
}

GameObject& BuildMissionList(GameObject& parent) {
    EnsureChallenge();
    // The list is wired before its first show builds it.
    World& world = Engine::Current().GetWorld();
    // Holds back the panel's first enabling until listItems and Item are set, since Build gives up
    // without them.
    world.BeginBuild();
    GameObject& list = ui::Stretched(parent, "MissionList");
    GameObject& items = ui::Stretched(list, "Items");
    UiGrid& grid = items.AddComponent<UiGrid>();
    grid.cellSize = kItemSize;
    grid.spacing = {0, 30};
    grid.columns = 1;
    grid.alignX = UiAlignX::Center;
    grid.padding = {0, 0, 20, 0};
    MissionPanel& panel = list.AddComponent<MissionPanel>();
    panel.listItems = Ref<GameObject>(items);
    panel.Item = MakeMissionItemTemplate();
    world.EndBuild();
    return list;
}

void MissionPanel::OnEnabled() {
    // Later enablings keep the items already there.
    if (!built_) Build();
}

void MissionPanel::Build() {
    built_ = true;
    const Challenge* store = Challenge::Instance.Get();
    if (!store || !listItems.Get() || !Item) return;
    for (const Mission* m : store->mission) AddItem(*m);
}

GameObject& MissionPanel::AddItem(const Mission& m) {
    GameObject& item = Spawn(*Item, listItems.Get());
    ShowMission(item, m);
    Ref<MissionPanel> self(this);
    // The handler holds references, not pointers, so a press does nothing once the panel or the
    // item is gone.
    Ref<GameObject> itemRef(item);
    if (UiButton* button = item.Child(2)->GetComponent<UiButton>())
        button->onClick.Add(button, [self, itemRef] {
            MissionPanel* panel = self.Get();
            GameObject* pressed = itemRef.Get();
            if (panel && pressed) panel->ClaimReward(*pressed);
        });
    return item;
}

void MissionPanel::ClaimReward(GameObject& item) {
    GameObject* items = listItems.Get();
    Challenge* store = Challenge::Instance.Get();
    // A claimed item has lost its parent, so a second press before it is destroyed stops here and
    // cannot claim another mission.
    if (!items || !store || item.Parent() != items) return;
    if (MusicManager* music = MusicManager::controller.Get()) music->click();
    // Read while the item is still in the list; once its parent is gone, its place is lost.
    const int index = item.SiblingIndex();
    store->ClaimReward(index);
    // Out of the list now, so the later items move up before the destroy is swept.
    item.SetActive(false);
    item.SetParent(nullptr, false);
    Destroy(item);
    // Counted after the item has left. With three missions, two items remain: if the store is back
    // at three, its last mission gets a new item at the end; if it holds two, nothing is added.
    if (items->ChildCount() < store->mission.size()) AddItem(*store->mission.back());
}

}  // namespace tp
