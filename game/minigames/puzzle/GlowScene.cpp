#include "game/minigames/puzzle/GlowScene.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shapes.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "game/core/Buttons.h"
#include "game/core/UiKit.h"
#include "game/menus/Main.h"
#include "game/minigames/puzzle/GlowGameController.h"
#include "game/minigames/puzzle/LightingAnimation.h"
#include "game/popping/Appreciation.h"
#include "game/popping/FixedTouchField.h"
#include "game/popping/PoppingScene.h"

namespace tp {
namespace {

constexpr glm::vec4 kNight{0.012f, 0.01f, 0.035f, 1.0f};
constexpr glm::vec4 kNeonPink{1.0f, 0.16f, 0.6f, 1.0f};
constexpr glm::vec4 kNeonAqua{0.12f, 1.0f, 0.86f, 1.0f};
constexpr glm::vec4 kNeonGold{1.0f, 0.85f, 0.2f, 1.0f};
constexpr glm::vec4 kNeonViolet{0.6f, 0.3f, 1.0f, 1.0f};

// Sparks that add light rather than cover, thrown up from below the toy.
ParticleSystem& Sparks(GameObject& parent, const char* name, glm::vec3 position, glm::vec4 a, glm::vec4 b) {
    GameObject& o = parent.AddChild(name);
    o.GetTransform().SetLocalPosition(position);
    ParticleSystem& ps = o.AddComponent<ParticleSystem>();
    ps.startColor = a;
    ps.startColor2 = b;
    ps.additive = true;
    ps.count = 70;
    ps.startSpeed = 6.5f;
    ps.startLifetime = 1.3f;
    ps.startSize = 0.3f;
    ps.coneAngle = 55.0f;
    return ps;
}

std::vector<Sprite> PraisePictures() {
    std::vector<Sprite> sprites;
    for (int i = 0; i < 16; ++i) {
        const std::string picture = "Appreciation/" + std::to_string(i);
        if (!Assets::Get().Exists(picture + ".png")) break;  // the pictures run from 0 without gaps
        Sprite s = ui::PictureSprite(picture);
        if (!s.texture) break;
        sprites.push_back(std::move(s));
    }
    return sprites;
}

}  // namespace

void FrameGlowToy(Camera& camera, const GameObject& model) {
    FrameModel(camera, model, 0.8f, kPatternButtonShare, kTopButtonsShare);
}

void BuildGlowScene() {
    World& world = Engine::Current().GetWorld();

    // Camera with the light player and the controller; a dim light, so unlit rows read as dark
    GameObject& cameraObject = world.CreateRoot("Main Camera");
    cameraObject.SetTag(kMainCameraTag);
    cameraObject.GetTransform().SetPosition({0, 0, -12});
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.fieldOfView = 40.0f;
    camera.clearColor = kNight;
    LightingAnimation& lights = cameraObject.AddComponent<LightingAnimation>();
    GameObject& lamp = world.CreateRoot("Directional Light");
    lamp.GetTransform().SetEulerAngles({35, 30, 0});
    Light& light = lamp.AddComponent<Light>();
    light.color = {0.75f, 0.78f, 1.0f};
    light.intensity = 0.55f;
    light.ambient = {0.07f, 0.06f, 0.12f};

    // Backdrop: faint northern lights in a night sky behind the toy, snow drifting in front of it
    GameObject& backdrop = world.CreateRoot("Backdrop");
    backdrop.GetTransform().SetPosition({0, 0, 25});
    backdrop.GetTransform().SetLocalScale({60, 100, 1});
    MeshRenderer& sky = backdrop.AddComponent<MeshRenderer>();
    sky.mesh = MakeQuadMesh();
    auto skyMaterial = std::make_shared<Material>("Projection/aurora");
    skyMaterial->SetColor("_Color", {0.012f, 0.012f, 0.04f, 1});
    skyMaterial->SetColor("_Color2", {0.04f, 0.2f, 0.15f, 1});
    skyMaterial->SetColor("_Color3", {0.16f, 0.06f, 0.26f, 1});
    skyMaterial->SetFloat("_Scale", 5.0f);
    sky.SetMaterial(skyMaterial);
    ParticleSystem& snow = backdrop.AddChild("Snow").AddComponent<ParticleSystem>();
    snow.GetTransform().SetLocalPosition({0, 0.45f, -0.5f});
    snow.startColor = snow.startColor2 = {0.7f, 0.75f, 1.0f, 0.35f};
    snow.count = 0;
    snow.rate = 8.0f;
    snow.duration = 1e9f;
    snow.startSpeed = 0.5f;
    snow.startLifetime = 9.0f;
    snow.gravity = {0, -0.5f, 0};
    snow.shapeRadius = 14.0f;
    snow.startSize = 0.3f;
    snow.fadeOut = false;
    snow.playOnStart = true;

    // Celebration sparks on either side of the toy
    GameObject& effects = world.CreateRoot("Effects");
    ParticleSystem& psa = Sparks(effects, "PSa", {-3, -4, -1}, kNeonPink, kNeonGold);
    ParticleSystem& psb = Sparks(effects, "PSb", {3, -4, -1}, kNeonAqua, kNeonViolet);

    // Interface: the drag field over the play area and the praise picture
    GameObject& canvas = ui::Canvas("Canvas");
    GameObject& field = ui::Stretched(canvas, "TouchField");
    ui::Image(field, Sprite{}, glm::vec4(0.0f)).passThrough = true;
    FixedTouchField& touchField = field.AddComponent<FixedTouchField>();

    GameObject& praise = ui::Node(canvas, "Appreciation", {0.5f, 0.5f}, {0, 520}, {760, 300});
    Appreciation& appreciation = praise.AddComponent<Appreciation>();
    GameObject& praiseImage = ui::Stretched(praise, "Image");
    ui::Image(praiseImage, Sprite{}).hitTarget = false;
    praiseImage.SetActive(false);
    appreciation.image = Ref<GameObject>(praiseImage);
    appreciation.sprites = PraisePictures();

    GlowGameController& controller = cameraObject.AddComponent<GlowGameController>();
    Ref<GlowGameController> gc(controller);
    controller.touchField = Ref<FixedTouchField>(touchField);
    controller.PSa = Ref<ParticleSystem>(psa);
    controller.PSb = Ref<ParticleSystem>(psb);

    // The toy's materials: glossy silicone for the base, a glossier one whose emission is the light
    controller.material = std::make_shared<Material>("Standard");
    controller.material->name = "Glow base";
    controller.material->SetFloat("_Gloss", 0.7f);
    controller.emissionmaterial = std::make_shared<Material>("Standard");
    controller.emissionmaterial->name = "Glow row";
    controller.emissionmaterial->SetFloat("_Gloss", 0.9f);
    controller.emissionmaterial->SetFloat("_Halo", 1.0f);
    controller.emissionmaterial->EnableKeyword("_EMISSION");
    controller.neonTexture = Assets::Get().Load<Texture>("Glow/NeonTable");

    // Back button and the settings drop-down, top left
    GameObject& back = ui::Node(canvas, "BackBtn", {0.0f, 1.0f}, {110, -110}, {150, 150});
    ui::Button(back, "CircleRed", ui::kWhite, "", 0, [gc] {
        if (GlowGameController* c = gc.Get()) c->Back();
    });
    ui::Image(ui::Node(back, "Icon", {0.5f, 0.5f}, {-4, 4}, {96, 96}), ui::KitSprite("ArrowLeft")).hitTarget = false;
    BuildSettingsDropDown(canvas);

    // Pattern button, bottom centre: its icon blinks between two frames
    GameObject& patternBtn = ui::Node(canvas, "PatternBtn", {0.5f, 0.0f}, {0, 170}, {230, 230});
    Ref<LightingAnimation> player(lights);
    ui::Button(patternBtn, "CircleGold", ui::kWhite, "", 0, [player] {
        Click();
        if (LightingAnimation* l = player.Get()) l->patternSelectionByUser();
    });
    GameObject& icon = ui::Node(patternBtn, "Pattern", {0.5f, 0.5f}, {0, 0}, {190, 190});
    controller.PatternSprites = {ui::PictureSprite("Glow/Pattern0"), ui::PictureSprite("Glow/Pattern1")};
    UiImage& iconImage = ui::Image(icon, controller.PatternSprites[0]);
    iconImage.hitTarget = false;
    controller.Pattern = Ref<UiImage>(iconImage);
    ui::Text(ui::Node(patternBtn, "Caption", {0.5f, 0.0f}, {0, -40}, {420, 60}), "Light show", 40, ui::kWhite, 3.0f);

    // Rating panel: five stars pop in one after another above "Rate" and "Later"
    GameObject& rating = ui::Stretched(canvas, "RatingPanel");
    ui::Image(rating, Sprite{}, {0, 0, 0, 0.6f});
    GameObject& card = ui::Node(rating, "Content", {0.5f, 0.5f}, {0, 60}, {900, 980});
    ui::Image(card, ui::KitSprite("Panel"), ui::kCream);
    ui::Text(ui::Node(card, "Title", {0.5f, 1.0f}, {0, -110}, {800, 110}), "Enjoying Tinsel Pop?", 68, ui::kRed, 0.0f);
    ui::Text(ui::Node(card, "Message", {0.5f, 1.0f}, {0, -240}, {800, 90}), "Tell us with a few stars!", 46,
             ui::kInk, 0.0f);
    GameObject& stars = ui::Node(card, "Stars", {0.5f, 0.5f}, {0, 60}, {800, 150});
    for (int k = 0; k < 5; ++k) {
        GameObject& star = ui::Node(stars, std::to_string(k), {0.5f, 0.5f}, {(k - 2) * 155.0f, 0}, {140, 140});
        ui::Image(star, ui::KitSprite("Star"), ui::kGold).hitTarget = false;
        star.GetTransform().SetLocalScale(0.0f);
    }
    GameObject& yes = ui::Node(card, "YesBtn", {0.5f, 0.0f}, {0, 220}, {560, 150});
    ui::Button(yes, "ButtonGreen", ui::kWhite, "Rate", 64, [gc] {
        if (GlowGameController* c = gc.Get()) c->yesRating();
    });
    GameObject& no = ui::Node(card, "NoBtn", {0.5f, 0.0f}, {0, 60}, {400, 130});
    ui::Button(no, "ButtonGrey", ui::kWhite, "Later", 54, [gc] {
        if (GlowGameController* c = gc.Get()) c->noRating();
    });
    rating.SetActive(false);
    controller.ratingPanel = Ref<GameObject>(rating);
    controller.starPanel = Ref<GameObject>(stars);
}

}  // namespace tp
