#pragma once
// The colour buttons of the decoration bar, beside GameController: child 0 of ColorButtons shows
// the toy's picture, children 1..n are the colours of groups 0..n-1. Tapping one opens the colour
// picker on that group; the picker's buttons keep, cancel or reset the colour.

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace tp {

class ColorPicker;
class MeshRenderer;

class ChangeColor : public Cloneable<ChangeColor> {
public:
    // Set-up
    void Initalize(MeshRenderer& renderer);

    // Buttons
    void ColorSelection(GameObject& button);        // a colour button was tapped
    void DoneColorPanel();                          // keep the colour
    void offColorPanel();                           // cancel: the colour from before the picker
    void CloseColorPanel();                         // reset this colour to the toy's default
    void setDefaultColor();                         // reset every colour
    void HideColorBtns();

    // Picker answers
    void SetColor(glm::vec4 color);
    void ColorFinished(glm::vec4 color);

    glm::vec4 ButtonColor(size_t group) const;      // the colour shown by button group + 1

    Ref<GameObject> ColorButtons;
    std::shared_ptr<const GameObject> ColorBtn;     // template of a colour button
    Ref<GameObject> ColorPanel;
    Ref<ColorPicker> picker;
    Ref<MeshRenderer> Myrenderer;
    Ref<GameObject> model;                          // hidden while the picker is open
    std::vector<glm::vec4> defaultBaseColor;
    int defaultIndex = 0;
    Ref<GameObject> Change_Color;
    glm::vec4 myColor{1.0f};

private:
    void ClosePicker();
    void Paint(size_t group, glm::vec4 color);      // the group's material and its button
};

}  // namespace tp
