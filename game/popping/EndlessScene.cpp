// The endless run's scene, a block per thing the player sees:
//   [Stage]       camera with the controller, backdrop, effects, drag field, praise, back, settings
//   [Look-ahead]  this toy's picture, the bar of its sides in a colour per side, the next toy
//   [Progress]    toys finished, under the toy
#include "game/popping/EndlessScene.h"

#include "engine/scene/Scenes.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/core/GameTypes.h"
#include "game/core/SceneTable.h"
#include "game/core/UiKit.h"
#include "game/popping/EndLessGame.h"
#include "game/popping/EndLessPop.h"
#include "game/popping/Pop.h"
#include "game/popping/ToyStage.h"

namespace tp {
namespace {

// The filling's colour after each side: the rainbow run of the toys, one more than the most sides.
const std::vector<glm::vec4> kSideColors = {
    {255 / 255.0f, 59 / 255.0f, 48 / 255.0f, 1},  {255 / 255.0f, 149 / 255.0f, 0, 1},
    {255 / 255.0f, 204 / 255.0f, 0, 1},           {52 / 255.0f, 199 / 255.0f, 89 / 255.0f, 1},
    {48 / 255.0f, 176 / 255.0f, 199 / 255.0f, 1}, {0, 122 / 255.0f, 255 / 255.0f, 1},
    {175 / 255.0f, 82 / 255.0f, 222 / 255.0f, 1}};

// A framed toy picture; the picture itself is the frame's child "Picture".
UiImage& ToyFrame(GameObject& row, const std::string& name, glm::vec2 anchor, glm::vec2 at, float size) {
    GameObject& frame = ui::Node(row, name, anchor, at, {size, size});
    ui::Picture(frame, ui::KitSprite("Slot"), ui::kCream);
    return ui::Picture(ui::Node(frame, "Picture", {0.5f, 0.5f}, {0, 4}, {size - 34, size - 34}), Sprite{});
}

}  // namespace

void BuildEndlessScene() {
    // [Stage] ------------------------------------------------------------------------------------
    StageLook look;
    look.clear = {0.04f, 0.07f, 0.2f, 1.0f};
    look.backdrop.material = "Projection/snowflakes";
    look.backdrop.colors[0] = {0.08f, 0.16f, 0.42f, 1.0f};
    look.backdrop.colors[1] = {0.92f, 0.96f, 1.0f, 1.0f};
    look.backdrop.colors[2] = {0.36f, 0.55f, 0.9f, 1.0f};
    const Stage stage = BuildToyStage(look);
    EndLessGame& controller = AddToyGame<EndLessGame>(stage);
    GameObject& canvas = *stage.canvas;

    // [Look-ahead] -------------------------------------------------------------------------------
    // Beside the settings gear and under the coin counter: this toy, its bar, an arrow, the next.
    GameObject& row = ui::Node(canvas, "LookAhead", {0.0f, 1.0f}, {290, -230}, {750, 210});
    controller.CurrentImage = Ref<UiImage>(ToyFrame(row, "Current", {0.0f, 0.5f}, {0, 0}, 200));
    GameObject& bar = ui::Node(row, "Bar", {0.0f, 0.5f}, {226, 0}, {300, 92});
    ui::Picture(bar, ui::KitSprite("ProgressFrame"));
    UiImage& fill = ui::Picture(ui::Stretched(bar, "Fill"), ui::PictureSprite("Endless/BarFill"), kSideColors[0]);
    fill.type = UiImageType::Filled;
    fill.fillMethod = UiFillMethod::Horizontal;
    fill.fillOrigin = UiFillOrigin::Left;
    fill.fillAmount = 0.0f;
    controller.FilledImage = Ref<UiImage>(fill);
    controller.ImageColors = kSideColors;
    controller.sidesText = Ref<UiText>(ui::Text(ui::Stretched(bar, "Sides"), "0 / 2", 48, ui::kWhite, 5.0f));
    ui::Picture(ui::Node(row, "Arrow", {0.0f, 0.5f}, {538, 0}, {56, 56}), ui::KitSprite("ArrowRight"));
    controller.NextImage = Ref<UiImage>(ToyFrame(row, "Next", {1.0f, 0.5f}, {0, -10}, 150));
    ui::Text(ui::Node(*row.FindChild("Next"), "Caption", {0.5f, 1.0f}, {0, 66}, {200, 60}), "Next", 44, ui::kWhite,
             5.0f);

    // [Progress] ---------------------------------------------------------------------------------
    GameObject& chip = ui::Node(canvas, "Toys", {0.5f, 0.0f}, {0, 150}, {560, 140});
    ui::Picture(chip, ui::KitSprite("Panel"), {1.0f, 0.973f, 0.882f, 0.94f});
    ui::Text(ui::Node(chip, "Label", {0.0f, 0.5f}, {44, 0}, {340, 90}), "Toys popped", 48, ui::kInk, 0.0f,
             UiAlignX::Left);
    controller.toysText = Ref<UiText>(
        ui::Text(ui::Node(chip, "Value", {1.0f, 0.5f}, {-44, 0}, {140, 110}), "0", 72, ui::kRed, 0.0f, UiAlignX::Right));
}

void RegisterEndlessScene(Scenes& scenes) {
    Pop::RegisterHandOver(GameType::EndLess, [](GameObject& bubble) { bubble.AddComponent<EndLessPop>(); });
    scenes.Register(kEndlessScene, kEndlessIndex, BuildEndlessScene);
}

}  // namespace tp
