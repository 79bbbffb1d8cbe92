#include "game/minigames/board/SlimeScene.h"

#include <string>

#include "engine/assets/Assets.h"
#include "engine/assets/Texture.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shapes.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "game/core/UiKit.h"
#include "game/minigames/board/MeshDeformer.h"
#include "game/minigames/board/SlimeDeformInput.h"
#include "game/minigames/board/SlimeManager.h"

namespace tp {
namespace {

constexpr int kMaxPictures = 16;  // "Slime/0..", as many as the content has

std::vector<std::shared_ptr<Texture>> SlimePictures() {
    std::vector<std::shared_ptr<Texture>> pictures;
    for (int i = 0; i < kMaxPictures; ++i) {
        const std::string path = "Slime/" + std::to_string(i);
        if (!Assets::Get().Exists(path + ".png")) break;
        if (auto picture = Assets::Get().Load<Texture>(path)) pictures.push_back(std::move(picture));
    }
    return pictures;
}

}  // namespace

void BuildSlimeScene() {
    World& world = Engine::Current().GetWorld();

    // Camera and light
    GameObject& cameraObject = world.CreateRoot("Main Camera");
    cameraObject.SetTag(kMainCameraTag);
    cameraObject.GetTransform().SetPosition({0, 0, -15});
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.fieldOfView = 40.0f;
    camera.clearColor = {0.36f, 0.07f, 0.2f, 1.0f};
    GameObject& light = world.CreateRoot("Directional Light");
    light.GetTransform().SetEulerAngles({35, 30, 0});
    light.AddComponent<Light>();

    // Backdrop: berry red with snowflakes and falling snow
    GameObject& backdrop = world.CreateRoot("Backdrop");
    backdrop.GetTransform().SetPosition({0, 0, 25});
    backdrop.GetTransform().SetLocalScale({60, 100, 1});
    MeshRenderer& wall = backdrop.AddComponent<MeshRenderer>();
    wall.mesh = MakeQuadMesh();
    auto wallMaterial = std::make_shared<Material>("Projection/snowflakes");
    wallMaterial->SetColor("_Color", {0.45f, 0.07f, 0.22f, 1});
    wallMaterial->SetColor("_Color2", {0.96f, 0.92f, 0.95f, 1});
    wallMaterial->SetColor("_Color3", {0.65f, 0.2f, 0.35f, 1});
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

    // A pine-green dish with a gold rim for the slime to rest in
    auto dishPart = [&](const char* name, glm::vec2 size, float corner, float z, glm::vec4 colour) {
        GameObject& part = world.CreateRoot(name);
        part.GetTransform().SetPosition({0, 0.3f, z});
        MeshRenderer& r = part.AddComponent<MeshRenderer>();
        r.mesh = MakeSlabMesh(size.x, size.y, 0.4f, corner, 0.16f);
        auto m = std::make_shared<Material>("Standard");
        m->SetColor("_Color", colour);
        m->SetFloat("_Gloss", 0.8f);
        r.SetMaterial(m);
    };
    dishPart("DishRim", {5.9f, 5.2f}, 2.3f, 1.5f, ui::kGold);
    dishPart("Dish", {5.4f, 4.7f}, 2.05f, 1.2f, {0.12f, 0.42f, 0.2f, 1.0f});

    // The slime
    SlimeManager& manager = cameraObject.AddComponent<SlimeManager>();
    cameraObject.AddComponent<SlimeDeformInput>();
    manager.SlimeTexture = SlimePictures();
    if (const auto tpl = Assets::Get().Load<GameObject>("Slime/Slime")) {
        GameObject& slime = Spawn(*tpl);
        slime.GetTransform().SetPosition({0, 0.3f, 0});
        slime.AddComponent<MeshDeformer>();
        manager.slimeMesh = Ref<MeshRenderer>(slime.GetComponent<MeshRenderer>());
    } else {
        Log::Error("slime toy: template \"Slime/Slime\" is missing; there is no slime to squish");
    }

    // Interface
    GameObject& canvas = ui::Canvas("Canvas");
    Ref<SlimeManager> sm(manager);
    GameObject& back = ui::Node(canvas, "BackBtn", {0.0f, 1.0f}, {110, -110}, {150, 150});
    ui::Button(back, "CircleRed", ui::kWhite, "", 0, [sm] {
        if (SlimeManager* m = sm.Get()) m->BackToGallery();
    });
    ui::Image(ui::Node(back, "Icon", {0.5f, 0.5f}, {-4, 4}, {96, 96}), ui::KitSprite("ArrowLeft")).hitTarget = false;

    GameObject& pictureButton = ui::Node(canvas, "PictureBtn", {0.5f, 0.0f}, {0, 210}, {200, 200});
    ui::Image(pictureButton, ui::PictureSprite("Slime/Button"));
    pictureButton.AddComponent<UiButton>().onClick.Add(&pictureButton, [sm] {
        if (SlimeManager* m = sm.Get()) m->ChangeTexture();
    });
    ui::Text(ui::Node(canvas, "Hint", {0.5f, 0.0f}, {0, 400}, {900, 90}), "Squish the slime!", 60, ui::kWhite, 5.0f);
}

}  // namespace tp
