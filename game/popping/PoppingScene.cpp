#include "game/core/Backdrop.h"
#include "game/popping/PoppingScene.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Engine.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shapes.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "game/core/RatingPanel.h"
#include "game/core/UiKit.h"
#include "game/menus/Main.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiGrid.h"
#include "engine/ui/UiScroll.h"
#include "game/popping/ToyStage.h"
#include "game/popping/ChangeColor.h"
#include "game/popping/ColorPicker.h"
#include "game/popping/ColorPickerArea.h"
#include "game/popping/FixedTouchField.h"
#include "game/popping/GameController.h"

namespace tp {
namespace {

constexpr int kShaderCount = 20;  // ProjectionShaders/0..19

// The praise picture, from the top centre of the screen (reference pixels)
constexpr glm::vec2 kPraiseOffset{90, -180};
constexpr glm::vec2 kPraiseSize{620, 245};
// The tab row of the decoration bar
constexpr glm::vec2 kTabSize{220, 100};
constexpr float kTabFirstCentre = 165.0f;  // from the row's left edge
constexpr float kTabPitch = 255.0f;
// An item's picture keeps off the button's top right corner, where the price badge sits, so the
// badge shows whole on stickers and shaders alike.
constexpr glm::vec2 kItemPictureOffset{-8, -8};
constexpr glm::vec2 kItemPictureSize{96, 96};
constexpr glm::vec4 kThumbnailTile{0.42f, 0.09f, 0.11f, 1.0f};

// A puff of small, hard-edged sparks: small particles keep the soft rim of each dot to a few
// pixels, so the puff reads as crisp confetti rather than a blur.
ParticleSystem& Burst(GameObject& parent, const char* name, glm::vec3 position, glm::vec4 a, glm::vec4 b) {
    GameObject& o = parent.AddChild(name);
    o.GetTransform().SetLocalPosition(position);
    ParticleSystem& ps = o.AddComponent<ParticleSystem>();
    ps.startColor = a;
    ps.startColor2 = b;
    ps.count = 90;
    ps.startSpeed = 9.0f;
    ps.startSpeedSpread = 0.45f;
    ps.startLifetime = 1.0f;
    ps.startSize = 0.16f;
    ps.startSizeSpread = 0.25f;
    ps.endSizeFactor = 0.5f;
    ps.drag = 2.2f;
    ps.gravity = {0.0f, -5.0f, 0.0f};
    ps.coneAngle = 50.0f;
    return ps;
}

// A rounded swatch: a colour button tints it with its group's colour.
std::unique_ptr<GameObject> MakeColorButtonTemplate() {
    auto button = GameObject::MakeTemplate("ColorBtn");
    ui::Rect(*button).Place({0.5f, 0.5f}, {0, 0}, {150, 150});
    ui::Image(*button, ui::KitSprite("Slot"), ui::kWhite);
    button->AddComponent<UiButton>();
    return button;
}

// Child 0 is the paid marker (a coin with its price), child 1 the item's picture.
GameObject& PaidMarker(GameObject& button) {
    GameObject& paid = ui::Node(button, "Paid", {1.0f, 1.0f}, {14, 14}, {64, 64});  // over the corner
    ui::Image(paid, ui::KitSprite("Coin")).hitTarget = false;
    ui::Text(ui::Stretched(paid, "Price"), std::to_string(GameController::kDecorationPrice), 34, ui::kWhite, 3.0f);
    paid.SetActive(false);
    return paid;
}

std::unique_ptr<GameObject> MakeStickerButtonTemplate() {
    auto button = GameObject::MakeTemplate("Stickerbtn");
    ui::Rect(*button).Place({0.5f, 0.5f}, {0, 0}, {150, 150});
    ui::Image(*button, ui::KitSprite("Slot"), ui::kWhite);
    button->AddComponent<UiButton>();
    PaidMarker(*button);
    ui::Image(ui::Node(*button, "Picture", {0.5f, 0.5f}, kItemPictureOffset, kItemPictureSize), Sprite{}).hitTarget =
        false;
    return button;
}

// An item list of the decoration bar: a grid that grows downwards from the scroller's top.
GameObject& ItemList(GameObject& scroller, const std::string& name) {
    GameObject& list = scroller.AddChild(name);
    UiRect& rect = ui::Rect(list);
    rect.SetAnchors({0, 1}, {1, 1});
    rect.pivot = {0.5f, 1.0f};
    rect.size = {0, 340};
    UiGrid& grid = list.AddComponent<UiGrid>();
    grid.cellSize = {150, 150};
    grid.spacing = {18, 18};
    grid.padding = {14, 14, 14, 14};
    grid.alignX = UiAlignX::Center;
    grid.fitHeight = true;
    return list;
}

}  // namespace

void FrameModel(Camera& camera, const GameObject& model, float screenFraction, float bottomReserved,
                float topReserved, float bandFraction) {
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const MeshRenderer* r : model.FindAllInChildren<MeshRenderer>(true)) {
        if (!r->mesh) continue;
        const glm::mat4& m = r->GetTransform().LocalToWorld();
        for (const glm::vec3& p : r->mesh->positions) {
            const glm::vec3 w = glm::vec3(m * glm::vec4(p, 1.0f));
            lo = glm::min(lo, w);
            hi = glm::max(hi, w);
        }
    }
    if (lo.x > hi.x) return;  // nothing drawn
    const glm::vec3 center = (lo + hi) * 0.5f;
    const glm::vec3 size = hi - lo;
    const glm::vec2 screen = Engine::Current().ScreenSize();
    const float aspect = screen.y > 0 ? screen.x / screen.y : 0.5625f;
    const float halfV = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    // The toy turns over about its centre, so fit the larger of its width and height both ways.
    const float extent = std::max(size.x, size.y) * 0.5f;
    const float free = std::clamp(1.0f - bottomReserved - topReserved, 0.2f, 1.0f);
    const float across = extent / screenFraction, along = extent / (bandFraction > 0 ? bandFraction : screenFraction);
    const float toCenter = std::max(across / (halfV * aspect), along / (halfV * free));
    const float distance = toCenter + size.z * 0.5f;
    // Move the camera so the toy sits in the middle of what the bars leave free.
    const float lift = (bottomReserved - topReserved) * toCenter * halfV;
    camera.GetTransform().SetPosition(center - glm::vec3(0, lift, distance));
    camera.GetTransform().SetRotation(glm::quat(1, 0, 0, 0));
    camera.farClip = distance + 60.0f;
}

