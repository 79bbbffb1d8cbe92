/*
 * Pointer events set two flags, down and inside, from which the pressed state and its colour
 * follow; a click is raised only while the button is usable.
 */
#include "engine/ui/UiButton.h"

#include "engine/object/GameObject.h"
#include "engine/ui/UiGraphic.h"

namespace tp {

glm::vec4 UiButton::StateColor() const {
    // Disabled wins over pressed, even while the pointer is held.
    if (!Interactable()) return disabledColor;
    return IsPressed() ? pressedColor : normalColor;
}

UiGraphic* UiButton::Target() const {
    if (UiGraphic* g = targetGraphic.Get()) return g;
    return HasOwner() ? Owner().GetComponent<UiGraphic>() : nullptr;
}

void UiButton::OnPointerDown(const PointerEventData&) { pointerDown_ = true; }
void UiButton::OnPointerUp(const PointerEventData&) { pointerDown_ = false; }
void UiButton::OnPointerEnter(const PointerEventData&) { pointerInside_ = true; }
void UiButton::OnPointerExit(const PointerEventData&) { pointerInside_ = false; }

void UiButton::OnPointerClick(const PointerEventData&) {
    if (Interactable() && ActiveAndEnabled()) onClick.Raise();
}

void UiButton::OnDisabled() {
    // Both flags are dropped so a button disabled while held does not read as pressed when enabled
    // again.
    pointerDown_ = pointerInside_ = false;
    // A disabled button no longer colours its picture.
    if (UiGraphic* g = Target()) g->SetTint(glm::vec4(1.0f));
}


}  // namespace tp
