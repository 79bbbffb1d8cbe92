#pragma once
// Tilts the toy a little under a dragging finger and turns it over when a side is complete.
// Added by the scene's controller to the toy it creates; runs after all other per-frame work.

#include <string>

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace tp {

class EndLessGame;
class FixedTouchField;
class GameController;
class QuickPlay;

class cameraFollow : public Cloneable<cameraFollow> {
public:
    void OnStarted() override;
    void OnLateUpdate() override;
    void Turn();      // a side is complete: turn now, or once more after the running turn
    void rotating();  // the completion turn's end

    float xAxis = 22.0f;              // tilt about x wanted by the drag (replaced in the first frame)
    float yAxis = 0.0f;               // turn about y wanted by the drag
    float rotationSensitivity = 0.1f; // degrees per pixel, halved in use
    float SmoothTime = 0.12f;
    glm::vec3 targetRotation{0.0f};   // smoothed angles
    glm::vec3 currentValue{0.0f};     // smoothing velocity
    float minX = -3.0f, maxX = 3.0f;
    float minY = -5.0f, maxY = 5.0f;
    Ref<FixedTouchField> touchfield;
    Ref<GameController> gameManager;  // the scene controller found, by game type (one is set)
    Ref<QuickPlay> gamePlayManager;
    Ref<EndLessGame> EndLessManager;
    std::string angle = "z";          // local axis of the completion turn
    bool RotateMode = false;          // a completion turn is wanted or running
    bool oneTime = false;             // the turn's tween has been started
    glm::vec3 Startoffset{0.0f};
    glm::vec3 offset{0.0f};

private:
    int turnsQueued_ = 0;             // sides completed while a turn was running
};

}  // namespace tp
