/*
 * Turns pointer events on a bubble into presses, sounds and counts for the step it belongs to. A
 * touch goes through OnPointerEnter to PopTouch, which picks the rule by the unit's name, while a
 * tap goes through OnPointerDown to TapCount or Squeeze. An accepted pop starts a tween whose
 * callback writes the blend weight, and ordinary pops then reach the holder's collision component
 * through CountPop. Progress that spans several bubbles lives in the game manager's StepRound and
 * in GlobalValues, so bubbles of one step depend on each other's order. Finish bubbles take their
 * own path through CheckLast, which ends the level.
 */
#include "game/minigames/board/popIt.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Text3D.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/core/GlobalValues.h"
#include "game/core/MusicManager.h"
#include "game/minigames/board/StepGameManager.h"
#include "game/minigames/board/collision.h"

namespace tp {
namespace {

// Null while no music manager exists, so callers test the result and a pop still counts without
// sound.
MusicManager* Sound() { return MusicManager::controller.Get(); }

// Walks unit, child 1, mesh and material, and gives white as soon as one link is missing, so a
// null unit is accepted.
glm::vec4 BubbleColor(const GameObject* unit) {
    const GameObject* bubble = unit ? unit->Child(1) : nullptr;
    const MeshRenderer* r = bubble ? bubble->GetComponent<MeshRenderer>() : nullptr;
    const std::shared_ptr<Material> m = r ? r->GetMaterial() : nullptr;
    return m ? m->Color() : glm::vec4(1.0f);
}

// Paints the panel and its child 0, the light, in one colour. With `show` false the light keeps
// the active state it had; this function does not switch it off.
void SetLightColor(GameObject* panel, glm::vec4 color, bool show) {
    if (!panel) return;
    if (MeshRenderer* r = panel->GetComponent<MeshRenderer>())
        if (auto m = r->GetMaterial()) m->SetColor("_Color", color);
    if (GameObject* light = panel->Child(0)) {
        if (show) light->SetActive(true);
        if (MeshRenderer* r = light->GetComponent<MeshRenderer>())
            if (auto m = r->GetMaterial()) {
                m->SetColor("_Color", color);
                m->SetColor("_EmissionColor", color);
            }
    }
}

// The bubbles of the two-sided plate's back (units 0 to 8 of the step's child 1).
void EnableBackBubbles(GameObject* back, bool on) {
    // Touches at most nine units, fewer if the plate has fewer, and skips a unit whose child 1 is
    // missing or has no box.
    if (!back) return;
    for (size_t i = 0; i < 9 && i < back->ChildCount(); ++i)
        if (GameObject* bubble = back->Child(i)->Child(1))
            if (BoxCollider* c = bubble->GetComponent<BoxCollider>()) c->SetEnabled(on);
}

// The round is one object shared by all bubbles, not a copy, so a change made by one bubble is
// what the next one reads. Null without a game manager; the callers then do nothing.
StepRound* Round() {
    GameManager* gm = GameManager::instance.Get();
    return gm ? &gm->round : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Relations
// ---------------------------------------------------------------------------------------------

GameObject* popIt::Unit() const { return Owner().Parent(); }
// Each climb tests the level below it, so a bubble detached at any height yields null here instead
// of failing.
GameObject* popIt::Holder() const { return Unit() ? Unit()->Parent() : nullptr; }
GameObject* popIt::StepRoot() const { return Holder() ? Holder()->Parent() : nullptr; }

// Gives -1 when the bubble has no step root above it.
int popIt::StepNumber() const {
    const GameObject* step = StepRoot();
    return step ? NameNumber(*step) : -1;
}

// The mesh references are looked up once, here. `numberOfTapsRequired` must already be set,
// because the cap and the unit's child 1 are fetched for squeeze bubbles alone.
void popIt::OnCreated() {
    blendshape = Ref<MeshRenderer>(Owner().GetComponent<MeshRenderer>());
    if (numberOfTapsRequired == kSqueeze)
        if (GameObject* unit = Unit()) {
            if (GameObject* cap = unit->Child(2)) blendshape1 = Ref<MeshRenderer>(cap->GetComponent<MeshRenderer>());
            if (GameObject* own = unit->Child(1)) blendshape2 = Ref<MeshRenderer>(own->GetComponent<MeshRenderer>());
        }
    boxCollider = Ref<BoxCollider>(Owner().GetComponent<BoxCollider>());
}

// ---------------------------------------------------------------------------------------------
// Shared helpers
// ---------------------------------------------------------------------------------------------

void popIt::tweenOnUpdateCallBack(float newValue) {
    // The shown weight is remembered because Press and TapCount start their next tween from it;
    // without this a second press would jump back to the old start.
    value = newValue;
    if (MeshRenderer* r = blendshape.Get()) r->SetBlendShapeWeight(0, newValue);
}

// Moves all the squeeze meshes together. The sinking in OnUpdate can aim as low as -1.5, so the
// weight is held at 0 or above while `value` keeps the raw number.
void popIt::tweenOnUpdateCallBackForsingle(float newValue) {
    value = newValue;
    for (const Ref<MeshRenderer>& ref : {blendshape, blendshape1, blendshape2})
        if (MeshRenderer* r = ref.Get()) r->SetBlendShapeWeight(0, std::max(newValue, 0.0f));
}

// Starts from the current weight, so a bubble already half down continues from there to 70. The
// reference is resolved again at each update, since the bubble may be gone before the 0.3 s are
// over.
void popIt::Press() {
    Ref<popIt> self(this);
    Tweens::Current().Value(Owner(), value, kPressed,
                            [self](float v) {
                                if (popIt* p = self.Get()) p->tweenOnUpdateCallBack(v);
                            },
                            TweenOptions{.time = 0.3f, .ease = Ease::OutQuad, .callbackOwner = Ref<Object>(this)});
}

// The collider goes off first so that the same bubble is not hit and counted again. The counter
// rises before pop() is called, so a reader of it there finds this bubble included.
void popIt::CountPop() {
    if (BoxCollider* box = boxCollider.Get()) box->SetEnabled(false);
    GlobalValues.Childcounter += 1;
    if (GameObject* holder = Holder())
        if (collision* check = holder->GetComponent<collision>()) check->pop();
}

void popIt::SqueezeTo(float from, float to) {
    // A new target every frame while it sinks: each tween starts where the last one aimed, and
    // the newest one, applied last, is what shows.
    Ref<popIt> self(this);
    Tweens::Current().Value(Owner(), from, to,
                            [self](float v) {
                                if (popIt* p = self.Get()) p->tweenOnUpdateCallBackForsingle(v);
                            },
                            TweenOptions{.time = 0.3f, .ease = Ease::OutQuad, .callbackOwner = Ref<Object>(this)});
}

// ---------------------------------------------------------------------------------------------
// Touch bubbles: plain, sequence, row, two-sided
// ---------------------------------------------------------------------------------------------

void popIt::OnPointerEnter(const PointerEventData&) {
    // Other kinds of bubble answer to OnPointerDown, so they leave here even though they receive
    // this event too.
    if (numberOfTapsRequired != kTouch || !GlobalValues.isStart || !GlobalValues.canPop) return;
    const GameObject* step = StepRoot();
    if (!step) return;
    // The step number is read again at each touch until the finish is reached. After that, or on
    // the "last" step, it keeps its former value, which is 0 for a bubble never read before.
    if (GlobalValues.reachingEnd != GlobalValues.spwanLimit() && step->Name() != "last") gameObectName = StepNumber();
    if (gameObectName == GlobalValues.counter) PopTouch();
    // Runs for a touch on any step, as CheckLast itself turns away units that are not named
    // "last".
    CheckLast();
}

// A name that matches no special kind falls through to the plain pop below. The special kinds
// return early because they do their own pressing, sound and counting.
void popIt::PopTouch() {
    GameObject* unit = Unit();
    GameObject* holder = Holder();
    GameObject* step = StepRoot();
    if (!unit || !holder || !step) return;
    const std::string& kind = unit->Name();
    if (kind == "seq") return PopSequence(*step, *holder);
    if (kind == "row") return PopRow(*step, *holder);
    if (kind == "special") return PopSpecial(*step);
    if (kind == "last") return;  // the finish check handles these
    Press();
    if (MusicManager* m = Sound()) {
        m->popSound();
        m->Vibration();
    }
    CountPop();
}

void popIt::PopSequence(GameObject& step, GameObject& holder) {
    StepRound* round = Round();
    if (!round) return;
    GameObject* guide = step.Child(1);
    // The first touch reveals the guide even when it is out of order, as this comes before the
    // order test.
    if (round->seqIsfirst) {
        if (guide) guide->SetActive(true);
        round->seqIsfirst = false;
    }
    if (NameNumber(Owner()) != round->current) return;  // out of order: nothing
    if (MusicManager* m = Sound()) {
        m->popSound();
        m->Vibration();
    }
    // A guide named "Random" is moved onto the bubble wanted next. With 5 units and bubble 3 just
    // touched, 3 + 1 is below 5, so it moves to unit 4; at bubble 4 there is no further unit to
    // read.
    const int units = UnitCount(holder);
    if (guide && guide->Name() == "Random" && round->current + 1 < units)
        if (GameObject* next = holder.Child(static_cast<size_t>(round->current + 1)))
            if (GameObject* bubble = next->Child(1))
                guide->GetTransform().SetPosition(bubble->GetTransform().Position());
    Press();
    round->current += 1;
    CountPop();
    // Tested after `current` has risen: with 5 units, popping bubble 3 makes it 4, one bubble is
    // left and the guide goes.
    if (units == round->current + 1 && guide) guide->SetActive(false);
    // Popping the last bubble puts the order back to 0, so the next sequence step starts with its
    // bubble 0.
    if (round->current == units) round->current = 0;
}

void popIt::PopRow(GameObject& step, GameObject& holder) {
    StepRound* round = Round();
    if (!round) return;
    // The lights take the colour of the unit at the count reached so far. This comes before the
    // row test, so a touch on a wrong row still shows which colour is due.
    const glm::vec4 next = BubbleColor(holder.Child(static_cast<size_t>(round->currentRowCount)));
    SetLightColor(step.Child(1), next, true);
    SetLightColor(step.Child(2), next, true);
    if (NameNumber(Owner()) != round->currentRow) return;  // a bubble of another row
    round->BulbOn = true;
    // After a reset this index is 1 while `currentRowCount` is 0, so it runs one unit ahead: the
    // first pop makes the lights blink in unit 1's colour, the second in unit 2's. The bound stops
    // it at the last unit.
    if (round->counterforLightColor < UnitCount(holder)) {
        round->CurrentColor = BubbleColor(holder.Child(static_cast<size_t>(round->counterforLightColor)));
        round->counterforLightColor += 1;
    }
    if (MusicManager* m = Sound()) {
        m->popSound();
        m->Vibration();
    }
    Press();
    CountPop();
    round->currentRowCount += 1;
    // Rows hold four bubbles and are numbered from 1. The fourth pop moves to row 2 and paints
    // unit 4's colour, the eighth to row 3 and unit 8's; the twelfth gives row 4, which has no
    // colour to read.
    if (round->currentRowCount % 4 == 0) {
        round->currentRow += 1;
        if (round->currentRow <= 3) {
            const glm::vec4 c = BubbleColor(holder.Child(static_cast<size_t>(round->currentRowCount)));
            SetLightColor(step.Child(1), c, false);
            SetLightColor(step.Child(2), c, false);
        }
    }
    // Row 4 means all three rows are done. The shared round goes back to its starting numbers
    // here, otherwise the next row step would refuse its first row.
    if (round->currentRow == 4) {
        round->currentRowCount = 0;
        round->currentRow = 1;
        round->counterforLightColor = 1;
        round->BulbOn = false;  // the step is done; its lights stop blinking
    }
}

// One shared counter holds the phase: 0 to 8 is the front, 10 to 18 the back. These pops bypass
// CountPop, so the holder hears of the plate once, at the very end.
void popIt::PopSpecial(GameObject& step) {
    StepRound* round = Round();
    if (!round) return;
    if (MusicManager* m = Sound()) {
        m->simpleDimpleSound();
        m->Vibration();
    }
    BoxCollider* box = boxCollider.Get();
    if (round->specialCounter <= 8) {
        if (box) box->SetEnabled(false);
        round->specialCounter += 1;
        Press();
        // The ninth front pop raises the counter from 8 to 9, and it is set on to 10 to open the
        // back phase. The turn takes 0.1 s of delay plus 0.3 s, and back bubbles pop once onComp
        // has reported its end.
        if (round->specialCounter == 9) {
            GameObject* back = step.Child(1);
            EnableBackBubbles(back, true);
            round->specialCounter = 10;
            // Both objects may be destroyed before the turn ends, so the callback holds references
            // and resolves them when it runs.
            Ref<popIt> self(this);
            Ref<GameObject> backRef(back);
            Tweens::Current().RotateAdd(step, glm::vec3(0, 0, 1), 180.0f,
                                        TweenOptions{.time = 0.3f,
                                                     .delay = 0.1f,
                                                     .ease = Ease::Linear,
                                                     .onComplete =
                                                         [self, backRef] {
                                                             EnableBackBubbles(backRef.Get(), true);
                                                             if (popIt* p = self.Get()) p->onComp();
                                                         },
                                                     .callbackOwner = Ref<Object>(&step)});
        }
        return;
    }
    if (round->specialCounter >= 10 && round->specialCounter <= 18 && round->isAnimComplete) {
        if (box) box->SetEnabled(false);
        round->specialCounter += 1;
        Press();
        // Nine back pops lead from 10 to 19. Counter and turn flag are then cleared for the next
        // plate, which would otherwise start in the wrong phase.
        if (round->specialCounter == 19) {
            round->specialCounter = 0;
            round->isAnimComplete = false;
            // The total is written whole, nine front and nine back bubbles, because the single
            // pops did not add to it.
            GlobalValues.Childcounter = 18;
            if (GameObject* holder = Holder())
                if (collision* check = holder->GetComponent<collision>()) check->pop();
        }
    }
}

void popIt::onComp() {
    if (StepRound* round = Round()) round->isAnimComplete = true;
}

// ---------------------------------------------------------------------------------------------
// Tap-count and squeeze bubbles
// ---------------------------------------------------------------------------------------------

void popIt::OnPointerDown(const PointerEventData&) {
    if (!GlobalValues.isStart || !GlobalValues.canPop) return;
    if (numberOfTapsRequired == kTapCount) TapCount();
    else if (numberOfTapsRequired == kSqueeze) Squeeze();
}

void popIt::OnPointerUp(const PointerEventData&) {
    // Not tied to a running level, so a release is noted even if the level ended while the pointer
    // was down.
    if (numberOfTapsRequired == kSqueeze) ExitOffOn = true;
}

void popIt::TapCount() {
    // Same rule as for touch bubbles: near the finish the number last read stays in force.
    if (GlobalValues.reachingEnd != GlobalValues.spwanLimit()) gameObectName = StepNumber();
    if (gameObectName != GlobalValues.counter) return CheckLast();
    if (addingValue >= 68) return CheckLast();  // already counted
    if (MusicManager* m = Sound()) {
        m->Multi_POP();
        m->Vibration();
    }
    // The label counts 3, 2, 1 and goes; the bubble sinks a quarter at each tap and is counted
    // at the fourth.
    if (isFirst) {
        if (canvas) {
            GameObject& label = Spawn(*canvas, &Owner());
            countDown = Ref<GameObject>(label);
        }
        isFirst = false;
        lesser = 3;
    }
    // The label is looked up again at each tap and may be absent, in which case the bubble still
    // sinks and counts.
    if (GameObject* label = countDown.Get())
        if (GameObject* textObject = label->Child(0))
            if (Text3D* text = textObject->GetComponent<Text3D>()) {
                text->text = std::to_string(lesser);
                if (lesser == 0) textObject->SetActive(false);
            }
    lesser -= 1;
    // The targets are 17, 34, 51 and 68, so the limit of 68 stands for the fourth tap. It lies
    // just under the 70 of a plain press.
    addingValue += 17;
    Ref<popIt> self(this);
    // The tween starts at the weight now shown, not at the previous target, so quick taps do not
    // make the bubble jump.
    Tweens::Current().Value(Owner(), value, static_cast<float>(addingValue),
                            [self](float v) {
                                if (popIt* p = self.Get()) p->tweenOnUpdateCallBack(v);
                            },
                            TweenOptions{.time = 0.3f, .ease = Ease::OutQuad, .callbackOwner = Ref<Object>(this)});
    if (addingValue >= 68) CountPop();
    CheckLast();
}

void popIt::Squeeze() {
    // Above 50 a tap adds nothing until the level has sunk back, which bounds the target: a tap at
    // 48 still leads to 56, the next one is refused.
    if (!iscontinue || singleCounter > 50.0f) return CheckLast();
    if (GlobalValues.reachingEnd != GlobalValues.spwanLimit()) gameObectName = StepNumber();
    if (gameObectName == GlobalValues.counter) {
        ExitOffOn = false;
        singleCounter += 8.0f;
        if (MusicManager* m = Sound()) {
            m->Squeezy_POP();
            m->Vibration();
        }
        SqueezeTo(SingleValue, singleCounter);
        SingleValue = singleCounter;
        // Completion is judged by the weight the mesh shows, not by the target. The tween trails
        // the target by up to 0.3 s, so a target of 40 alone does not finish the bubble.
        const MeshRenderer* own = blendshape.Get();
        if (own && own->GetBlendShapeWeight(0) >= kSqueezeDone) {
            if (GameObject* unit = Unit()) {
                if (GameObject* cap = unit->Child(2)) cap->SetActive(false);
                if (GameObject* bubble = unit->Child(1)) bubble->SetActive(false);
            }
            // Stops both further taps and the sinking in OnUpdate.
            iscontinue = false;
            CountPop();
        }
    }
    CheckLast();
}

// ---------------------------------------------------------------------------------------------
// Every frame: the squeeze sinks back while released; the row lights blink
// ---------------------------------------------------------------------------------------------

void popIt::OnUpdate() {
    // Sinks by 0.5 a frame, so the 8 gained by one tap are lost after 16 released frames. An
    // untouched bubble steps once from 0 to -0.5 and then rests, as the level is no longer at or
    // above 0.
    if (numberOfTapsRequired == kSqueeze && ExitOffOn && iscontinue && singleCounter >= 0.0f) {
        singleCounter -= 0.5f;
        SqueezeTo(SingleValue, singleCounter - 1.0f);
        SingleValue = singleCounter;
    }
    const GameObject* unit = Unit();
    if (!unit || unit->Name() != "row") return;
    const StepRound* round = Round();
    if (!round || !round->BulbOn) return;
    // Only the bubbles of the current step drive the lights, once for the step's pair of lights.
    const GameObject* holder = Holder();
    if (!holder || holder->Child(0) != unit || StepNumber() != GlobalValues.counter) return;
    GameObject* step = StepRoot();
    const float t = static_cast<float>(std::fmod(Time::Now(), 1.0));
    const float f = t < 0.5f ? t : 1.0f - t;  // ping-pong between 0 and 0.5, once a second
    // As f stays at or below 0.5, the light goes from black to half of the colour at most. At t =
    // 0.75, f is 0.25 and a quarter of the colour shows.
    const glm::vec4 c = glm::mix(glm::vec4(0, 0, 0, 1), round->CurrentColor, f);
    for (size_t side = 1; side <= 2; ++side)
        if (GameObject* panel = step->Child(side))
            if (GameObject* light = panel->Child(0))
                if (MeshRenderer* r = light->GetComponent<MeshRenderer>())
                    if (const std::shared_ptr<Material> m = r->GetMaterial()) {
                        m->SetColor("_Color", c);
                        m->SetColor("_EmissionColor", c);
                    }
}

// ---------------------------------------------------------------------------------------------
// The finish line
// ---------------------------------------------------------------------------------------------

void popIt::CheckLast() {
    // Finish bubbles respond once `reachingEnd` has come up to the limit; before that a touch on
    // them changes nothing.
    const GameObject* unit = Unit();
    if (!unit || unit->Name() != "last" || GlobalValues.reachingEnd != GlobalValues.spwanLimit()) return;
    BoxCollider* box = boxCollider.Get();
    if (box && !box->Enabled()) return;  // a finish bubble counts once
    GlobalValues.lastpopCounter += 1;
    if (MusicManager* m = Sound()) {
        m->Multi_POP();
        m->Vibration();
    }
    Press();
    // Switched off here and not through CountPop, so finish bubbles leave `Childcounter` alone.
    if (box) box->SetEnabled(false);
    const GameObject* holder = Holder();
    // The holder's name is its number of units: a holder named "6" ends the level at the sixth
    // finish bubble.
    if (!holder || GlobalValues.lastpopCounter != NameNumber(*holder)) return;
    if (MusicManager* m = Sound()) m->completionSound();
    // All of this is set before nextlevel() runs, so the new level finds a limit raised by 3 and
    // both counters at 0. Clearing `isStart` makes the bubbles ignore touches until a level is
    // running again.
    GlobalValues.SetSpwanLimit(GlobalValues.spwanLimit() + 3);
    GlobalValues.lastpopCounter = 0;
    GlobalValues.reachingEnd = 0;
    GlobalValues.isStart = false;
    if (GameManager* gm = GameManager::instance.Get()) gm->nextlevel();
}

}  // namespace tp
