/*
 * Runs the two scale tweens behind a modal panel on its content object, while the container's
 * active flag decides whether the panel counts as open. Opening activates the container first and
 * animates after; closing animates first and leaves deactivation to the callback, so the panel
 * still counts as open while it shrinks.
 */
#include "game/core/Panels.h"

#include "engine/tween/Tweens.h"
#include "game/core/MusicManager.h"

namespace tp {

GameObject& PanelContent(GameObject& panel) {
    GameObject* content = panel.Child(0);
    return content ? *content : panel;
}

void OpenPanel(GameObject& panel, const PanelOpening& how) {
    if (how.sound)
        if (MusicManager* m = MusicManager::controller.Get()) m->panelSound();
    if (how.resetContainerScale) panel.GetTransform().SetLocalScale(1.0f);
    panel.SetActive(true);
    GameObject& content = PanelContent(panel);
    content.GetTransform().SetLocalScale(0.5f);
    Tweens::Current().ScaleTo(content, how.scale, TweenOptions{.time = 0.35f, .ease = Ease::OutBack});
}

void ClosePanel(GameObject& panel, Object& owner, std::function<void(GameObject&)> deactivePanel,
                const PanelClosing& how) {
    if (how.sound)
        if (MusicManager* m = MusicManager::controller.Get()) m->panelSound();
    // The tween outlives this call, so its callback holds a Ref rather than a raw reference: a
    // panel destroyed within the 0.3 s reads as null and `deactivePanel` is skipped.
    Ref<GameObject> panelRef(panel);
    Tweens::Current().ScaleTo(PanelContent(panel), how.scale,
                              TweenOptions{.time = 0.3f,
                                           .ease = Ease::InBack,
                                           .onComplete =
                                               [panelRef, fn = std::move(deactivePanel)] {
                                                   if (GameObject* p = panelRef.Get()) fn(*p);
                                               },
                                           .callbackOwner = Ref<Object>(owner)});
}

}  // namespace tp
