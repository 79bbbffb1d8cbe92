/*
 * Plays the praise picture as a chain of tweens: Appreciate picks a sprite and springs it up from
 * nothing, its completion calls ScaleDown, and the completion of that calls Deactive. The static
 * instance points to the component created last. The callbacks hold a Ref, so the chain simply
 * stops once the component is gone.
 */
#include "game/popping/Appreciation.h"

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiImage.h"

namespace tp {

void Appreciation::OnCreated() {
    instance = Ref<Appreciation>(this);
    if (!image) image = Ref<GameObject>(Owner().Child(0));
}

void Appreciation::OnDestroyed() {
    // Cleared only while it still names this component, so an older one going away does not unset
    // a newer one's entry.
    if (instance.Get() == this) instance.Reset();
}

void Appreciation::Appreciate() {
    GameObject* picture = image.Get();
    if (!picture || sprites.empty()) return;
    random = Engine::Current().GetRandom().Range(0, static_cast<int>(sprites.size()));
    if (UiImage* ui = picture->GetComponent<UiImage>()) ui->sprite = sprites[static_cast<size_t>(random)];
    picture->GetTransform().SetLocalScale(0.0f);
    picture->SetActive(true);
    Ref<Appreciation> self(this);
    Tweens::Current().ScaleTo(*picture, 1.0f,
                              TweenOptions{.time = 0.5f,
                                           .ease = Ease::Spring,
                                           .onComplete =
                                               [self] {
                                                   if (Appreciation* a = self.Get()) a->ScaleDown();
                                               },
                                           .callbackOwner = Ref<Object>(this)});
}

void Appreciation::ScaleDown() {
    GameObject* picture = image.Get();
    if (!picture) return;
    Ref<Appreciation> self(this);
    // The 0.15 s delay is the hold at full size. The picture is hidden at a quarter of its size;
    // the next Appreciate starts again from zero.
    Tweens::Current().ScaleTo(*picture, 0.25f,
                              TweenOptions{.time = 0.2f,
                                           .delay = 0.15f,
                                           .ease = Ease::Linear,
                                           .onComplete =
                                               [self] {
                                                   if (Appreciation* a = self.Get()) a->Deactive();
                                               },
                                           .callbackOwner = Ref<Object>(this)});
}

void Appreciation::Deactive() {
    image->SetActive(false);
}

}  // namespace tp
