/*
 * Animates objects through independent components that share no state with one another. The two
 * turning ones write Euler angles back every frame, and the hint acts once, at its start. The cube
 * alternates between waiting for a key and playing a roll from the pose it stored when the key was
 * seen.
 */
#include "game/core/SavedKeys.h"
#include "game/popping/Decorations.h"

#include <cmath>

#include <glm/gtx/rotate_vector.hpp>

#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/store/SavedSettings.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/core/GlobalValues.h"

namespace tp {

void RotateSelf::OnStarted() {
    angle = GetTransform().EulerAngles();
    Tweens::Current().Punch(Owner(), glm::vec3(0.35f),
                                 TweenOptions{.time = 1.5f, .loop = Loop::PingPong, .loops = -1});
}

void RotateSelf::OnUpdate() {
    // The angles are read once at the start and then only added to here, so a rotation set from
    // elsewhere is overwritten on the next frame. At 35 degrees a second, a full turn takes about
    // 10.3 seconds.
    angle.z += 35.0f * Time::Delta();
    GetTransform().SetEulerAngles(angle);
}

void StickerPopAnim::OnUpdate() {
    currentRotation = GetTransform().EulerAngles();
    targetRotation.z = currentRotation.z + static_cast<float>(rotationDirection);
    // A new step starts only while the whole degrees still differ in the direction of travel,
    // which with the defaults is every frame: one degree a frame.
    const float wholeNow = std::floor(currentRotation.z);
    const float wholeTarget = std::floor(targetRotation.z);
    // At 10.5 degrees with direction -1 the target is 9.5; the floors 10 and 9 differ, so the step
    // is taken.
    const bool differs = rotationDirection < 0 ? wholeNow > wholeTarget : wholeNow < wholeTarget;
    if (stepping_ && !differs) return;
    stepping_ = true;
    currentRotation.z += static_cast<float>(rotationDirection * rotationStep);
    GetTransform().SetEulerAngles(currentRotation);
}

void Tutorial::OnStarted() {
    GameObject* panel = TutorialPnl.Get();
    // Needs at least one completed model. The saved key is set before the panel opens, so later
    // starts return here.
    if (!panel || keys::TutorialActive.Get() != 0 || GlobalValues.modelCompleted <= 0) return;
    keys::TutorialActive.Set(1);
    panel->SetActive(true);
    GameObject* content = panel->Child(0);
    GameObject* hand = content ? content->Child(2) : nullptr;
    if (hand)
        Tweens::Current().RotateAdd(*hand, "z", 20.0f,
                                    TweenOptions{.time = 1.0f, .ease = Ease::Linear, .loop = Loop::PingPong, .loops = -1});
}

void TouchController::OnUpdate() {
    Transform& t = GetTransform();
    if (isTumbling) {
        const float dt = Time::Delta();
        const float step = std::min(dt, tumblingDuration - elapsed_);
        elapsed_ += dt;
        if (elapsed_ < tumblingDuration) {
            // With the default 0.25 seconds this is 360 degrees a second, so a frame of 0.05
            // seconds turns the cube by 18.
            const float degrees = 90.0f / tumblingDuration * step;
            const glm::quat turn = glm::angleAxis(glm::radians(degrees), axis_);
            t.SetPosition(pivot_ + turn * (t.Position() - pivot_));
            t.SetRotation(turn * t.Rotation());
            return;
        }
        // The final pose is computed from the stored start, so rounding errors of the frames do
        // not add up over many rolls.
        t.SetRotation(glm::angleAxis(glm::radians(90.0f), axis_) * startRotation_);
        t.SetPosition(startPosition_ + direction_);
        isTumbling = false;
        return;
    }
    const Input* input = Input::Current();
    if (!input) return;
    glm::vec3 dir(0.0f);
    // Later tests win when several keys are held, so Right beats Left and no roll is diagonal.
    if (input->KeyHeld(Key::Up)) dir = {0, 0, 1};
    if (input->KeyHeld(Key::Down)) dir = {0, 0, -1};
    if (input->KeyHeld(Key::Left)) dir = {-1, 0, 0};
    if (input->KeyHeld(Key::Right)) dir = {1, 0, 0};
    if (dir == glm::vec3(0.0f)) return;
    // Tumbles over the bottom edge that faces the way it goes.
    direction_ = dir;
    axis_ = glm::normalize(glm::cross(glm::vec3(0, 1, 0), dir));
    startPosition_ = t.Position();
    startRotation_ = t.Rotation();
    // Assumes a cube of side 1. From (0, 0.5, 0) going right, the pivot is (0.5, 0, 0) and the
    // roll ends at (1, 0.5, 0).
    pivot_ = startPosition_ + 0.5f * glm::vec3(0, -1, 0) + 0.5f * dir;
    elapsed_ = 0.0f;
    isTumbling = true;
}

}  // namespace tp
