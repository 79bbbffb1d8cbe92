#pragma once
// The stage that quick play and the endless run share: the camera that carries the scene's
// controller, the light, a festive backdrop with falling snow, the celebration effects, and the
// interface's common parts (touch-drag field, praise picture, back button, settings).

#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/Texture.h"
#include "game/core/Stage.h"

namespace tp {

class FixedTouchField;
class GameObject;
class ParticleSystem;
class UiButton;

struct StageLook {
    glm::vec4 clear{0.0f, 0.0f, 0.0f, 1.0f};  // behind everything
    BackdropLook backdrop;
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

// The parts of the toy stage's interface that other toy scenes use too.
FixedTouchField& BuildTouchField(GameObject& canvas);              // "TouchField" over the play area
void BuildPraise(GameObject& canvas, glm::vec2 position);           // "Appreciation", hidden till a completion
std::vector<Sprite> PraisePictures();                              // "Appreciation/0..", as many as there are

}  // namespace tp
