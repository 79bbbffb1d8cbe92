#pragma once
// A pressable control. A click is a press and a release on the button (a drag that turns into a
// scroll is no click). Its target picture is tinted by its state: normal, pressed (held with the
// pointer on it) or disabled (not interactable, or inside a group that is not). Pressing it
// selects it.

#include <glm/glm.hpp>

#include "engine/event/Event.h"
#include "engine/input/PointerHandler.h"
#include "engine/input/Selectable.h"
#include "engine/object/Component.h"

namespace tp {

class UiGraphic;

class UiButton : public Cloneable<UiButton>, public PointerHandler, public Selectable {
public:
    // State
    bool Interactable() const { return interactable && groupsAllow_; }
    bool IsPressed() const { return pointerDown_ && pointerInside_ && Interactable(); }
    glm::vec4 StateColor() const;
    UiGraphic* Target() const;                        // targetGraphic, else a picture on this object

    // Pointer events
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerEnter(const PointerEventData& data) override;
    void OnPointerExit(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;
    bool IsSelectable() const override { return Interactable() && ActiveAndEnabled(); }

    // Hooks
    void OnDisabled() override;

    Event<> onClick;
    bool interactable = true;
    Ref<UiGraphic> targetGraphic;                     // unset: the picture on this object
    glm::vec4 normalColor{1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

private:
    friend class UiSystem;

    bool groupsAllow_ = true;                         // no group above says otherwise (set by the UI pass)
    bool pointerDown_ = false;
    bool pointerInside_ = false;
};

}  // namespace tp
