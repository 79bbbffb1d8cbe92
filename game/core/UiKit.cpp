/*
 * Turns asset names and layout numbers into interface objects. Canvas makes a root, Node and
 * Stretched hang children under it, and Image, Text and Button put components on those objects.
 * Sprites come from KitSprite, whose borders later decide in Image how the sprite is drawn. The
 * helpers return references to what they made, so callers can adjust single fields afterwards.
 */
#include "game/core/UiKit.h"

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/World.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"

namespace tp::ui {

Sprite PictureSprite(const std::string& resourcePath) {
    Sprite s;
    s.texture = Assets::Get().Load<Texture>(resourcePath);
    s.name = resourcePath;
    return s;
}

Sprite KitSprite(const std::string& name) {
    Sprite s = PictureSprite("UI/" + name);
    if (const auto borders = Assets::Get().Load<nlohmann::json>("UI/borders")) {
        // The table is keyed by the bare name, such as "Panel", although the sprite itself is
        // named "UI/Panel". A missing table or name, or an entry that is not an array of four,
        // leaves the border at its default; a non-numeric element skips just that side.
        const auto it = borders->find(name);
        if (it != borders->end() && it->is_array() && it->size() == 4) {
            for (int i = 0; i < 4; ++i)
                if ((*it)[static_cast<size_t>(i)].is_number()) s.border[i] = (*it)[static_cast<size_t>(i)].get<float>();
        }
    }
    return s;
}

GameObject& Canvas(const std::string& name, int sortOrder) {
    GameObject& root = Engine::Current().GetWorld().CreateRoot(name);
    root.AddComponent<UiCanvas>().sortOrder = sortOrder;
    Rect(root).Stretch();
    return root;
}

// Finds or adds, so layout helpers can call it on an object without giving it a second UiRect.
UiRect& Rect(GameObject& object) {
    if (UiRect* r = object.GetComponent<UiRect>()) return *r;
    return object.AddComponent<UiRect>();
}

GameObject& Node(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    GameObject& o = parent.AddChild(name);
    Rect(o).Place(anchor, position, size);
    return o;
}

GameObject& Stretched(GameObject& parent, const std::string& name) {
    GameObject& o = parent.AddChild(name);
    Rect(o).Stretch();
    return o;
}

// Adds a new UiImage at each call, without looking for one as Rect does, so call it once per
// object.
UiImage& Image(GameObject& object, const Sprite& sprite, glm::vec4 color) {
    UiImage& image = object.AddComponent<UiImage>();
    image.sprite = sprite;
    image.color = color;
    // One non-zero border is enough for slicing, which keeps the corners unstretched when the rect
    // is larger than the texture.
    if (sprite.border != glm::vec4(0.0f)) image.type = UiImageType::Sliced;
    return image;
}

UiImage& Picture(GameObject& object, const Sprite& sprite, glm::vec4 color) {
    UiImage& image = Image(object, sprite, color);
    image.hitTarget = false;
    return image;
}

UiText& Text(GameObject& object, const std::string& text, float size, glm::vec4 color, float outline,
             UiAlignX alignX) {
    UiText& t = object.AddComponent<UiText>();
    t.text = text;
    t.fontSize = size;
    t.color = color;
    t.outlineWidth = outline;
    t.outlineColor = kInk;
    t.alignX = alignX;
    return t;
}

UiButton& Button(GameObject& object, const std::string& sprite, glm::vec4 color, const std::string& label,
                 float labelSize, std::function<void()> onClick) {
    Image(object, KitSprite(sprite), color);
    UiButton& button = object.AddComponent<UiButton>();
    // The label goes on a child that fills the button and is white whatever tint `color` gives the
    // sprite. An empty label adds no child, and `labelSize` is then ignored.
    if (!label.empty()) Text(Stretched(object, "Text"), label, labelSize, kWhite, 4.0f);
    // An empty `onClick` is not registered, since calling an empty std::function throws.
    if (onClick) button.onClick.Add(&button, std::move(onClick));
    return button;
}

}  // namespace tp::ui
