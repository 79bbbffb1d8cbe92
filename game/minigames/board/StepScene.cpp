// The step game's scene, a block per thing the player sees:
//   [World]      camera rig, light, night sky with snow, the snowy track, the steps' parents
//   [Interface]  back button, title, progress bar with the level numbers, rating panel
//   [Controller] the GameManager with its templates and references

#include "game/minigames/board/StepScene.h"

#include <algorithm>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shapes.h"
#include "engine/render/Text3D.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/core/Buttons.h"
#include "game/core/GlobalValues.h"
#include "game/core/RatingPanel.h"
#include "game/core/Stage.h"
#include "game/core/UiKit.h"
#include "game/minigames/board/StepComponents.h"
#include "game/minigames/board/StepGameManager.h"

namespace tp {
namespace {

constexpr int kRegularSteps = 8;    // PopitStep/Obstacle/0..7
constexpr int kSpecialSteps = 4;    // PopitStep/otherObstacle/0..3
constexpr float kGroundY = -20.0f;  // the snow under the steps' centres
// The camera stands 100 before the step it frames and 60 above it, looking down along that line,
// so after the rise to the finish (-14 up, +110 on) it frames the finish line the same way.
constexpr glm::vec3 kCameraOffset{0.0f, 60.0f, GameManager::kStepSpacing - 100.0f};
// Looking above that line (22 degrees down) sets the step in the lower half, near the thumbs,
// and leaves the sky above the next steps for the bar and the coins.
constexpr float kCameraPitch = 22.0f;

std::shared_ptr<Material> Colour(const char* shader, glm::vec4 color) {
    auto m = std::make_shared<Material>(shader);
    m->SetColor("_Color", color);
    return m;
}

GameObject& Block(GameObject& parent, const std::string& name, glm::vec3 at, glm::vec3 size,
                  std::shared_ptr<Material> material) {
    GameObject& o = parent.AddChild(name);
    o.GetTransform().SetLocalPosition(at);
    MeshRenderer& r = o.AddComponent<MeshRenderer>();
    r.mesh = MakeSlabMesh(size.x, size.y, size.z, std::min(size.x, size.y) * 0.2f, std::min(size.z, 1.0f) * 0.3f);
    r.SetMaterial(std::move(material));
    return o;
}

// The countdown shown over a tap-count bubble: it stands in the bubble's lying frame, so it
// turns up to face the camera and floats just before the dome.
std::shared_ptr<GameObject> MakeCountdownLabel() {
    auto label = GameObject::MakeTemplate("Countdown");
    label->GetTransform().SetLocalPosition({0.0f, 1.7f, 0.0f});
    label->GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
    GameObject& text = label->AddChild("Text");
    Text3D& t = text.AddComponent<Text3D>();
    t.text = "3";
    t.font = "Lobster";
    t.size = 2.2f;
    t.color = ui::kGold;
    t.outlineColor = {0.23f, 0.12f, 0.14f, 1.0f};
    t.outlineWidth = 0.14f;
    t.sortingOrder = 5;
    return label;
}

void Sky(GameObject& rig) {
    // A wall of falling snow far behind everything, carried along with the camera.
    GameObject& backdrop = rig.AddChild("Backdrop");
    backdrop.GetTransform().SetLocalPosition({0, 40, 330});
    backdrop.GetTransform().SetLocalScale({420, 700, 1});
    MeshRenderer& wall = backdrop.AddComponent<MeshRenderer>();
    wall.mesh = MakeQuadMesh();
    auto sky = std::make_shared<Material>("Projection/snowflakes");
    sky->SetColor("_Color", {0.07f, 0.12f, 0.3f, 1});
    sky->SetColor("_Color2", {0.85f, 0.9f, 1.0f, 1});
    sky->SetColor("_Color3", {0.14f, 0.22f, 0.45f, 1});
    sky->SetFloat("_Scale", 0.05f);
    wall.SetMaterial(sky);
    GameObject& snow = rig.AddChild("Snow");
    snow.GetTransform().SetLocalPosition({0, 75, 60});
    FallingSnow(snow, {.color = {1, 1, 1, 0.9f}, .rate = 70.0f, .speed = 2.0f, .lifetime = 9.0f, .fall = 3.0f,
                       .drag = 0.2f, .radius = 55.0f, .size = 0.55f});
}

// Pine trees along both sides of the road, cut from the finish line's own tree.
void Trees(GameObject& root, const GameObject* finishLine, int steps) {
    const GameObject* tree = finishLine ? finishLine->FindChild("Tree") : nullptr;
    if (!tree) return;
    GameObject& row = root.AddChild("Trees");
    const float length = GameManager::kStepSpacing * static_cast<float>(steps + 2);
    int k = 0;
    for (float z = 10.0f; z < length; z += 32.0f, ++k)
        for (int side = -1; side <= 1; side += 2) {
            GameObject& t = Spawn(*tree, &row);
            t.SetActive(true);
            const float height = 3.2f + 0.6f * static_cast<float>((k + (side > 0 ? 1 : 0)) % 3);
            t.GetTransform().SetPosition({side * (44.0f + 5.0f * static_cast<float>(k % 2)), kGroundY + 2.2f * height, z});
            t.GetTransform().SetRotation(finishLine->GetTransform().Rotation());
            t.GetTransform().SetLocalScale(glm::vec3(height));
        }
}

void Track(GameObject& root, int steps) {
    // The snowy road the steps stand on, with candy kerbs and snowbanks on both sides.
    const float length = GameManager::kStepSpacing * static_cast<float>(steps + 2) + 200.0f;
    const float middle = length / 2.0f - 60.0f;
    GameObject& ground = root.AddChild("Ground");
    ground.GetTransform().SetPosition({0, kGroundY, middle});
    ground.GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
    ground.GetTransform().SetLocalScale({600, length, 1});
    MeshRenderer& snow = ground.AddComponent<MeshRenderer>();
    snow.mesh = MakeQuadMesh();
    auto drift = std::make_shared<Material>("Projection/snowflakes");
    drift->SetColor("_Color", {0.66f, 0.76f, 0.92f, 1});
    drift->SetColor("_Color2", {0.92f, 0.95f, 1.0f, 1});
    drift->SetColor("_Color3", {0.58f, 0.68f, 0.86f, 1});
    drift->SetFloat("_Scale", 0.02f);
    snow.SetMaterial(drift);
    const auto red = Colour("Standard", ui::kRed);
    const auto white = Colour("Standard", {1, 0.98f, 0.95f, 1});
    for (int side = -1; side <= 1; side += 2) {
        GameObject& kerb = root.AddChild(side < 0 ? "KerbLeft" : "KerbRight");
        for (int k = 0; k * 12.0f < length; ++k)
            Block(kerb, "Stone", {side * 30.0f, kGroundY + 1.2f, -60.0f + k * 12.0f + 6.0f}, {3.0f, 2.4f, 11.5f},
                  k % 2 ? white : red);
    }
}

}  // namespace

void BuildStepScene() {
    RegisterStepComponents();
    World& world = Engine::Current().GetWorld();
    Assets& assets = Assets::Get();

    // [World] Camera rig: the GameManager moves the rig; the camera rides it, looking down the track
    GameObject& rig = world.CreateRoot("CameraPos");
    GameObject& cameraObject = rig.AddChild("Main Camera");
    cameraObject.SetTag(kMainCameraTag);
    cameraObject.GetTransform().SetLocalPosition(kCameraOffset);
    cameraObject.GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(kCameraPitch), glm::vec3(1, 0, 0)));
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.fieldOfView = 40.0f;
    camera.farClip = 800.0f;
    camera.clearColor = {0.05f, 0.08f, 0.2f, 1.0f};
    GameObject& light = world.CreateRoot("Directional Light");
    light.GetTransform().SetEulerAngles({40, 25, 0});
    Light& sun = light.AddComponent<Light>();
    sun.ambient = {0.42f, 0.42f, 0.5f};
    Sky(rig);
    GameObject& scenery = world.CreateRoot("Track");
    Track(scenery, GlobalValues.spwanLimit());
    GameObject& steps = world.CreateRoot("Obstacles");
    GameObject& spawnPoint = world.CreateRoot("SpawnPoint");

    // [Interface]
    GameObject& canvas = ui::Canvas("Canvas");
    GameObject& manager = world.CreateRoot("GameManager");
    GameManager& gm = manager.AddComponent<GameManager>();
    const Ref<GameManager> ref(gm);

    BuildBackButton(canvas, [ref] {
        if (GameManager* g = ref.Get()) g->Back();
    });

    GameObject& title = ui::Node(canvas, "Title", {0.5f, 1.0f}, {0, -330}, {900, 264});
    ui::Image(title, ui::PictureSprite("PopitStep/Title")).hitTarget = false;

    // Progress bar: this level's number, the fill of steps done, the next level's number
    GameObject& bar = ui::Node(canvas, "ProgressBar", {0.5f, 1.0f}, {0, -300}, {760, 120});
    GameObject& track = ui::Node(bar, "Track", {0.5f, 0.5f}, {0, 0}, {560, 56});
    ui::Image(track, ui::KitSprite("Slot"), {0.1f, 0.12f, 0.25f, 0.85f}).hitTarget = false;
    GameObject& fill = ui::Node(track, "Fill", {0.5f, 0.5f}, {0, 0}, {540, 38});
    UiImage& fillImage = ui::Image(fill, ui::KitSprite("Slot"), ui::kGold);
    fillImage.hitTarget = false;
    fillImage.type = UiImageType::Filled;
    fillImage.fillMethod = UiFillMethod::Horizontal;
    fillImage.fillOrigin = UiFillOrigin::Left;
    fillImage.fillAmount = 0.0f;
    UiText* levelTexts[2] = {};
    for (int side = 0; side < 2; ++side) {
        GameObject& disk = ui::Node(bar, side == 0 ? "CurrentLevel" : "NextLevel", {0.5f, 0.5f},
                                    {side == 0 ? -320.0f : 320.0f, 0}, {120, 120});
        ui::Image(disk, ui::KitSprite(side == 0 ? "CircleRed" : "CircleGreen")).hitTarget = false;
        levelTexts[side] = &ui::Text(ui::Stretched(disk, "Text"), "1", 56, ui::kWhite, 3.0f);
    }

    // Rating panel, under the step game's own name
    const RatingPanel rating = BuildRatingPanel(
        canvas, "RateUsPanel", 0.55f,
        [ref] {
            if (GameManager* g = ref.Get()) g->yesRating();
        },
        [ref] {
            Click();
            if (GameManager* g = ref.Get()) g->closeRateUsPanel();
        });

    // [Controller]
    for (int i = 0; i < kRegularSteps; ++i)
        if (auto tpl = assets.Load<GameObject>("PopitStep/Obstacle/" + std::to_string(i))) gm.Obstacle.push_back(tpl);
    for (int i = 0; i < kSpecialSteps; ++i)
        if (auto tpl = assets.Load<GameObject>("PopitStep/otherObstacle/" + std::to_string(i)))
            gm.otherObstacle.push_back(tpl);
    gm.finishLine = assets.Load<GameObject>("PopitStep/FinishLine");
    Trees(scenery, gm.finishLine.get(), GlobalValues.spwanLimit());
    gm.countdownLabel = MakeCountdownLabel();
    gm.CameraPos = Ref<GameObject>(rig);
    gm.spwanPoint = Ref<GameObject>(spawnPoint);
    gm.obstacleParent = Ref<GameObject>(steps);
    gm.RateUsPanel = Ref<GameObject>(rating.panel);
    gm.starPanel = Ref<GameObject>(rating.stars);
    gm.TitleImage = Ref<GameObject>(title);
    gm.progressbar = Ref<GameObject>(bar);
    gm.levelProgress = Ref<UiImage>(fillImage);
    gm.currentLevel = Ref<UiText>(*levelTexts[0]);
    gm.nextLevel = Ref<UiText>(*levelTexts[1]);
}

}  // namespace tp
