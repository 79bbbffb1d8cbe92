#include "game/minigames/puzzle/GlowScene.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "game/core/Buttons.h"
#include "game/core/RatingPanel.h"
#include "game/core/Stage.h"
#include "game/core/UiKit.h"
#include "game/menus/Main.h"
#include "game/minigames/puzzle/GlowGameController.h"
#include "game/minigames/puzzle/LightingAnimation.h"
#include "game/popping/FixedTouchField.h"
#include "game/popping/PoppingScene.h"
#include "game/popping/ToyStage.h"

namespace tp {
namespace {

constexpr glm::vec4 kNight{0.012f, 0.01f, 0.035f, 1.0f};
constexpr glm::vec4 kNeonPink{1.0f, 0.16f, 0.6f, 1.0f};
constexpr glm::vec4 kNeonAqua{0.12f, 1.0f, 0.86f, 1.0f};
constexpr glm::vec4 kNeonGold{1.0f, 0.85f, 0.2f, 1.0f};
constexpr glm::vec4 kNeonViolet{0.6f, 0.3f, 1.0f, 1.0f};

}  // namespace

void FrameGlowToy(Camera& camera, const GameObject& model) {
    FrameModel(camera, model, 0.8f, kPatternButtonShare, kTopButtonsShare);
}

void BuildGlowScene() {
    // Camera with the light player and the controller; a dim light, so unlit rows read as dark
    const StageCamera stageCamera = BuildCameraAndLight(12.0f, kNight);
    GameObject& cameraObject = *stageCamera.camera;
    LightingAnimation& lights = cameraObject.AddComponent<LightingAnimation>();
    Light& light = *stageCamera.light;
    light.color = {0.75f, 0.78f, 1.0f};
    light.intensity = 0.55f;
    light.ambient = {0.07f, 0.06f, 0.12f};

    // Backdrop: faint northern lights in a night sky behind the toy, snow drifting in front of it
    WallLook sky;
    sky.material = "Projection/aurora";
    sky.colors[0] = {0.012f, 0.012f, 0.04f, 1};
    sky.colors[1] = {0.04f, 0.2f, 0.15f, 1};
    sky.colors[2] = {0.16f, 0.06f, 0.26f, 1};
    sky.scale = 5.0f;
    sky.snow = {.color = {0.7f, 0.75f, 1.0f, 0.35f}, .rate = 8.0f, .speed = 0.5f, .fall = 0.5f, .size = 0.3f};
    BuildBackdrop(sky);

    // Celebration sparks on either side of the toy, thrown up from below it
    BurstLook sparks;
    sparks.additive = true;
    sparks.count = 70;
    sparks.speed = 6.5f;
    sparks.lifetime = 1.3f;
    sparks.size = 0.3f;
    sparks.cone = 55.0f;
    const StageBursts bursts = BuildBursts(sparks, kNeonPink, kNeonGold, kNeonAqua, kNeonViolet);

    // Interface: the drag field over the play area and the praise picture
    GameObject& canvas = ui::Canvas("Canvas");
    FixedTouchField& touchField = BuildTouchField(canvas);
    BuildPraise(canvas, {0, 520});

    GlowGameController& controller = cameraObject.AddComponent<GlowGameController>();
    Ref<GlowGameController> gc(controller);
    controller.touchField = Ref<FixedTouchField>(touchField);
    controller.PSa = Ref<ParticleSystem>(*bursts.PSa);
    controller.PSb = Ref<ParticleSystem>(*bursts.PSb);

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
    BuildBackButton(canvas, [gc] {
        if (GlowGameController* c = gc.Get()) c->Back();
    });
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

    // Rating panel: the glow scene shades the screen behind it a little more
    const RatingPanel rating = BuildRatingPanel(
        canvas, "RatingPanel", 0.6f,
        [gc] {
            if (GlowGameController* c = gc.Get()) c->yesRating();
        },
        [gc] {
            if (GlowGameController* c = gc.Get()) c->noRating();
        });
    controller.ratingPanel = Ref<GameObject>(rating.panel);
    controller.starPanel = Ref<GameObject>(rating.stars);
}

}  // namespace tp
