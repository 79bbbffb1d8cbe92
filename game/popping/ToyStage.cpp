#include "game/popping/ToyStage.h"

#include <string>

#include "engine/assets/Assets.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "game/core/Backdrop.h"
#include "game/core/UiKit.h"
#include "game/menus/Main.h"
#include "game/popping/Appreciation.h"
#include "game/popping/FixedTouchField.h"

namespace tp {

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

FixedTouchField& BuildTouchField(GameObject& canvas) {
    GameObject& field = ui::Stretched(canvas, "TouchField");
    ui::Image(field, Sprite{}, glm::vec4(0.0f)).passThrough = true;
    return field.AddComponent<FixedTouchField>();
}

void BuildPraise(GameObject& canvas, glm::vec2 position, glm::vec2 anchor, glm::vec2 size) {
    GameObject& praise = ui::Node(canvas, "Appreciation", anchor, position, size);
    Appreciation& appreciation = praise.AddComponent<Appreciation>();
    GameObject& praiseImage = ui::Stretched(praise, "Image");
    ui::Image(praiseImage, Sprite{}).hitTarget = false;
    praiseImage.SetActive(false);
    appreciation.image = Ref<GameObject>(praiseImage);
    appreciation.sprites = PraisePictures();
}

Stage BuildToyStage(const StageLook& look) {
    Stage stage;
    stage.camera = BuildCameraAndLight(12.0f, look.clear).camera;
    // The popping scene's own night, so that every toy reads on it as it does there.
    DressBackdropWall(BuildBackdrop(look.backdrop), BackdropLook::Toy);

    // Celebration effects on either side of the toy
    const StageBursts bursts = BuildBursts(BurstLook{}, ui::kGold, {1, 1, 1, 1}, ui::kRed, ui::kGreen);
    stage.PSa = bursts.PSa;
    stage.PSb = bursts.PSb;

    // Interface: the drag field over the play area, the praise picture, back and settings
    GameObject& canvas = ui::Canvas("Canvas");
    stage.canvas = &canvas;
    stage.touchField = &BuildTouchField(canvas);
    BuildPraise(canvas, {0, 380});
    stage.back = &BuildBackButton(canvas, nullptr);
    BuildSettingsDropDown(canvas);
    return stage;
}

}  // namespace tp
