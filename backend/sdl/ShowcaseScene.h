#pragma once
// The renderer's visual regression scene, "showcase": a lit glossy slab with five bubbles pushed
// to 0, 25, 50, 75 and 100, a letter on the middle one, a grid of every projection look, a
// sparkle burst and a tinsel line, and an interface panel with a title, a filled bar and a button.
//
// Objects are named for tests and scripts:
//   "Showcase/Slab", "Showcase/Slab/Bubble0".."Bubble4", "Showcase/Swatches/<look>",
//   "Canvas/Panel" (its group at alpha kPanelAlpha), "Canvas/Panel/Title", "Canvas/Panel/Bar/Fill",
//   "Canvas/Panel/PlayBtn", "Canvas/Panel/PlayBtn/Label", "Canvas/Banner" (opaque strip at the top).

#include <string>

#include <glm/glm.hpp>

namespace tp {

class Scenes;

inline constexpr float kShowcasePanelAlpha = 0.6f;
inline constexpr glm::vec4 kShowcaseBannerColor{0.898f, 0.224f, 0.208f, 1.0f};  // Christmas red
inline constexpr glm::vec4 kShowcaseTitleColor{0.18f, 0.49f, 0.2f, 1.0f};      // pine green
inline constexpr glm::vec4 kShowcasePanelColor{1.0f, 0.973f, 0.882f, 1.0f};    // cream

// Builds the scene into the active scene's roots.
void BuildShowcaseScene();

// Registers it with the scenes as "showcase" (no build index unless given).
void RegisterShowcaseScene(Scenes& scenes, int buildIndex = -1);

}  // namespace tp
