#pragma once
// Small self-contained behaviours that scene content places: a spinning, pulsing ornament, a
// steadily turning sticker, the one-time gallery hint, and a cube that tumbles under the arrows.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace tp {

class RotateSelf : public Cloneable<RotateSelf> {
public:
    void OnStarted() override;
    void OnUpdate() override;
    glm::vec3 angle{0.0f};  // current angles
};

class StickerPopAnim : public Cloneable<StickerPopAnim> {
public:
    void OnUpdate() override;
    int rotationDirection = -1;
    int rotationStep = 1;
    glm::vec3 currentRotation{0.0f};
    glm::vec3 targetRotation{0.0f};

private:
    bool stepping_ = false;  // a step is under way and the next one waits for its check
};

class Tutorial : public Cloneable<Tutorial> {
public:
    void OnStarted() override;
    Ref<GameObject> TutorialPnl;
};

class TouchController : public Cloneable<TouchController> {
public:
    void OnUpdate() override;
    float tumblingDuration = 0.25f;
    bool isTumbling = false;

private:
    glm::vec3 axis_{0.0f};
    glm::vec3 pivot_{0.0f};
    glm::vec3 startPosition_{0.0f};
    glm::vec3 direction_{0.0f};
    glm::quat startRotation_{1, 0, 0, 0};
    float elapsed_ = 0.0f;
};

}  // namespace tp
