/*
 * Poses a toy after the frame's updates: it tilts with the drag and eases back on release, or
 * makes a half turn when asked. Start picks the turn axis, the drag field and the two rest poses,
 * front and back. While RotateMode is on, the tween owns the rotation and the drag pose is not
 * written; afterwards the shared rotation flag tells which rest pose to tilt from.
 */
#include "game/popping/cameraFollow.h"

#include <algorithm>

#include "engine/core/Smoothing.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/core/ColorList.h"
#include "game/core/GlobalValues.h"
#include "game/popping/FixedTouchField.h"
#include "game/popping/EndLessGame.h"
#include "game/popping/GameController.h"
#include "game/popping/QuickPlay.h"

namespace tp {


void cameraFollow::OnStarted() {
    GlobalValues.rotation = false;
    // These two toys turn about y whatever their colour list says; others take the list's axis, or
    // keep `angle` as it was without one.
    const bool turnsAboutY = (GlobalValues.currentCategory == 7 && GlobalValues.currentModel == 11) ||
                             (GlobalValues.currentCategory == 8 && GlobalValues.currentModel == 3);
    // Built, then moved in: GCC 12 misreads a literal assigned to a member string (-Wrestrict).
    std::string axis = angle;
    if (turnsAboutY) {
        axis = std::string(1, 'y');
    } else if (const ColorList* colors = Owner().GetComponent<ColorList>()) {
        axis = colors->angle;
    }
    angle = std::move(axis);
    if (Camera* cam = Camera::Main()) {
        const GameObject& controllers = cam->Owner();
        // The game type picks the controller to look for. If it is not on the camera, the drag
        // field stays empty and the toy eases to its rest pose.
        if (GlobalValues.gameType == GameType::Quickplay) {
            if (QuickPlay* game = controllers.GetComponent<QuickPlay>()) {
                gamePlayManager = Ref<QuickPlay>(game);
                touchfield = game->touchField;
            }
        } else if (GlobalValues.gameType == GameType::EndLess) {
            if (EndLessGame* game = controllers.GetComponent<EndLessGame>()) {
                EndLessManager = Ref<EndLessGame>(game);
                touchfield = game->touchField;
            }
        } else if (GameController* gc = controllers.GetComponent<GameController>()) {
            gameManager = Ref<GameController>(gc);
            touchfield = gc->touchField;
        }
    }
    Startoffset = GetTransform().LocalEulerAngles();
    offset = Startoffset + glm::vec3(0.0f, 180.0f, 0.0f);
}

void cameraFollow::OnLateUpdate() {
    const FixedTouchField* field = touchfield.Get();
    if (field && field->Pressed) {
        yAxis += field->TouchDist.x * rotationSensitivity * 0.5f;
        xAxis -= field->TouchDist.y * rotationSensitivity * 0.5f;
    } else {
        // Zeroing the target, not the pose, lets the smoothing below bring the toy back gradually.
        yAxis = 0.0f;
        xAxis = 0.0f;
    }
    xAxis = std::clamp(xAxis, minX, maxX);
    yAxis = std::clamp(yAxis, minY, maxY);

    const float dt = Time::Delta();
    targetRotation.x = SmoothTowards(targetRotation.x, xAxis, currentValue.x, SmoothTime, dt);
    targetRotation.y = SmoothTowards(targetRotation.y, yAxis, currentValue.y, SmoothTime, dt);
    targetRotation.z = SmoothTowards(targetRotation.z, 0.0f, currentValue.z, SmoothTime, dt);

    const glm::vec3 t = targetRotation;
    // With a start rotation of zero and a tilt of (10, 20, 0), the front pose is (-10, -20, 0) and
    // the back pose (10, 160, 0). The x tilt changes sign because the back is seen half a turn
    // round.
    if (!RotateMode) {
        if (!GlobalValues.rotation) {
            GetTransform().SetEulerAngles({Startoffset.x - t.x, Startoffset.y - t.y, t.z});
        } else {
            GetTransform().SetEulerAngles({t.x + offset.x, offset.y - t.y, t.z + offset.z});
        }
    } else if (!oneTime) {
        // Late update runs each frame while RotateMode is on; this latch keeps it from starting
        // another half turn on top of the running one.
        oneTime = true;
        Ref<cameraFollow> self(this);
        Tweens::Current().RotateAdd(Owner(), angle, 180.0f,
                                    TweenOptions{.time = 1.0f,
                                                 .ease = Ease::Linear,
                                                 .onComplete =
                                                     [self] {
                                                         if (cameraFollow* f = self.Get()) f->rotating();
                                                     },
                                                 .callbackOwner = Ref<Object>(this)});
    }
}

// Three calls in a row from rest set RotateMode and queue two, so three half turns play one after
// another.
void cameraFollow::Turn() {
    // A second side finished inside the turn would otherwise end the one turn for both, and the
    // toy would jump to the face the two sides leave in front.
    if (RotateMode) ++turnsQueued_;
    else RotateMode = true;
}

void cameraFollow::rotating() {
    // Released before the queue is checked, or a queued turn would find the latch closed and never
    // start.
    oneTime = false;
    if (turnsQueued_ > 0) {
        --turnsQueued_;  // RotateMode stays on: the next late update starts the next turn
        return;
    }
    RotateMode = false;
}

}  // namespace tp
