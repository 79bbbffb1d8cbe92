#include "game/popping/ToyStage.h"

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shapes.h"
#include "engine/ui/UiImage.h"
#include "game/core/UiKit.h"
#include "game/menus/Main.h"
#include "game/popping/Appreciation.h"
#include "game/popping/FixedTouchField.h"

namespace tp {
namespace {

ParticleSystem& Burst(GameObject& parent, const char* name, glm::vec3 position, glm::vec4 a, glm::vec4 b) {
    GameObject& o = parent.AddChild(name);
    o.GetTransform().SetLocalPosition(position);
    ParticleSystem& ps = o.AddComponent<ParticleSystem>();
    ps.startColor = a;
    ps.startColor2 = b;
    ps.count = 60;
    ps.startSpeed = 6.0f;
    ps.startLifetime = 1.2f;
    ps.startSize = 0.35f;
    ps.coneAngle = 60.0f;
    return ps;
}

void Backdrop(World& world, const StageLook& look) {
    GameObject& backdrop = world.CreateRoot("Backdrop");
    backdrop.GetTransform().SetPosition({0, 0, 25});
    backdrop.GetTransform().SetLocalScale({60, 100, 1});
    MeshRenderer& wall = backdrop.AddComponent<MeshRenderer>();
    wall.mesh = MakeQuadMesh();
    auto material = std::make_shared<Material>(look.backdrop);
    material->SetColor("_Color", look.backdropColors[0]);
    material->SetColor("_Color2", look.backdropColors[1]);
    material->SetColor("_Color3", look.backdropColors[2]);
    material->SetFloat("_Scale", look.backdropScale);
    wall.SetMaterial(material);
    ParticleSystem& snow = backdrop.AddChild("Snow").AddComponent<ParticleSystem>();
    snow.GetTransform().SetLocalPosition({0, 0.45f, -0.5f});
    snow.startColor = snow.startColor2 = {1, 1, 1, 0.85f};
    snow.count = 0;
    snow.rate = 12.0f;
    snow.duration = 1e9f;
    snow.startSpeed = 0.6f;
    snow.startLifetime = 9.0f;
    snow.gravity = {0, -0.6f, 0};
    snow.shapeRadius = 14.0f;
    snow.startSize = 0.35f;
    snow.fadeOut = false;
    snow.playOnStart = true;
}

std::vector<Sprite> PraisePictures() {
    std::vector<Sprite> sprites;
    for (int i = 0;; ++i) {
        Sprite s = ui::PictureSprite("Appreciation/" + std::to_string(i));
        if (!s.texture) break;
        sprites.push_back(std::move(s));
    }
    return sprites;
}

}  // namespace

Stage BuildToyStage(const StageLook& look) {
    World& world = Engine::Current().GetWorld();
    Stage stage;

    // Camera and light
    GameObject& cameraObject = world.CreateRoot("Main Camera");
    cameraObject.SetTag(kMainCameraTag);
    cameraObject.GetTransform().SetPosition({0, 0, -12});
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.fieldOfView = 40.0f;
    camera.clearColor = look.clear;
    GameObject& light = world.CreateRoot("Directional Light");
    light.GetTransform().SetEulerAngles({35, 30, 0});  // from the top left, in front
    light.AddComponent<Light>();
    stage.camera = &cameraObject;

    Backdrop(world, look);

    // Celebration effects on either side of the toy
    GameObject& effects = world.CreateRoot("Effects");
    stage.PSa = &Burst(effects, "PSa", {-3, -4, -1}, ui::kGold, {1, 1, 1, 1});
    stage.PSb = &Burst(effects, "PSb", {3, -4, -1}, ui::kRed, ui::kGreen);

    // Interface: the drag field over the play area, the praise picture, back and settings
    GameObject& canvas = ui::Canvas("Canvas");
    stage.canvas = &canvas;
    GameObject& field = ui::Stretched(canvas, "TouchField");
    ui::Image(field, Sprite{}, glm::vec4(0.0f)).passThrough = true;
    stage.touchField = &field.AddComponent<FixedTouchField>();

    GameObject& praise = ui::Node(canvas, "Appreciation", {0.5f, 0.5f}, {0, 380}, {760, 300});
    Appreciation& appreciation = praise.AddComponent<Appreciation>();
    GameObject& praiseImage = ui::Stretched(praise, "Image");
    ui::Image(praiseImage, Sprite{}).hitTarget = false;
    praiseImage.SetActive(false);
    appreciation.image = Ref<GameObject>(praiseImage);
    appreciation.sprites = PraisePictures();

    GameObject& backButton = ui::Node(canvas, "BackBtn", {0.0f, 1.0f}, {110, -110}, {150, 150});
    stage.back = &ui::Button(backButton, "CircleRed", ui::kWhite, "", 0, nullptr);
    ui::Image(ui::Node(backButton, "Icon", {0.5f, 0.5f}, {-4, 4}, {96, 96}), ui::KitSprite("ArrowLeft")).hitTarget =
        false;

    BuildSettingsDropDown(canvas);
    return stage;
}

}  // namespace tp
