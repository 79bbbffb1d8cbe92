/*
 * Builds the slime toy from code: camera, light and backdrop first, then the dish, the slime and
 * the interface. The SlimeManager and the touch input sit on the camera object, while the deformer
 * sits on the slime itself. The manager is handed the pictures and the slime's renderer here, and
 * the buttons reach it through a Ref.
 */
#include "game/minigames/board/SlimeScene.h"

#include <string>

#include "engine/assets/Assets.h"
#include "engine/assets/Texture.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shapes.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "game/core/Stage.h"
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
        // The first gap ends the list: with 0, 1 and 3 present, only 0 and 1 are taken.
        if (!Assets::Get().Exists(path + ".png")) break;
        // A picture that exists but fails to load is left out, so the list holds no null entries
        // and its indices may differ from the file numbers.
        if (auto picture = Assets::Get().Load<Texture>(path)) pictures.push_back(std::move(picture));
    }
    return pictures;
}

}  // namespace

void BuildSlimeScene() {
    World& world = Engine::Current().GetWorld();

    // Camera and light; backdrop: berry red with snowflakes and falling snow
    GameObject& cameraObject = *BuildCameraAndLight(15.0f, {0.36f, 0.07f, 0.2f, 1.0f}).camera;
    BackdropLook backdrop;
    backdrop.colors[0] = {0.45f, 0.07f, 0.22f, 1};
    backdrop.colors[1] = {0.96f, 0.92f, 0.95f, 1};
    backdrop.colors[2] = {0.65f, 0.2f, 0.35f, 1};
    BuildBackdrop(backdrop);

    // A pine-green dish with a gold rim for the slime to rest in
    auto dishPart = [&](const char* name, glm::vec2 size, float corner, float z, glm::vec4 colour) {
        GameObject& part = world.CreateRoot(name);
        part.GetTransform().SetPosition({0, 0.3f, z});
        MeshRenderer& r = part.AddComponent<MeshRenderer>();
        r.mesh = MakeSlabMesh(size.x, size.y, 0.4f, corner, 0.16f);
        // A material for each part, since rim and dish differ in colour.
        auto m = std::make_shared<Material>("Standard");
        m->SetColor("_Color", colour);
        m->SetFloat("_Gloss", 0.8f);
        r.SetMaterial(m);
    };
    // The rim is 0.5 larger than the dish both ways, which leaves a gold band of 0.25 on each
    // side; the corner values differ by the same 0.25, so the band stays even around the bends.
    // The z values keep the layers apart: slime at 0, dish at 1.2, rim at 1.5.
    dishPart("DishRim", {5.9f, 5.2f}, 2.3f, 1.5f, ui::kGold);
    dishPart("Dish", {5.4f, 4.7f}, 2.05f, 1.2f, {0.12f, 0.42f, 0.2f, 1.0f});

    // The slime
    SlimeManager& manager = cameraObject.AddComponent<SlimeManager>();
    cameraObject.AddComponent<SlimeDeformInput>();
    // Has to be filled before the manager's OnStarted, which draws its first index from the size
    // of this list.
    manager.SlimeTexture = SlimePictures();
    if (const auto tpl = Assets::Get().Load<GameObject>("Slime/Slime")) {
        GameObject& slime = Spawn(*tpl);
        slime.GetTransform().SetPosition({0, 0.3f, 0});
        // Must be on the object that carries both the collider and the mesh: the touch input looks
        // for it on the owner of the collider its ray hits, and it deforms the mesh of its own
        // object.
        slime.AddComponent<MeshDeformer>();
        manager.slimeMesh = Ref<MeshRenderer>(slime.GetComponent<MeshRenderer>());
    } else {
        // The scene still opens without the slime; slimeMesh stays empty, which the manager checks
        // for, and the back button works.
        Log::Error("slime toy: template \"Slime/Slime\" is missing; there is no slime to squish");
    }

    // Interface
    GameObject& canvas = ui::Canvas("Canvas");
    Ref<SlimeManager> sm(manager);
    BuildBackButton(canvas, [sm] {
        if (SlimeManager* m = sm.Get()) m->BackToGallery();
    });

    GameObject& pictureButton = ui::Node(canvas, "PictureBtn", {0.5f, 0.0f}, {0, 210}, {200, 200});
    ui::Image(pictureButton, ui::PictureSprite("Slime/Button"));
    pictureButton.AddComponent<UiButton>().onClick.Add(&pictureButton, [sm] {
        if (SlimeManager* m = sm.Get()) m->ChangeTexture();
    });
    ui::Text(ui::Node(canvas, "Hint", {0.5f, 0.0f}, {0, 400}, {900, 90}), "Squish the slime!", 60, ui::kWhite, 5.0f);
}

}  // namespace tp
