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

// Flakes that fall for as long as the scene runs and never fade; what differs between scenes.
struct SnowLook {
    glm::vec4 color{1.0f, 1.0f, 1.0f, 0.85f};
    int already = 0;          // flakes in the air from the first frame
    float rate = 12.0f;       // flakes a second
    float speed = 0.6f;       // at birth
    float lifetime = 9.0f;
    float fall = 0.6f;        // the gravity that pulls them down
    float drag = 1.0f;        // speed lost a second, as a fraction
    float radius = 14.0f;     // of the cloud they start in
    float size = 0.35f;
    float endSize = 0.2f;     // at the end of their life, as a fraction of `size`
};

struct WallLook {
    std::string material = "Projection/snowflakes";
    glm::vec4 colors[3] = {glm::vec4(1.0f), glm::vec4(1.0f), glm::vec4(1.0f)};
    float scale = 0.12f;
    SnowLook snow;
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
GameObject& BuildBackdrop(const WallLook& look);
// Snow falling from `object` (placed by the caller), from the first frame on.
ParticleSystem& FallingSnow(GameObject& object, const SnowLook& look);
// "Effects" with "PSa" (colours a1, b1) and "PSb" (a2, b2), below the toy on either side.
StageBursts BuildBursts(const BurstLook& look, glm::vec4 a1, glm::vec4 b1, glm::vec4 a2, glm::vec4 b2);
// "BackBtn" in the top left corner, `position` from it: a red circle with an arrow.
UiButton& BuildBackButton(GameObject& canvas, std::function<void()> onClick, glm::vec2 position = {110, -110});

}  // namespace tp
