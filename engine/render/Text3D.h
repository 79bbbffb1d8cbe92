#pragma once
// Letters standing in the world: a flat quad at the object's transform, facing -z (the viewer),
// showing `text` in a font of the asset folder "Fonts/" with an outline. The renderer rasterises
// the text into a picture whenever what it shows changes.

#include <memory>
#include <string>
#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/render/Material.h"

namespace tp {

enum class TextAnchor { Left, Center, Right };

class Text3D : public Cloneable<Text3D> {
public:
    // Colour the letters are drawn in: `color`, tinted by the material's "_Color" when one is set.
    glm::vec4 FaceColor() const { return material ? color * material->Color() : color; }

    std::string text;
    std::string font = "Comfortaa-Bold";      // a file of "Fonts/" without extension
    float size = 0.5f;                        // height of a line in world units
    glm::vec4 color{1.0f};
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    float outlineWidth = 0.1f;                // fraction of the line height; 0 draws no outline
    TextAnchor anchor = TextAnchor::Center;   // horizontal placement about the object
    std::shared_ptr<Material> material;       // optional: the face's colour comes from it
    int sortingOrder = 0;                     // among transparent drawing at the same distance
};

}  // namespace tp
