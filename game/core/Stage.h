#pragma once
// The parts a toy scene's stage is built from, in the order the scenes build them: the camera
// (the scene's controller goes on it) with its light, a far wall under a projected pattern with
// snow falling in front of it, celebration bursts on either side of the toy, and the back button.

#include <functional>
#include <string>

#include <glm/glm.hpp>

namespace tp {

class GameObject;
class Light;
class ParticleSystem;
class UiButton;

struct StageCamera {
    GameObject* camera = nullptr;  // "Main Camera"
    Light* light = nullptr;        // on "Directional Light", from the top left, in front
};

struct BackdropLook {
    std::string material = "Projection/snowflakes";
    glm::vec4 colors[3] = {glm::vec4(1.0f), glm::vec4(1.0f), glm::vec4(1.0f)};
    float scale = 0.12f;
    glm::vec4 snowColor{1.0f, 1.0f, 1.0f, 0.85f};
    float snowRate = 12.0f;   // flakes a second
    float snowSpeed = 0.6f;   // at birth
    float snowFall = 0.6f;    // the gravity that pulls them down
    float snowSize = 0.35f;
};

struct BurstLook {
    bool additive = false;  // sparks that add light rather than cover
    int count = 60;
    float speed = 6.0f;
    float lifetime = 1.2f;
    float size = 0.35f;
    float cone = 60.0f;
};

struct StageBursts {
    ParticleSystem* PSa = nullptr;  // left of the toy
    ParticleSystem* PSb = nullptr;  // right of the toy
};

// `distance` is how far in front of the toy the camera stands.
StageCamera BuildCameraAndLight(float distance, glm::vec4 clear);
GameObject& BuildBackdrop(const BackdropLook& look);
// "Effects" with "PSa" (colours a1, b1) and "PSb" (a2, b2), below the toy on either side.
StageBursts BuildBursts(const BurstLook& look, glm::vec4 a1, glm::vec4 b1, glm::vec4 a2, glm::vec4 b2);
// "BackBtn" in the top left corner, `position` from it: a red circle with an arrow.
UiButton& BuildBackButton(GameObject& canvas, std::function<void()> onClick, glm::vec2 position = {110, -110});

}  // namespace tp
