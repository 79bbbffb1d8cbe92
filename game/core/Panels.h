#pragma once
// How every modal panel opens and closes. A panel is a container whose first child holds its
// visible content: opening shows the container and grows the content from 0.5 with a bounce;
// closing shrinks the content with ease-in-back and then hands the panel to the screen's
// `deactivePanel`, which hides it and restores what the screen had hidden behind it.

#include <functional>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace tp {

struct PanelOpening {
    float scale = 1.0f;                 // the shop panel grows to 0.9
    bool sound = false;                 // menus play the panel sound
    bool resetContainerScale = false;   // the home menu sets the container's own scale to 1 first
};

struct PanelClosing {
    float scale = 0.7f;                 // game scenes and the gallery; the home menu and the shop use 0.5
    bool sound = false;                 // the gallery plays the panel sound as the close begins
};

// Shows the panel and starts its opening tween.
void OpenPanel(GameObject& panel, const PanelOpening& how = {});

// Starts the closing tween; at its end `deactivePanel(panel)` runs, unless `owner` is gone by then.
void ClosePanel(GameObject& panel, Object& owner, std::function<void(GameObject&)> deactivePanel,
                const PanelClosing& how = {});

// The content that scales: the panel's first child (the panel itself when it has none).
GameObject& PanelContent(GameObject& panel);

inline bool IsPanelOpen(const GameObject* panel) { return panel && panel->ActiveSelf(); }

}  // namespace tp
