// Quick play's scene, a block per thing the player sees:
//   [Stage]     camera with the controller, backdrop, effects, drag field, praise, back, settings
//   [Clock]     the seconds left in a red pill under the top bar, the "+N" bonus beside it
//   [Progress]  toys finished and bubbles popped so far, under the toy
//   [Result]    "Time's Up!": toys, bubbles and speed, restart and back
#include "game/popping/QuickPlayScene.h"

#include "engine/scene/Scenes.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/core/GameTypes.h"
#include "game/core/SceneTable.h"
#include "game/core/UiKit.h"
#include "game/popping/Pop.h"
#include "game/popping/QuickPlay.h"
#include "game/popping/QuickPop.h"
#include "game/popping/ToyStage.h"

namespace tp {
namespace {

constexpr glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.6f};

// A cream chip under the toy: what it counts on the left, the number on the right.
UiText& Chip(GameObject& parent, const std::string& name, float x, const std::string& label) {
    // Both chips share this layout; the caller keeps the returned number, while the label stays
    // fixed. At 440 wide and centred 240 either side of the middle, the pair covers -460 to -20
    // and 20 to 460, which fits the 960 wide row with a gap of 40.
    GameObject& chip = ui::Node(parent, name, {0.5f, 0.5f}, {x, 0}, {440, 140});
    ui::Picture(chip, ui::KitSprite("Panel"), {1.0f, 0.973f, 0.882f, 0.94f});
    ui::Text(ui::Node(chip, "Label", {0.0f, 0.5f}, {44, 0}, {240, 90}), label, 48, ui::kInk, 0.0f, UiAlignX::Left);
    return ui::Text(ui::Node(chip, "Value", {1.0f, 0.5f}, {-44, 0}, {150, 110}), "0", 72, ui::kRed, 0.0f,
                    UiAlignX::Right);
}

// A line of the result panel: an icon, what it counts, and the figure.
UiText& ResultRow(GameObject& body, const std::string& name, float y, const Sprite& icon, const std::string& label) {
    // Rows are 160 high and the caller steps them by 180 (-435, -615, -795), leaving 20 between
    // neighbours. A taller row needs a larger step there.
    GameObject& row = ui::Node(body, name, {0.5f, 1.0f}, {0, y}, {760, 160});
    ui::Picture(row, ui::KitSprite("Slot"), {1.0f, 0.93f, 0.8f, 1.0f});
    ui::Picture(ui::Node(row, "Icon", {0.0f, 0.5f}, {36, 0}, {120, 120}), icon);
    ui::Text(ui::Node(row, "Label", {0.0f, 0.5f}, {186, 0}, {330, 100}), label, 56, ui::kInk, 0.0f, UiAlignX::Left);
    return ui::Text(ui::Node(row, "Value", {1.0f, 0.5f}, {-50, 0}, {220, 120}), "0", 84, ui::kRed, 0.0f,
                    UiAlignX::Right);
}

}  // namespace

