/*
 * Runs a two-state toggle: popped is true while the title is raised and false while it is pressed
 * in. A press goes through BtnDown, which locks the button, flips the state and plays a 0.2 s
 * tween over the frames; the tween's completion unlocks the button. After a press in, a delayed
 * ResetPop raises the title unless a second press gets there first.
 */
#include "game/menus/TitlePop.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "game/core/MusicManager.h"

namespace tp {

void TitlePop::OnStarted() { PopAnim(); }

void TitlePop::OnPointerDown(const PointerEventData&) { BtnDown(); }

void TitlePop::PopAnim() {
    GameObject* title = TitlePop_Btn.Get();
    if (!title) return;
    Tweens& tweens = Tweens::Current();
    // pulse_ holds one id, so the former pulse, perhaps only paused by BtnDown, is stopped before
    // a new one takes its place.
    tweens.Stop(pulse_);
    title->GetTransform().SetLocalScale(1.0f);
    pulse_ = tweens.ScaleTo(*title, 1.05f, TweenOptions{.time = 1.0f, .ease = Ease::Linear, .loop = Loop::PingPong});
}

void TitlePop::SetInteractable(bool interactable) {
    if (UiButton* b = btn.Get()) b->interactable = interactable;
}

void TitlePop::PopAnimation(int amount) {
    UiImage* picture = image.Get();
    if (picture && amount >= 0 && static_cast<size_t>(amount) < PopAnim_sprites.size())
        picture->sprite = PopAnim_sprites[static_cast<size_t>(amount)];
}

void TitlePop::BtnDown() {
    // While either tween runs the button is not interactable, so a press then ends here and two
    // pops cannot overlap.
    if (UiButton* b = btn.Get(); b && !b->interactable) return;
    if (MusicManager* m = MusicManager::controller.Get()) m->popSound();
    SetInteractable(false);
    GameObject& self = Owner();
    Tweens& tweens = Tweens::Current();
    const Ref<TitlePop> me(this);
    const auto frame = [me](float value) {
        if (TitlePop* t = me.Get()) t->PopAnimation(static_cast<int>(value));
    };
    if (popped) {
        popped = false;
        tweens.Pause(pulse_);
        // The value is cut to a whole number: 1.7 still shows frame 1, and frame 2 appears only
        // when the value reaches 2.
        tweens.Value(self, 1.0f, 2.0f, frame,
                     TweenOptions{.time = 0.2f, .ease = Ease::Linear, .onComplete = [this] { AfterPopped(); },
                                  .callbackOwner = Ref<Object>(this)});
        if (GameObject* title = TitlePop_Btn.Get()) title->GetTransform().SetLocalScale(0.95f);
        return;
    }
    // A leftover call could otherwise raise the title too early after it is pressed in again.
    CancelCall("ResetPop");
    popped = true;
    // Counting down from 1 shows the half-way frame, then the raised one as the value reaches 0.
    tweens.Value(self, 1.0f, 0.0f, [me](float value) {
        if (TitlePop* t = me.Get()) t->PopAnimation(value <= 0.0f ? 0 : 1);
    }, TweenOptions{.time = 0.2f, .ease = Ease::Linear, .onComplete = [this] { OnAnimationComplete(); },
                    .callbackOwner = Ref<Object>(this)});
}

void TitlePop::AfterPopped() {
    SetInteractable(true);
    CallLater("ResetPop", 2.5f, [this] { ResetPop(); });
}

void TitlePop::OnAnimationComplete() {
    SetInteractable(true);
    PopAnimation(0);
    PopAnim();
}

void TitlePop::ResetPop() {
    if (popped) return;
    popped = true;
    PopAnimation(0);
    PopAnim();
}

}  // namespace tp
