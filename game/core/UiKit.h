#pragma once
// Building blocks of the game's screens, so that scene builders read as the screen: a canvas, a
// picture, a text, a button with its label. Sprites come from the interface kit "UI/<name>"
// with their nine-slice borders from "UI/borders".

#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/assets/Texture.h"
#include "engine/object/GameObject.h"
#include "engine/ui/UiAlign.h"

namespace tp {

class UiButton;
class UiImage;
class UiRect;
class UiText;

namespace ui {

// The interface palette
inline constexpr glm::vec4 kRed{229 / 255.0f, 57 / 255.0f, 53 / 255.0f, 1.0f};
inline constexpr glm::vec4 kGreen{46 / 255.0f, 125 / 255.0f, 50 / 255.0f, 1.0f};
inline constexpr glm::vec4 kGold{1.0f, 193 / 255.0f, 7 / 255.0f, 1.0f};
inline constexpr glm::vec4 kCream{1.0f, 248 / 255.0f, 225 / 255.0f, 1.0f};
inline constexpr glm::vec4 kWhite{1.0f};
inline constexpr glm::vec4 kInk{0.16f, 0.1f, 0.08f, 1.0f};  // dark outline and text on cream

// Sprites of the interface kit; a missing one logs once and draws as a plain colour.
Sprite KitSprite(const std::string& name);
Sprite PictureSprite(const std::string& resourcePath);  // any picture resource, whole

// Objects. `anchor` pins the pivot to a point of the parent (0..1); sizes in reference pixels.
GameObject& Canvas(const std::string& name, int sortOrder = 0);
UiRect& Rect(GameObject& object);                                     // the object's rect, added if absent
GameObject& Node(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
GameObject& Stretched(GameObject& parent, const std::string& name);  // fills the parent
UiImage& Image(GameObject& object, const Sprite& sprite, glm::vec4 color = kWhite);
UiImage& Picture(GameObject& object, const Sprite& sprite, glm::vec4 color = kWhite);  // an Image that takes no touch
UiText& Text(GameObject& object, const std::string& text, float size, glm::vec4 color = kWhite,
             float outline = 0.0f, UiAlignX alignX = UiAlignX::Center);
// A button of the kit with an optional label (child "Text"); clicks call `onClick`.
UiButton& Button(GameObject& object, const std::string& sprite, glm::vec4 color, const std::string& label,
                 float labelSize, std::function<void()> onClick);

}  // namespace ui
}  // namespace tp
