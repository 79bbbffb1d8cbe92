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
#include "game/core/UiKit.h"
#include "game/menus/Main.h"
#include "game/popping/Appreciation.h"
#include "game/popping/FixedTouchField.h"
#include "game/popping/GameController.h"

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

std::vector<Sprite> PraisePictures() {
    std::vector<Sprite> sprites;
    for (int i = 0; i < 16; ++i) {
        Sprite s = ui::PictureSprite("Appreciation/" + std::to_string(i));
        if (!s.texture) break;
        sprites.push_back(std::move(s));
    }
    return sprites;
}

}  // namespace

void FrameModel(Camera& camera, const GameObject& model, float screenFraction) {
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const MeshRenderer* r : model.GetComponentsInChildren<MeshRenderer>(true)) {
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
    const float extent = std::max(size.x, size.y) * 0.5f / screenFraction;
    const float distance = std::max(extent / (halfV * aspect), extent / halfV) + size.z * 0.5f;
    camera.GetTransform().SetPosition(center - glm::vec3(0, 0, distance));
    camera.GetTransform().SetRotation(glm::quat(1, 0, 0, 0));
    camera.farClip = distance + 60.0f;
}

void BuildPoppingScene() {
    World& world = Engine::Current().GetWorld();

    // Camera and light
    GameObject& cameraObject = world.CreateRoot("Main Camera");
    cameraObject.SetTag("MainCamera");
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

    // Celebration effects on either side of the toy
    GameObject& effects = world.CreateRoot("Effects");
    ParticleSystem& psa = Burst(effects, "PSa", {-3, -4, -1}, ui::kGold, {1, 1, 1, 1});
    ParticleSystem& psb = Burst(effects, "PSb", {3, -4, -1}, ui::kRed, ui::kGreen);

    // Interface
    GameObject& canvas = ui::Canvas("Canvas");
    GameObject& field = ui::Stretched(canvas, "TouchField");
    UiImage& fieldImage = ui::Image(field, Sprite{}, glm::vec4(0.0f));
    fieldImage.passThrough = true;
    FixedTouchField& touchField = field.AddComponent<FixedTouchField>();

    GameObject& praise = ui::Node(canvas, "Appreciation", {0.5f, 0.5f}, {0, 520}, {760, 300});
    Appreciation& appreciation = praise.AddComponent<Appreciation>();
    GameObject& praiseImage = ui::Stretched(praise, "Image");
    ui::Image(praiseImage, Sprite{}).raycastTarget = false;
    praiseImage.SetActive(false);
    appreciation.image = Ref<GameObject>(praiseImage);
    appreciation.sprites = PraisePictures();

    GameController& controller = cameraObject.AddComponent<GameController>();
    controller.touchField = Ref<FixedTouchField>(touchField);
    controller.PSa = Ref<ParticleSystem>(psa);
    controller.PSb = Ref<ParticleSystem>(psb);

    GameObject& back = ui::Node(canvas, "BackBtn", {0.0f, 1.0f}, {110, -110}, {150, 150});
    Ref<GameController> gc(controller);
    ui::Button(back, "CircleRed", ui::kWhite, "", 0, [gc] {
        if (GameController* c = gc.Get()) c->Back();
    });
    ui::Image(ui::Node(back, "Icon", {0.5f, 0.5f}, {-4, 4}, {96, 96}), ui::KitSprite("ArrowLeft")).raycastTarget = false;

    BuildSettingsDropDown(canvas);

    // Rating panel: five stars pop in one after another above "Rate" and "Later"
    GameObject& rating = ui::Stretched(canvas, "RatingPanel");
    ui::Image(rating, Sprite{}, {0, 0, 0, 0.55f});
    GameObject& ratingBody = ui::Node(rating, "Content", {0.5f, 0.5f}, {0, 0}, {900, 860});
    ui::Image(ratingBody, ui::KitSprite("Panel"), ui::kCream);
    ui::Text(ui::Node(ratingBody, "Title", {0.5f, 1.0f}, {0, -120}, {800, 110}), "Enjoying Tinsel Pop?", 68, ui::kRed,
             0.0f);
    ui::Text(ui::Node(ratingBody, "Message", {0.5f, 1.0f}, {0, -230}, {800, 90}), "Tell us with a few stars!", 46,
             ui::kInk, 0.0f);
    GameObject& stars = ui::Node(ratingBody, "Stars", {0.5f, 0.5f}, {0, 30}, {800, 150});
    for (int i = 0; i < 5; ++i) {
        GameObject& star = ui::Node(stars, std::to_string(i), {0.5f, 0.5f}, {(i - 2) * 155.0f, 0}, {140, 140});
        ui::Image(star, ui::KitSprite("Star"), ui::kGold).raycastTarget = false;
        star.GetTransform().SetLocalScale(0.0f);
    }
    GameObject& yes = ui::Node(ratingBody, "YesBtn", {0.5f, 0.0f}, {0, 300}, {560, 150});
    ui::Button(yes, "ButtonGreen", ui::kWhite, "Rate", 64, [gc] {
        if (GameController* c = gc.Get()) c->yesRating();
    });
    GameObject& no = ui::Node(ratingBody, "NoBtn", {0.5f, 0.0f}, {0, 120}, {400, 130});
    ui::Button(no, "ButtonGrey", ui::kWhite, "Later", 54, [gc] {
        if (GameController* c = gc.Get()) c->noRating();
    });
    rating.SetActive(false);
    controller.ratingPanel = Ref<GameObject>(rating);
    controller.starPanel = Ref<GameObject>(stars);
}

}  // namespace tp
