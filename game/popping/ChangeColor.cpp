/*
 * Lets the player recolour the toy group by group. Initalize spawns one button for each default
 * colour, and a tap leads to ColorSelection, which notes the group and its present colour, hides
 * the toy and opens the picker. The picker's colours come back through SetColor to Paint, which
 * writes the material and the button together. DoneColorPanel, offColorPanel and CloseColorPanel
 * then close the picker and keep, restore or reset the colour; they work on the group last noted,
 * so a selection has to come first.
 */
#include "game/core/Buttons.h"
#include "game/popping/ChangeColor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "game/core/ColorList.h"
#include "game/core/GlobalValues.h"
#include "game/core/MusicManager.h"
#include "game/core/UiKit.h"
#include "game/popping/ColorPicker.h"
#include "game/popping/GameController.h"

namespace tp {
namespace {


// Clamps each channel to 0..1 and rounds it to a byte: (1, 0.5, 0, 1) gives "FF8000FF". The buffer
// holds eight digits and the closing null.
std::string Hex(glm::vec4 c) {
    char text[9];
    const auto b = [](float v) { return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X", b(c.r) & 0xFFu, b(c.g) & 0xFFu, b(c.b) & 0xFFu,
                  b(c.a) & 0xFFu);
    return text;
}

}  // namespace

void ChangeColor::Initalize(MeshRenderer& renderer) {
    Myrenderer = Ref<MeshRenderer>(renderer);
    model = Ref<GameObject>(renderer.Owner());
    const ColorList* list = renderer.Owner().GetComponent<ColorList>();
    // A toy without a ColorList gets no colour buttons, and ColorSelection then refuses every
    // index.
    defaultBaseColor = list ? list->colors : std::vector<glm::vec4>{};
    GameObject* buttons = ColorButtons.Get();
    if (!buttons || !ColorBtn) return;
    // Child 0 is the toy's tile; the picture sits on it (or is the tile itself in a plainer list).
    GameObject* tile = buttons->Child(0);
    GameObject* picture = tile && tile->Find("Toy") ? tile->Find("Toy") : tile;
    if (picture)
        if (UiImage* image = picture->GetComponent<UiImage>())
            image->sprite = ui::PictureSprite("Images/" + std::to_string(GlobalValues.currentCategory) + "/" +
                                              std::to_string(GlobalValues.currentModel));
    Ref<ChangeColor> self(this);
    for (const glm::vec4& color : defaultBaseColor) {
        // Spawned in group order behind the tile, so that group g has sibling index g + 1;
        // ColorSelection, ButtonColor and Paint all convert by that rule.
        GameObject& button = Spawn(*ColorBtn, buttons);
        if (UiImage* image = button.GetComponent<UiImage>()) image->color = color;
        Ref<GameObject> buttonRef(button);
        if (UiButton* b = button.GetComponent<UiButton>())
            b->onClick.Add(b, [self, buttonRef] {
                ChangeColor* cc = self.Get();
                GameObject* pressed = buttonRef.Get();
                if (cc && pressed) cc->ColorSelection(*pressed);
            });
    }
}

// The button's image is where a group's current colour is read from. Without one the toy's default
// answers, and white when the group has no default either.
glm::vec4 ChangeColor::ButtonColor(size_t group) const {
    const GameObject* buttons = ColorButtons.Get();
    const GameObject* button = buttons ? buttons->Child(group + 1) : nullptr;
    const UiImage* image = button ? button->GetComponent<UiImage>() : nullptr;
    if (image) return image->color;
    return group < defaultBaseColor.size() ? defaultBaseColor[group] : glm::vec4(1.0f);
}

void ChangeColor::Paint(size_t group, glm::vec4 color) {
    if (MeshRenderer* r = Myrenderer.Get(); r && group < r->materials.size() && r->materials[group])
        r->materials[group]->SetColor(color);
    // Only the button chosen in ColorSelection is recoloured, and only if it belongs to this
    // group: group 2 matches sibling index 3.
    if (GameObject* button = Change_Color.Get(); button && button->SiblingIndex() == static_cast<int>(group) + 1)
        if (UiImage* image = button->GetComponent<UiImage>()) image->color = color;
}

void ChangeColor::ColorSelection(GameObject& button) {
    // The tile at index 0 gives -1 and is refused below.
    const int index = button.SiblingIndex() - 1;
    if (index < 0 || static_cast<size_t>(index) >= defaultBaseColor.size()) return;
    Click();
    defaultIndex = index;
    Change_Color = Ref<GameObject>(button);
    // Read before the picker opens, because SetColor overwrites the button's colour; offColorPanel
    // needs the earlier one.
    myColor = ButtonColor(static_cast<size_t>(index));
    model->SetActive(false);
    ColorPanel->SetActive(true);
    {
        Ref<ChangeColor> self(this);
        picker->Create(
            defaultBaseColor[static_cast<size_t>(index)], myColor,
            [self](glm::vec4 c) {
                if (ChangeColor* cc = self.Get()) cc->SetColor(c);
            },
            [self](glm::vec4 c) {
                if (ChangeColor* cc = self.Get()) cc->ColorFinished(c);
            },
            false);
    }
}

void ChangeColor::SetColor(glm::vec4 color) { Paint(static_cast<size_t>(defaultIndex), color); }

// Only logs, since the colour itself is applied through SetColor.
void ChangeColor::ColorFinished(glm::vec4 color) { Log::Info("You chose the color ", Hex(color)); }

// The common part of the three ways out: it undoes the swap of toy and panel made in
// ColorSelection.
void ChangeColor::ClosePicker() {
    Click();
    model->SetActive(true);
    ColorPanel->SetActive(false);
}

void ChangeColor::DoneColorPanel() {
    ClosePicker();
    picker->Done();
}

void ChangeColor::offColorPanel() {
    ClosePicker();
    // SetColor may have changed both material and button by now, so both are put back, and the
    // picker is given the same colour.
    Paint(static_cast<size_t>(defaultIndex), myColor);
    picker->Reset(myColor);
}

void ChangeColor::CloseColorPanel() {
    ClosePicker();
    const glm::vec4 original = static_cast<size_t>(defaultIndex) < defaultBaseColor.size()
                                   ? defaultBaseColor[static_cast<size_t>(defaultIndex)]
                                   : glm::vec4(1.0f);
    Paint(static_cast<size_t>(defaultIndex), original);
    picker->Reset(original);
}

void ChangeColor::setDefaultColor() {
    Click();
    MeshRenderer* r = Myrenderer.Get();
    if (!r) return;
    // Under a projection shader the mesh wears the shader, not the colours: only the buttons are
    // reset, and the toy takes them when it returns to colours.
    const GameController* game = Owner().GetComponent<GameController>();
    const bool wearsColours = !game || !game->isShader;
    // Stops at the shorter of the two lists; a group without a material is skipped together with
    // its button.
    for (size_t i = 0; i < r->materials.size() && i < defaultBaseColor.size(); ++i) {
        if (!r->materials[i]) continue;
        if (wearsColours) r->materials[i]->SetColor(defaultBaseColor[i]);
        if (GameObject* button = ColorButtons->Child(i + 1))
                if (UiImage* image = button->GetComponent<UiImage>()) image->color = defaultBaseColor[i];
    }
}

void ChangeColor::HideColorBtns() { ColorButtons->SetActive(false); }

}  // namespace tp