// The controller goes onto the stage's camera first, and the blocks after it hand it their texts
// and panel as they are built. These references are wired by hand, so dropping a block leaves its
// fields in QuickPlay empty.
void BuildQuickPlayScene() {
    // [Stage] ------------------------------------------------------------------------------------
    StageLook look;
    look.clear = {0.2f, 0.07f, 0.27f, 1.0f};
    look.backdrop.material = "Projection/stars";
    look.backdrop.colors[0] = {0.24f, 0.09f, 0.33f, 1.0f};
    look.backdrop.colors[1] = {1.0f, 0.84f, 0.3f, 1.0f};
    look.backdrop.colors[2] = {0.95f, 0.9f, 1.0f, 1.0f};
    look.backdrop.scale = 0.1f;
    // The stage has to come first: AddToyGame uses its camera, back button, drag field and both
    // bursts straight away.
    const Stage stage = BuildToyStage(look);
    QuickPlay& controller = AddToyGame<QuickPlay>(stage);
    // The button callbacks hold this reference and resolve it at press time, so a press after the
    // controller is gone does nothing.
    const Ref<QuickPlay> game(controller);
    GameObject& canvas = *stage.canvas;

    // [Clock] ------------------------------------------------------------------------------------
    GameObject& clock = ui::Node(canvas, "Clock", {0.5f, 1.0f}, {0, -330}, {480, 176});
    ui::Picture(clock, ui::KitSprite("ButtonRed"));
    ui::Picture(ui::Node(clock, "Stopwatch", {0.0f, 0.5f}, {34, 8}, {132, 132}), ui::PictureSprite("QuickPlay/Stopwatch"));
    // "30.0" is a starting text; the controller gets the reference so that it can write the
    // running time over it.
    controller.TimeCountText =
        Ref<UiText>(ui::Text(ui::Node(clock, "Time", {0.5f, 0.5f}, {70, 10}, {300, 130}), "30.0", 104, ui::kWhite, 5.0f));
    GameObject& bonus = ui::Node(canvas, "AddSec", {0.5f, 1.0f}, {345, -320}, {210, 140});
    controller.addSecText = Ref<UiText>(ui::Text(bonus, "+10", 100, ui::kGold, 7.0f));
    // The bonus stays active but has no size, so it is unseen until its scale is raised.
    bonus.GetTransform().SetLocalScale(0.0f);

    // [Progress] ---------------------------------------------------------------------------------
    GameObject& progress = ui::Node(canvas, "Progress", {0.5f, 0.0f}, {0, 150}, {960, 150});
    controller.toysText = Ref<UiText>(Chip(progress, "Toys", -240, "Toys"));
    controller.bubblesText = Ref<UiText>(Chip(progress, "Bubbles", 240, "Bubbles"));

    // [Result] -----------------------------------------------------------------------------------
    GameObject& result = ui::Stretched(canvas, "GameOverPnl");
    ui::Image(result, Sprite{}, kDim);  // dims and blocks the toy behind
    // A press on the dimmed area goes to closeGameOverPanel, apart from the Restart and Back calls
    // bound to the panel's own buttons.
    result.AddComponent<UiButton>().onClick.Add(&result, [game] {
        if (QuickPlay* q = game.Get()) q->closeGameOverPanel();
    });
    GameObject& body = ui::Node(result, "Body", {0.5f, 0.5f}, {0, 20}, {920, 1240});
    ui::Image(body, ui::KitSprite("Panel"), ui::kCream);
    GameObject& ribbon = ui::Node(body, "Title", {0.5f, 1.0f}, {0, 60}, {760, 190});
    ui::Picture(ribbon, ui::KitSprite("Ribbon"), ui::kRed);
    ui::Text(ui::Node(ribbon, "Text", {0.5f, 0.5f}, {0, 8}, {560, 120}), "Time's Up!", 76, ui::kWhite, 5.0f);
    ui::Picture(ui::Node(body, "Stopwatch", {0.5f, 1.0f}, {0, -225}, {190, 190}), ui::PictureSprite("QuickPlay/Stopwatch"));
    controller.TotalModelText = Ref<UiText>(ResultRow(body, "Toys", -435, ui::KitSprite("Star"), "Toys"));
    controller.bubblePopped =
        Ref<UiText>(ResultRow(body, "Bubbles", -615, ui::PictureSprite("QuickPlay/Bubble"), "Bubbles"));
    controller.SpeedToPop = Ref<UiText>(ResultRow(body, "Speed", -795, ui::PictureSprite("QuickPlay/Speed"), "Speed"));
    // The row is looked up by the name it was given just above, so the name and the order of these
    // two statements must stay in step.
    ui::Text(ui::Node(*body.FindChild("Speed"), "Unit", {0.0f, 0.5f}, {188, -44}, {330, 50}), "pops a second", 32,
             ui::kInk, 0.0f, UiAlignX::Left);
    // Two buttons of 370 centred 200 either side of the middle leave a gap of 30 and reach 385
    // outwards, inside the body's half width of 460.
    GameObject& restart = ui::Node(body, "RestartBtn", {0.5f, 0.0f}, {-200, 75}, {370, 160});
    ui::Button(restart, "ButtonGreen", ui::kWhite, "Restart", 62, [game] {
        if (QuickPlay* q = game.Get()) q->Restart();
    });
    GameObject& back = ui::Node(body, "BackBtn", {0.5f, 0.0f}, {200, 75}, {370, 160});
    ui::Button(back, "ButtonRed", ui::kWhite, "Exit", 62, [game] {
        if (QuickPlay* q = game.Get()) q->Back();
    });
    // Hidden once its contents are in place; the controller's reference below is the handle for
    // showing it later.
    result.SetActive(false);
    controller.GameOverPnl = Ref<GameObject>(result);
}

// The builder is passed as a function and does not run here. The bubble's handover is keyed by
// game type and the scene by name and index, so quick play needs both registrations.
void RegisterQuickPlayScene(Scenes& scenes) {
    Pop::RegisterHandOver(GameType::Quickplay, [](GameObject& bubble) { bubble.AddComponent<QuickPop>(); });
    scenes.Register(kQuickPlayScene, kQuickPlayIndex, BuildQuickPlayScene);
}

}  // namespace tp