void BuildPoppingScene() {
    World& world = Engine::Current().GetWorld();

    // Camera and light
    GameObject& cameraObject = world.CreateRoot("Main Camera");
    cameraObject.SetTag(kMainCameraTag);
    cameraObject.GetTransform().SetPosition({0, 0, -12});
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.fieldOfView = 40.0f;
    camera.clearColor = {0.47f, 0.09f, 0.11f, 1.0f};
    GameObject& light = world.CreateRoot("Directional Light");
    light.GetTransform().SetEulerAngles({35, 30, 0});  // from the top left, in front
    light.AddComponent<Light>();

    // Backdrop: a wall of falling snowflakes behind the toy
    GameObject& backdrop = world.CreateRoot("Backdrop");
    backdrop.GetTransform().SetPosition({0, 0, 25});
    backdrop.GetTransform().SetLocalScale({60, 100, 1});
    MeshRenderer& wall = backdrop.AddComponent<MeshRenderer>();
    wall.mesh = MakeQuadMesh();
    auto wallMaterial = std::make_shared<Material>("Projection/snowflakes");
    wallMaterial->SetColor("_Color", {0.55f, 0.08f, 0.12f, 1});
    wallMaterial->SetColor("_Color2", {0.95f, 0.93f, 0.9f, 1});
    wallMaterial->SetColor("_Color3", {0.75f, 0.2f, 0.22f, 1});
    wallMaterial->SetFloat("_Scale", 0.12f);
    wall.SetMaterial(wallMaterial);
    DressBackdropWall(backdrop, BackdropLook::Toy);
    // The flakes fill the view at once and keep falling through it, between the toy and the wall.
    // The backdrop is scaled, so the cloud's centre is given in its units: (0, 4, 18) in the world.
    GameObject& snow = backdrop.AddChild("Snow");
    snow.GetTransform().SetLocalPosition({0, 0.04f, -7.0f});
    FallingSnow(snow, {.already = 150, .rate = 14.0f, .speed = 0.5f, .lifetime = 16.0f, .fall = 1.2f, .radius = 13.0f,
                       .size = 0.3f, .endSize = 1.0f});

    // Celebration effects on either side of the toy
    GameObject& effects = world.CreateRoot("Effects");
    ParticleSystem& psa = Burst(effects, "PSa", {-3, -4, -1}, ui::kGold, {1, 1, 1, 1});
    // No red sparks: they would vanish into the festive red behind the toy.
    ParticleSystem& psb = Burst(effects, "PSb", {3, -4, -1}, ui::kGreen, ui::kCream);

    // Interface
    GameObject& canvas = ui::Canvas("Canvas");
    FixedTouchField& touchField = BuildTouchField(canvas);

    // In the band the camera keeps free above the toy, right of the back and settings buttons and
    // under the coin counter.
    BuildPraise(canvas, kPraiseOffset, {0.5f, 1.0f}, kPraiseSize);

    GameController& controller = cameraObject.AddComponent<GameController>();
    controller.touchField = Ref<FixedTouchField>(touchField);
    controller.PSa = Ref<ParticleSystem>(psa);
    controller.PSb = Ref<ParticleSystem>(psb);

    GameObject& back = ui::Node(canvas, "BackBtn", {0.0f, 1.0f}, {110, -110}, {150, 150});
    Ref<GameController> gc(controller);
    ui::Button(back, "CircleRed", ui::kWhite, "", 0, [gc] {
        if (GameController* c = gc.Get()) c->Back();
    });
    ui::Image(ui::Node(back, "Icon", {0.5f, 0.5f}, {-4, 4}, {96, 96}), ui::KitSprite("ArrowLeft")).hitTarget = false;

    BuildSettingsDropDown(canvas);

    // Decoration bar: mode tabs over a scrolling list of colours, stickers or shaders
    ChangeColor& changeColor = cameraObject.AddComponent<ChangeColor>();
    GameObject& bar = ui::Node(canvas, "Shader_Color", {0.5f, 0.0f}, {0, 0}, {1080, 540});
    // Only the controls take touches: a drag across the bar's bare parts still turns the toy.
    ui::Image(bar, ui::KitSprite("Panel"), {1.0f, 0.973f, 0.882f, 0.92f}).hitTarget = false;
    // One row at the top, inside the panel: the three tabs (the chosen one grown by a quarter, still
    // clear of the list beneath) and Reset at the right.
    GameObject& tabs = ui::Node(bar, "SelectMode", {0.0f, 1.0f}, {24, -22}, {800, 130});
    const char* const tabNames[] = {"Colours", "Stickers", "Shaders"};
    for (int i = 0; i < 3; ++i) {
        GameObject& tab = ui::Node(tabs, std::string(tabNames[i]) + "Tab", {0.0f, 0.5f},
                                   {kTabFirstCentre + static_cast<float>(i) * kTabPitch, 0}, kTabSize);
        ui::Rect(tab).pivot = {0.5f, 0.5f};  // grows about its centre when chosen
        ui::Button(tab, i == 0 ? "ButtonRed" : i == 1 ? "ButtonGreen" : "ButtonGold", ui::kWhite, tabNames[i], 40,
                   [gc, i] {
                       if (GameController* c = gc.Get()) c->Select_Mode(i);
                   });
    }
    tabs.Child(0)->GetTransform().SetLocalScale(1.25f);
    GameObject& resetColors = ui::Node(bar, "ResetColorsBtn", {1.0f, 1.0f}, {-36, -37}, {170, 100});
    Ref<ChangeColor> cc(changeColor);
    ui::Button(resetColors, "ButtonGrey", ui::kWhite, "Reset", 38, [cc] {
        if (ChangeColor* c = cc.Get()) c->setDefaultColor();
    });

    GameObject& scroller = ui::Node(bar, "Selected_scroller", {0.5f, 0.0f}, {0, 22}, {1030, 350});
    ui::Rect(scroller).clipChildren = true;
    ui::Image(scroller, Sprite{}, {0.5f, 0.1f, 0.1f, 0.12f}).hitTarget = false;
    UiScroll& scroll = scroller.AddComponent<UiScroll>();
    GameObject& colourList = ItemList(scroller, "Colors");
    // The toy's own picture leads the colours, on a dark tile so that light toys read on the cream.
    GameObject& thumbnail = ui::Node(colourList, "Picture", {0.5f, 0.5f}, {0, 0}, {150, 150});
    ui::Image(thumbnail, ui::KitSprite("Slot"), kThumbnailTile).hitTarget = false;
    ui::Image(ui::Node(thumbnail, "Toy", {0.5f, 0.5f}, {0, 0}, {146, 146}), Sprite{}).hitTarget = false;
    GameObject& stickerList = ItemList(scroller, "Stickers");
    GameObject& shaderList = ItemList(scroller, "Shaders");
    for (int k = 0; k < kShaderCount; ++k) {
        GameObject& button = ui::Node(shaderList, std::to_string(k), {0.5f, 0.5f}, {0, 0}, {150, 150});
        ui::Image(button, ui::KitSprite("Slot"), ui::kWhite);
        button.AddComponent<UiButton>().onClick.Add(&button, [gc, k] {
            if (GameController* c = gc.Get()) c->AssignShaders(k);
        });
        PaidMarker(button).SetActive(k != 0 && k % 3 == 0);
        // A bubble wearing the shader's own pattern
        ui::Image(ui::Node(button, "Picture", {0.5f, 0.5f}, kItemPictureOffset, kItemPictureSize),
                  ui::PictureSprite("ShaderPreviews/" + std::to_string(k)))
            .hitTarget = false;
    }
    stickerList.SetActive(false);
    shaderList.SetActive(false);
    scroll.content = Ref<UiRect>(*colourList.GetComponent<UiRect>());

    controller.Shader_Color = Ref<GameObject>(bar);
    controller.SelectionBtn = Ref<GameObject>(tabs);
    controller.SelectMode = Ref<GameObject>(tabs);
    controller.StickerBtn = Ref<GameObject>(*tabs.Child(1));
    controller.ShaderBtn = Ref<GameObject>(*tabs.Child(2));
    controller.Selected_scroller = Ref<GameObject>(scroller);
    controller.StickersButtons = Ref<GameObject>(stickerList);
    controller.Stickerbtn = MakeStickerButtonTemplate();
    controller.material = std::make_shared<Material>("Standard");
    controller.material->SetFloat("_Gloss", 0.75f);
    changeColor.ColorButtons = Ref<GameObject>(colourList);
    changeColor.ColorBtn = MakeColorButtonTemplate();

    // Colour picker: the saturation / value square, the hue strip, before and now, and its buttons
    GameObject& pickerPanel = ui::Stretched(canvas, "ColorPicker");
    ui::Image(pickerPanel, Sprite{}, {0, 0, 0, 0.45f});
    GameObject& pickerBody = ui::Node(pickerPanel, "Content", {0.5f, 0.5f}, {0, 80}, {960, 1480});
    ui::Image(pickerBody, ui::KitSprite("Panel"), ui::kCream);
    ColorPicker& picker = pickerPanel.AddComponent<ColorPicker>();
    ui::Text(ui::Node(pickerBody, "Title", {0.5f, 1.0f}, {0, -100}, {800, 100}), "Pick a colour", 64, ui::kRed, 0.0f);
    GameObject& square = ui::Node(pickerBody, "Square", {0.5f, 1.0f}, {0, -200}, {760, 760});
    picker.square = Ref<UiImage>(ui::Image(square, Sprite{}));
    ColorPickerArea& squareArea = square.AddComponent<ColorPickerArea>();
    GameObject& squareMarker = ui::Node(square, "Marker", {1.0f, 1.0f}, {0, 0}, {70, 70});
    ui::Image(squareMarker, ui::KitSprite("Slot"), ui::kWhite).fillCenter = false;
    squareMarker.GetComponent<UiImage>()->hitTarget = false;
    GameObject& hue = ui::Node(pickerBody, "Hue", {0.5f, 1.0f}, {0, -1000}, {760, 100});
    picker.hueStrip = Ref<UiImage>(ui::Image(hue, Sprite{}));
    ColorPickerArea& hueArea = hue.AddComponent<ColorPickerArea>();
    GameObject& hueMarker = ui::Node(hue, "Marker", {0.0f, 0.5f}, {0, 0}, {36, 130});
    ui::Image(hueMarker, ui::KitSprite("Slot"), ui::kWhite).fillCenter = false;
    hueMarker.GetComponent<UiImage>()->hitTarget = false;
    GameObject& before = ui::Node(pickerBody, "Before", {0.5f, 1.0f}, {-95, -1140}, {180, 110});
    picker.before = Ref<UiImage>(ui::Image(before, Sprite{}));
    GameObject& now = ui::Node(pickerBody, "Now", {0.5f, 1.0f}, {95, -1140}, {180, 110});
    picker.now = Ref<UiImage>(ui::Image(now, Sprite{}));
    picker.squareMarker = Ref<GameObject>(squareMarker);
    picker.hueMarker = Ref<GameObject>(hueMarker);
    Ref<ColorPicker> pickerRef(picker);
    squareArea.onPick = [pickerRef](glm::vec2 at) {
        if (ColorPicker* p = pickerRef.Get()) p->PickSaturationValue(at);
    };
    hueArea.onPick = [pickerRef](glm::vec2 at) {
        if (ColorPicker* p = pickerRef.Get()) p->PickHue(at.x);
    };
    struct PickerButton {
        const char* name;
        const char* sprite;
        const char* label;
        void (ChangeColor::*action)();
    };
    const PickerButton pickerButtons[] = {{"CancelBtn", "ButtonRed", "Cancel", &ChangeColor::offColorPanel},
                                          {"ResetBtn", "ButtonGold", "Reset", &ChangeColor::CloseColorPanel},
                                          {"DoneBtn", "ButtonGreen", "Done", &ChangeColor::DoneColorPanel}};
    for (int i = 0; i < 3; ++i) {
        const PickerButton& b = pickerButtons[i];
        GameObject& button = ui::Node(pickerBody, b.name, {0.5f, 0.0f}, {(i - 1) * 300.0f, 60}, {270, 140});
        ui::Button(button, b.sprite, ui::kWhite, b.label, 52, [cc, action = b.action] {
            if (ChangeColor* c = cc.Get()) (c->*action)();
        });
    }
    pickerPanel.SetActive(false);
    changeColor.ColorPanel = Ref<GameObject>(pickerPanel);
    changeColor.picker = Ref<ColorPicker>(picker);
    controller.colorPicker = Ref<GameObject>(pickerPanel);

    // Rating panel
    const RatingPanel rating = BuildRatingPanel(
        canvas, "RatingPanel", 0.55f,
        [gc] {
            if (GameController* c = gc.Get()) c->yesRating();
        },
        [gc] {
            if (GameController* c = gc.Get()) c->noRating();
        });
    controller.ratingPanel = Ref<GameObject>(rating.panel);
    controller.starPanel = Ref<GameObject>(rating.stars);
}

}  // namespace tp
