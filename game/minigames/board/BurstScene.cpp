/*
 * Assembles the scene in code: the surroundings first, then the templates and base materials
 * handed to the GenerateTile on the camera object, then the interface, whose buttons call back
 * into it. This code only fills the controller's fields; the controller builds its board from them
 * in OnStarted, so they have to be set before that hook runs. The callbacks hold a Ref and test it
 * at each press, so they do nothing once the controller is gone.
 */
#include "game/minigames/board/BurstScene.h"

#include <string>

#include "engine/assets/Assets.h"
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
#include "game/minigames/board/BubbleBurst.h"
#include "game/minigames/board/GenerateTile.h"

namespace tp {
namespace {

constexpr int kMaxPictures = 16;            // "Pop It Burst/0..", as many as the content has
constexpr float kButtonPitch = 128.0f;      // the model bar, reference pixels
const glm::vec3 kBoardCentre{0.0f, 0.55f, 0.0f};

// Stops at the first gap, so the pictures must be numbered without holes: with 0, 1 and 3 present
// it returns 2, and picture 3 gets no button.
int PictureCount() {
    int n = 0;
    while (n < kMaxPictures && Assets::Get().Exists("Pop It Burst/" + std::to_string(n) + ".png")) ++n;
    return n;
}

// A template from the content, copied under the hidden holder so the scene can add to it.
GameObject* SceneTemplate(GameObject& holder, const char* path) {
    const auto tpl = Assets::Get().Load<GameObject>(path);
    if (!tpl) {
        Log::Error("burst game: template \"", path, "\" is missing; the board stays empty");
        return nullptr;
    }
    return &Spawn(*tpl, &holder);
}

}  // namespace

void BuildBurstScene() {
    World& world = Engine::Current().GetWorld();

    // Camera and light; backdrop: pine green with falling snow, and a snowy silicone plate behind the board
    GameObject& cameraObject = *BuildCameraAndLight(15.0f, {0.07f, 0.27f, 0.16f, 1.0f}).camera;
    WallLook backdrop;
    backdrop.colors[0] = {0.08f, 0.33f, 0.19f, 1};
    backdrop.colors[1] = {0.93f, 0.96f, 0.95f, 1};
    backdrop.colors[2] = {0.2f, 0.5f, 0.3f, 1};
    BuildBackdrop(backdrop);

    GameObject& plate = world.CreateRoot("Plate");
    // Its face sits just behind the discs, so a pressed dome sinks out of sight into it.
    plate.GetTransform().SetPosition(kBoardCentre + glm::vec3(0, 0, 0.242f));
    MeshRenderer& plateRenderer = plate.AddComponent<MeshRenderer>();
    plateRenderer.mesh = MakeSlabMesh(5.8f, 5.8f, 0.36f, 0.7f, 0.14f);
    auto plateMaterial = std::make_shared<Material>("Standard");
    plateMaterial->SetColor("_Color", {0.88f, 0.93f, 0.97f, 1});
    plateMaterial->SetFloat("_Gloss", 0.6f);
    plateRenderer.SetMaterial(plateMaterial);
    // The rim is wider than the plate, 6.15 against 5.8, and stands 0.118 further back, so it
    // shows as a red border around it.
    GameObject& rim = world.CreateRoot("PlateRim");
    rim.GetTransform().SetPosition(kBoardCentre + glm::vec3(0, 0, 0.36f));
    MeshRenderer& rimRenderer = rim.AddComponent<MeshRenderer>();
    rimRenderer.mesh = MakeSlabMesh(6.15f, 6.15f, 0.3f, 0.85f, 0.12f);
    auto rimMaterial = std::make_shared<Material>("Standard");
    rimMaterial->SetColor("_Color", ui::kRed);
    rimMaterial->SetFloat("_Gloss", 0.7f);
    rimRenderer.SetMaterial(rimMaterial);

    // Templates: hidden copies of the content's board and tile, the tile given its behaviour
    GenerateTile& controller = cameraObject.AddComponent<GenerateTile>();
    GameObject& templates = world.CreateRoot("Templates");
    // The inactive holder keeps both templates out of sight; GenerateTile switches on the copies
    // it spawns, not these.
    templates.SetActive(false);
    if (GameObject* board = SceneTemplate(templates, "Burst/Board")) {
        // CentreBoard later reads this position as the point to centre the picture on.
        board->GetTransform().SetPosition(kBoardCentre);
        controller.board = Ref<GameObject>(*board);
    }
    if (GameObject* tile = SceneTemplate(templates, "Burst/Tile")) {
        // Added to the template once, so that each tile spawned from it brings the behaviour
        // along.
        tile->AddComponent<BubbleBurst>();
        controller.tile = Ref<GameObject>(*tile);
    }
    // These two are bases: TextureReading copies them for each colour and sets only the colour on
    // the copy, so the queue and gloss chosen here carry over to the tiles.
    controller.material = std::make_shared<Material>("Standard");
    controller.material->queue = kTransparentQueue;
    controller.material->SetFloat("_Gloss", 0.9f);
    controller.discMaterial = std::make_shared<Material>("Sprite");
    controller.discMaterial->queue = kTransparentQueue;

    // Interface
    GameObject& canvas = ui::Canvas("Canvas");
    Ref<GenerateTile> gt(controller);

    BuildBackButton(canvas, [gt] {
        if (GenerateTile* c = gt.Get()) c->Back();
    });

    GameObject& title = ui::Node(canvas, "TitleImage", {0.5f, 1.0f}, {0, -330}, {840, 280});
    ui::Image(title, ui::PictureSprite("Burst/Title")).hitTarget = false;
    // Hidden until PlayTitle has set its scale to zero and shows it.
    title.SetActive(false);
    controller.TitleImage = Ref<GameObject>(title);

    // Model bar: a button per picture; the chosen one stands higher and larger on gold
    GameObject& bar = ui::Node(canvas, "LowerBar", {0.5f, 0.0f}, {0, 150}, {1080, 300});
    ui::Image(bar, ui::KitSprite("Panel"), {1.0f, 0.973f, 0.882f, 0.94f}).hitTarget = false;
    // This has to stay the bar's first child, because ActiveModel takes child 0 as the holder of
    // the buttons.
    GameObject& models = ui::Stretched(bar, "Models");
    const int pictures = PictureCount();
    for (int i = 0; i < pictures; ++i) {
        // Centres the row on the bar: with 5 pictures the factors run from -2 to 2, so x goes from
        // -256 to 256 in steps of 128.
        const float x = (static_cast<float>(i) - (pictures - 1) * 0.5f) * kButtonPitch;
        GameObject& button = ui::Node(models, std::to_string(i), {0.5f, 0.5f}, {x, 0}, {120, 120});
        ui::Image(button, ui::PictureSprite("Burst/BarOff"));
        Ref<GameObject> self(button);
        button.AddComponent<UiButton>().onClick.Add(&button, [gt, self] {
            GenerateTile* c = gt.Get();
            const GameObject* b = self.Get();
            // The sibling index serves as the picture number, so the holder may contain nothing
            // but the buttons, in picture order.
            if (c && b) c->ModelSelection(b->SiblingIndex());
        });
        ui::Image(ui::Node(button, "Picture", {0.5f, 0.5f}, {0, 0}, {92, 92}),
                  ui::PictureSprite("Burst/Thumbs/" + std::to_string(i)))
            .hitTarget = false;
    }
    // Two nodes without pictures that serve as height marks: ActiveModel copies their vertical
    // offsets, 34 for the chosen button and -14 for the others.
    GameObject& selectedHeight = ui::Node(bar, "SelectedHeight", {0.5f, 0.5f}, {0, 34}, {10, 10});
    GameObject& otherHeight = ui::Node(bar, "OtherHeight", {0.5f, 0.5f}, {0, -14}, {10, 10});
    // ActiveModel reads both lists by index, so the order matters: bar, chosen height, other
    // height; then the chosen face before the plain one.
    controller.lowerBar = {Ref<GameObject>(bar), Ref<GameObject>(selectedHeight), Ref<GameObject>(otherHeight)};
    controller.lowerBarIcons = {ui::PictureSprite("Burst/BarOn"), ui::PictureSprite("Burst/BarOff")};
}

}  // namespace tp
