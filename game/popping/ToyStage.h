#pragma once
// The stage that quick play and the endless run share: the camera that carries the scene's
// controller, the light, a festive backdrop with falling snow, the celebration effects, and the
// interface's common parts (touch-drag field, praise picture, back button, settings).

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/Texture.h"
#include "engine/object/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UiButton.h"
#include "game/core/Stage.h"
#include "game/popping/FixedTouchField.h"

namespace tp {

class GameObject;

struct StageLook {
    glm::vec4 clear{0.0f, 0.0f, 0.0f, 1.0f};  // behind everything
    WallLook backdrop;
};

struct Stage {
    GameObject* camera = nullptr;   // "Main Camera": the controller goes here
    GameObject* canvas = nullptr;
    FixedTouchField* touchField = nullptr;
    ParticleSystem* PSa = nullptr;
    ParticleSystem* PSb = nullptr;
    UiButton* back = nullptr;       // the scene binds its back action
};

Stage BuildToyStage(const StageLook& look);

// The controller of a game of random toys on the stage's camera, wired to the stage: the back
// button, the drag field, both bursts, and the glossy silicone its toys are painted from.
template <class Game>
Game& AddToyGame(const Stage& stage) {
    Game& controller = stage.camera->AddComponent<Game>();
    const Ref<Game> game(controller);
    stage.back->onClick.Add(stage.back, [game] {
        if (Game* g = game.Get()) g->Back();
    });
    controller.touchField = Ref<FixedTouchField>(*stage.touchField);
    controller.PSa = Ref<ParticleSystem>(*stage.PSa);
    controller.PSb = Ref<ParticleSystem>(*stage.PSb);
    controller.decoration.material = std::make_shared<Material>("Standard");
    controller.decoration.material->SetFloat("_Gloss", 0.75f);
    return controller;
}

// The parts of the toy stage's interface that other toy scenes use too.
FixedTouchField& BuildTouchField(GameObject& canvas);              // "TouchField" over the play area
// "Appreciation", hidden till a completion
void BuildPraise(GameObject& canvas, glm::vec2 position, glm::vec2 anchor = {0.5f, 0.5f}, glm::vec2 size = {760, 300});
std::vector<Sprite> PraisePictures();                              // "Appreciation/0..", as many as there are

}  // namespace tp
