#pragma once
// A bubble of the step game. One behaviour serves every kind, told apart by its own
// `numberOfTapsRequired` and by the name of its unit (the bubble's parent): plain bubbles, "seq"
// bubbles popped in order, "row" bubbles popped row by row under blinking side lights, "special"
// bubbles on the two-sided plate that turns over half-way, tap-count bubbles (a countdown of
// three taps, counted at the fourth), squeeze bubbles (70) that must be tapped faster than they
// sink back, and the finish line's "last" bubbles. A bubble reacts only while a level runs and
// its step is the current one.
//
// Object relations: bubble -> unit -> holder (named its number of units, with `collision`) ->
// step root (named its step number; the finish line's is named "last").

#include <memory>

#include <glm/glm.hpp>

#include "engine/input/PointerHandler.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace tp {

class BoxCollider;
class MeshRenderer;

class popIt : public Cloneable<popIt>, public PointerHandler {
public:
    static constexpr int kTouch = 1;
    static constexpr int kTapCount = 3;
    static constexpr int kSqueeze = 70;
    static constexpr float kPressed = 70.0f;      // blend weight of a popped bubble
    static constexpr float kSqueezeDone = 40.0f;  // weight a squeeze bubble must reach

    // Pointer entry points
    void OnPointerEnter(const PointerEventData& data) override;  // touch or slide: touch bubbles
    void OnPointerDown(const PointerEventData& data) override;   // a tap: tap-count and squeeze bubbles
    void OnPointerUp(const PointerEventData& data) override;

    // Tween updates and completions
    void tweenOnUpdateCallBack(float newValue);
    void tweenOnUpdateCallBackForsingle(float newValue);
    void onComp();        // the two-sided plate has turned over
    void CheckLast();     // the finish-line check after every touch

    // Hooks
    void OnCreated() override;
    void OnUpdate() override;
    std::string_view TypeName() const override { return "popIt"; }

    // Template settings
    int numberOfTapsRequired = kTouch;         // 1, 3 or 70
    std::shared_ptr<const GameObject> canvas;  // countdown label of tap-count bubbles; child 0 a text

    // Parts
    Ref<MeshRenderer> blendshape;       // own mesh; blend shape 0 is the press
    Ref<MeshRenderer> blendshape1;      // squeeze: the unit's child 2 (the cap)
    Ref<MeshRenderer> blendshape2;      // squeeze: the unit's child 1
    Ref<BoxCollider> boxCollider;

    // State
    float value = 0.0f;                 // current press weight
    int gameObectName = 0;              // the bubble's step number, as last read
    bool isFirst = true;                // no tap yet (tap-count)
    int lesser = 3;                     // taps still shown on the countdown
    int addingValue = 0;                // press target of a tap-count bubble
    Ref<GameObject> countDown;          // the countdown label made at the first tap
    float singleCounter = 0.0f;         // squeeze target level
    float SingleValue = 0.0f;           // last squeeze tween target
    bool iscontinue = true;             // squeeze not yet complete
    bool ExitOffOn = true;              // the pointer is up, so the squeeze sinks

private:
    GameObject* Unit() const;
    GameObject* Holder() const;
    GameObject* StepRoot() const;
    int StepNumber() const;             // the step root's name as a number
    void Press();
    void CountPop();
    void SqueezeTo(float from, float to);
    void PopTouch();                    // by the unit's kind
    void PopSequence(GameObject& step, GameObject& holder);
    void PopRow(GameObject& step, GameObject& holder);
    void PopSpecial(GameObject& step);
    void TapCount();
    void Squeeze();
};

}  // namespace tp
