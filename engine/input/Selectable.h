#pragma once
// A control that takes the selection when pressed (buttons and other selectable interface).
// Pressing anything else clears it; PointerEvents::Selected() tells which holds it.

namespace tp {

class Selectable {
public:
    virtual ~Selectable() = default;

    virtual bool IsSelectable() const = 0;            // false: pressing it clears the selection
    virtual void OnSelected() {}
    virtual void OnDeselected() {}
};

}  // namespace tp
