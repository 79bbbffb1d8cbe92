#pragma once
// The stage that quick play and the endless run share: the camera that carries the scene's
// controller, the light, a festive backdrop with falling snow, the celebration effects, and the
// interface's common parts (touch-drag field, praise picture, back button, settings).

#include <string>

#include <glm/glm.hpp>

namespace tp {

class FixedTouchField;
class GameObject;
class ParticleSystem;
class UiButton;

struct StageLook {
    glm::vec4 clear{0.0f, 0.0f, 0.0f, 1.0f};  // behind everything
    std::string backdrop = "Projection/snowflakes";
    glm::vec4 backdropColors[3] = {glm::vec4(1.0f), glm::vec4(1.0f), glm::vec4(1.0f)};
    float backdropScale = 0.12f;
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

}  // namespace tp
