// The maze scene, a block per thing the player sees:
//   [World]      camera, light, the snowy backdrop, the completion camera and its effects
//   [Templates]  the level container, a bubble, a wall block, the tutorial hand
//   [Interface]  back button, title, progress bar, skip and look buttons, rating panel, toast, praise

#include "game/minigames/board/MazeScene.h"

#include <memory>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/object/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shapes.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/core/Stage.h"
#include "game/core/UiKit.h"
#include "game/minigames/board/MazePuzzle.h"
#include "game/minigames/board/housePop.h"
#include "game/popping/Toast.h"
#include "game/popping/ToyStage.h"

namespace tp {
namespace {

constexpr int kEffectsLayer = 10;   // drawn by the completion camera only
// From here a fixed camera frames every level between the progress bar and the buttons: the
// field of view widens with the maze (6.6 degrees a column) and the mazes grow taller with it.
constexpr float kCameraDistance = 18.5f;
constexpr float kCameraLift = 1.1f;  // the bar at the top takes a little more room than the buttons
constexpr float kPanelOut = 1300.0f;  // the right marker: panels wait there, off the screen

using MazeAction = void (MazePuzzle::*)();

void MazeButton(GameObject& object, MazePuzzle& maze, const std::string& sprite, const std::string& label,
                float labelSize, MazeAction action) {
    const Ref<MazePuzzle> ref(maze);
    ui::Button(object, sprite, ui::kWhite, label, labelSize, [ref, action] {
        if (MazePuzzle* m = ref.Get()) (m->*action)();
    });
}

std::shared_ptr<Material> Silicone(glm::vec4 color, float gloss) {
    auto m = std::make_shared<Material>("Standard");
    m->SetColor(color);
    m->SetFloat("_Gloss", gloss);
    return m;
}

ParticleSystem& Burst(GameObject& parent, const char* name, glm::vec3 at, glm::vec4 a, glm::vec4 b) {
    GameObject& o = parent.AddChild(name);
    o.GetTransform().SetLocalPosition(at);
    o.SetLayer(kEffectsLayer);
    ParticleSystem& ps = o.AddComponent<ParticleSystem>();
    ps.startColor = a;
    ps.startColor2 = b;
    ps.count = 90;
    ps.startSpeed = 9.0f;
    ps.startLifetime = 1.6f;
    ps.startSize = 0.5f;
    ps.coneAngle = 35.0f;
    ps.gravity = {0, -7, 0};
    return ps;
}

// [Templates] ----------------------------------------------------------------------------------

std::unique_ptr<GameObject> LevelContainer() {
    auto level = GameObject::MakeTemplate("Level");
    level->AddChild("Hurdles");
    level->AddChild("Pops");
    return level;
}

// A square of pop-it silicone with its dome, ringed: child 0 the tile, 1 the dome, 2 the ring.
std::unique_ptr<GameObject> MazeBubble() {
    auto bubble = GameObject::MakeTemplate("Bubble");
    bubble->SetLayer(MazePuzzle::kBubbleLayer);
    BoxCollider& box = bubble->AddComponent<BoxCollider>();
    box.SetTrigger(true);
    // Deep enough for the ball at the bubbles' depth and at the walls' depth alike.
    box.SetSize({0.9f, 0.9f, 1.0f});
    box.SetCenter({0, 0, -0.1f});
    bubble->AddComponent<housePop>();
    const auto grey = Silicone({0.8f, 0.8f, 0.8f, 1}, 0.6f);
    GameObject& tile = bubble->AddChild("Base");
    MeshRenderer& tileRenderer = tile.AddComponent<MeshRenderer>();
    tileRenderer.mesh = MakeSlabMesh(1.0f, 1.0f, 0.3f, 0.08f, 0.05f);
    tileRenderer.SetMaterial(grey);
    GameObject& dome = bubble->AddChild("Dome");
    dome.GetTransform().SetLocalPosition({0, 0, -0.15f});
    MeshRenderer& domeRenderer = dome.AddComponent<MeshRenderer>();
    domeRenderer.mesh = MakeDomeMesh(0.34f, 0.22f);
    domeRenderer.SetMaterial(grey);
    GameObject& ring = bubble->AddChild("Ring");
    ring.GetTransform().SetLocalPosition({0, 0, -0.15f});
    MeshRenderer& ringRenderer = ring.AddComponent<MeshRenderer>();
    ringRenderer.mesh = MakeRingMesh(0.37f, 0.045f);
    ringRenderer.SetMaterial(grey);
    return bubble;
}

// A candy-cane block standing out of the board: the ball stops in front of it.
std::unique_ptr<GameObject> WallBlock() {
    auto wall = GameObject::MakeTemplate("Hurdle");
    wall->SetLayer(MazePuzzle::kWallLayer);
    wall->AddComponent<BoxCollider>().SetSize({1.0f, 1.0f, 1.0f});
    MeshRenderer& r = wall->AddComponent<MeshRenderer>();
    r.mesh = MakeSlabMesh(1.0f, 1.0f, 1.0f, 0.22f, 0.14f);
    auto candy = std::make_shared<Material>("Projection/candycane");
    candy->SetColor("_Color", {0.86f, 0.1f, 0.12f, 1});
    candy->SetColor("_Color2", {1.0f, 0.97f, 0.94f, 1});
    candy->SetColor("_Color3", {0.12f, 0.55f, 0.25f, 1});
    candy->SetFloat("_Scale", 1.4f);
    candy->SetFloat("_Gloss", 0.8f);
    r.SetMaterial(candy);
    return wall;
}

}  // namespace

void BuildMazeScene() {
    World& world = Engine::Current().GetWorld();

    // [World] Camera, light, backdrop
    GameObject& cameraObject = world.CreateRoot("Main Camera");
    cameraObject.SetTag(kMainCameraTag);
    cameraObject.GetTransform().SetPosition({0, kCameraLift, -kCameraDistance});
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.fieldOfView = 60.0f;
    camera.farClip = 200.0f;
    camera.clearColor = {0.06f, 0.2f, 0.16f, 1.0f};
    camera.cullingMask = ~(1u << kEffectsLayer);
    GameObject& light = world.CreateRoot("Directional Light");
    light.GetTransform().SetEulerAngles({40, 25, 0});
    light.AddComponent<Light>().ambient = {0.42f, 0.42f, 0.46f};

    GameObject& backdrop = world.CreateRoot("Backdrop");
    backdrop.GetTransform().SetPosition({0, 0, 30});
    backdrop.GetTransform().SetLocalScale({220, 320, 1});
    MeshRenderer& wall = backdrop.AddComponent<MeshRenderer>();
    wall.mesh = MakeQuadMesh();
    auto snowflakes = std::make_shared<Material>("Projection/snowflakes");
    snowflakes->SetColor("_Color", {0.07f, 0.3f, 0.2f, 1});
    snowflakes->SetColor("_Color2", {0.22f, 0.46f, 0.34f, 1});
    snowflakes->SetColor("_Color3", {0.1f, 0.34f, 0.24f, 1});
    snowflakes->SetFloat("_Scale", 26.0f);
    wall.SetMaterial(snowflakes);
    GameObject& snow = backdrop.AddChild("Snow");
    snow.GetTransform().SetLocalPosition({0, 0.12f, -0.5f});
    FallingSnow(snow, {.color = {1, 1, 1, 0.8f}, .rate = 18.0f, .speed = 1.0f, .lifetime = 14.0f, .fall = 1.2f,
                       .radius = 40.0f, .size = 0.8f});

    // [World] The completion camera draws the fireworks over the maze
    GameObject& fxCameraObject = world.CreateRoot("PS Camera");
    fxCameraObject.GetTransform().SetPosition({0, 0, -kCameraDistance});
    Camera& fxCamera = fxCameraObject.AddComponent<Camera>();
    fxCamera.fieldOfView = 60.0f;
    fxCamera.clearDepthOnly = true;
    fxCamera.depth = 1;
    fxCamera.cullingMask = 1u << kEffectsLayer;
    fxCameraObject.SetActive(false);
    GameObject& effects = world.CreateRoot("Completion Effects");
    Burst(effects, "Left", {-6, -9, -2}, ui::kGold, {1, 1, 1, 1});
    Burst(effects, "Right", {6, -9, -2}, ui::kRed, ui::kGreen);
    Burst(effects, "Middle", {0, -10, -2}, {0.6f, 0.85f, 1, 1}, ui::kGold);

    MazePuzzle& maze = cameraObject.AddComponent<MazePuzzle>();
    maze.PScamera = Ref<Camera>(fxCamera);
    maze.completionEffects = Ref<GameObject>(effects);

    // [Templates]
    maze.spriteController = LevelContainer();
    maze.popPref = MazeBubble();
    maze.hurdlePref = WallBlock();
    maze.defaulatMat = Silicone(ui::kWhite, 0.7f);

    GameObject& hand = world.CreateRoot("Hand");
    hand.GetTransform().SetPosition({1.0f, -2.0f, -1.0f});
    hand.GetTransform().SetLocalScale(1.6f);
    MeshRenderer& handRenderer = hand.AddChild("Picture").AddComponent<MeshRenderer>();
    // The fingertip sits at the hand's own place; the rest of the glove hangs below it.
    handRenderer.GetTransform().SetLocalPosition({0.08f, -0.38f, 0});
    handRenderer.mesh = MakeQuadMesh();
    auto glove = std::make_shared<Material>("Sprite");
    glove->SetMainTexture(Assets::Get().Load<Texture>("Maze/Hand"));
    glove->queue = kTransparentQueue + 10;
    handRenderer.SetMaterial(glove);
    hand.SetActive(false);
    maze.hand = Ref<GameObject>(hand);

    // [Interface]
    GameObject& canvas = ui::Canvas("Canvas");
    GameObject& left = ui::Node(canvas, "Left", {0.5f, 0.5f}, {0, 0}, {10, 10});
    GameObject& right = ui::Node(canvas, "Right", {0.5f, 0.5f}, {kPanelOut, 0}, {10, 10});
    maze.left = Ref<GameObject>(left);
    maze.right = Ref<GameObject>(right);

    const Ref<MazePuzzle> mazeRef(maze);
    BuildBackButton(canvas, [mazeRef] {
        if (MazePuzzle* m = mazeRef.Get()) m->Back();
    });

    // Title: springs up in the middle, then shrinks away for the progress bar
    GameObject& title = ui::Node(canvas, "TitleImage", {0.5f, 0.5f}, {0, 300}, {860, 270});
    ui::Picture(title, ui::KitSprite("Ribbon"), ui::kRed);
    ui::Text(ui::Node(title, "Text", {0.5f, 0.5f}, {0, 12}, {700, 160}), "Pop Maze", 120, ui::kWhite, 6.0f);
    title.SetActive(false);
    maze.TitleImage = Ref<GameObject>(title);

    // Progress: the level number, the fill, the next number
    GameObject& bar = ui::Node(canvas, "Progress_Bar", {0.5f, 1.0f}, {0, -290}, {760, 130});
    GameObject& frame = ui::Node(bar, "Frame", {0.5f, 0.5f}, {0, 0}, {520, 64});
    ui::Picture(frame, ui::KitSprite("ProgressFrame"));
    GameObject& fill = ui::Node(frame, "Fill", {0.5f, 0.5f}, {0, 0}, {504, 48});
    UiImage& fillImage = ui::Picture(fill, ui::KitSprite("ProgressFill"));
    fillImage.type = UiImageType::Filled;
    fillImage.fillMethod = UiFillMethod::Horizontal;
    fillImage.fillOrigin = UiFillOrigin::Left;
    fillImage.fillAmount = 0.0f;
    GameObject& now = ui::Node(bar, "CurrentLevel", {0.0f, 0.5f}, {60, 0}, {120, 120});
    ui::Picture(now, ui::KitSprite("CircleGold"));
    UiText& nowText = ui::Text(ui::Node(now, "Text", {0.5f, 0.5f}, {0, 4}, {110, 90}), "1", 54, ui::kWhite, 4.0f);
    GameObject& next = ui::Node(bar, "NextLevel", {1.0f, 0.5f}, {-60, 0}, {120, 120});
    ui::Picture(next, ui::KitSprite("CircleGreen"));
    UiText& nextText = ui::Text(ui::Node(next, "Text", {0.5f, 0.5f}, {0, 4}, {110, 90}), "2", 54, ui::kWhite, 4.0f);
    bar.SetActive(false);
    maze.Progress_Bar = Ref<GameObject>(bar);
    maze.levelProgress = Ref<UiImage>(fillImage);
    maze.currentLevel = Ref<UiText>(nowText);
    maze.nextLevel = Ref<UiText>(nextText);

    // Bottom row: a new look for the bubbles, and the skip by a video
    GameObject& looks = ui::Node(canvas, "LooksBtn", {0.5f, 0.0f}, {-250, 150}, {300, 160});
    MazeButton(looks, maze, "ButtonGold", "", 0, &MazePuzzle::AssignShaders);
    ui::Text(ui::Node(looks, "Label", {0.5f, 0.5f}, {0, 8}, {260, 100}), "Colours", 52, ui::kWhite, 4.0f);
    GameObject& skip = ui::Node(canvas, "SkipLevel", {0.5f, 0.0f}, {250, 150}, {300, 160});
    MazeButton(skip, maze, "ButtonGreen", "", 0, &MazePuzzle::watchAdToSkipLevel);
    ui::Picture(ui::Node(skip, "Icon", {0.0f, 0.5f}, {28, 8}, {96, 96}), ui::KitSprite("Video"));
    ui::Text(ui::Node(skip, "Label", {1.0f, 0.5f}, {-22, 8}, {160, 100}), "Skip", 56, ui::kWhite, 4.0f);
    maze.skipLevelAd = Ref<GameObject>(skip);

    // Praise and toast
    BuildPraise(canvas, {0, 420});
    GameObject& toastObject = ui::Node(canvas, "Toast", {0.5f, 0.0f}, {0, 420}, {760, 120});
    toastObject.AddComponent<UiGroup>();
    ui::Picture(toastObject, ui::KitSprite("Panel"), {0.1f, 0.1f, 0.1f, 0.8f});
    UiText& toastText = ui::Text(ui::Stretched(toastObject, "Text"), "", 48, ui::kWhite, 0.0f);
    Toast& toast = toastObject.AddComponent<Toast>();
    toast.toast_Text = Ref<UiText>(toastText);
    toast._canvasGroup = Ref<UiGroup>(*toastObject.GetComponent<UiGroup>());

    // Rating panel: waits at the right marker and slides in to the left one
    GameObject& rate = ui::Node(canvas, "RateUsPanel", {0.5f, 0.5f}, {kPanelOut, 0}, {900, 760});
    ui::Image(rate, ui::KitSprite("Panel"), ui::kCream);
    GameObject& ribbon = ui::Node(rate, "Title", {0.5f, 1.0f}, {0, 40}, {680, 170});
    ui::Picture(ribbon, ui::KitSprite("Ribbon"), ui::kRed);
    ui::Text(ui::Node(ribbon, "Text", {0.5f, 0.5f}, {0, 8}, {560, 110}), "Rate Us", 72, ui::kWhite, 5.0f);
    ui::Text(ui::Node(rate, "Message", {0.5f, 1.0f}, {0, -205}, {780, 140}),
             "Having fun in the maze? A few stars help us a lot!", 50, ui::kInk, 0.0f);
    GameObject& stars = ui::Node(rate, "Stars", {0.5f, 0.5f}, {0, -45}, {760, 130});
    for (int i = 0; i < 5; ++i)
        ui::Picture(ui::Node(stars, std::to_string(i), {0.5f, 0.5f}, {(i - 2) * 150.0f, 0}, {120, 120}),
                ui::KitSprite("Star"), ui::kGold);
    GameObject& yes = ui::Node(rate, "YesBtn", {0.5f, 0.0f}, {190, 95}, {330, 150});
    MazeButton(yes, maze, "ButtonGreen", "Rate", 60, &MazePuzzle::yesRate);
    GameObject& no = ui::Node(rate, "NoBtn", {0.5f, 0.0f}, {-190, 95}, {330, 150});
    MazeButton(no, maze, "ButtonGrey", "Later", 56, &MazePuzzle::noRate);
    rate.SetActive(false);
    maze.rateUsPanel = Ref<GameObject>(rate);
}

}  // namespace tp
