/*
 * Shows one message at a time by switching the group's alpha between 1 and 0, with the latest
 * created toast reachable through `current`.
 */
#include "game/popping/Toast.h"

#include "engine/object/GameObject.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiText.h"

namespace tp {

void Toast::OnCreated() {
    current = Ref<Toast>(this);
    if (!_canvasGroup) _canvasGroup = Ref<UiGroup>(Owner().GetComponent<UiGroup>());
    if (!toast_Text) toast_Text = Ref<UiText>(Owner().FindInChildren<UiText>(true));
    _canvasGroup->alpha = 0.0f;
}

void Toast::OnDestroyed() {
    // A newer toast may have taken over `current`, which must then stay.
    if (current.Get() == this) current.Reset();
}

void Toast::Show(const std::string& message, float hideDelay) {
    toast_Text->text = message;
    _canvasGroup->alpha = 1.0f;
    // A hide pending from an earlier message would cut this one short.
    CancelCall("Hide");
    CallLater("Hide", hideDelay, [this] { Hide(); });
}

void Toast::Hide() {
    _canvasGroup->alpha = 0.0f;
}

}  // namespace tp
