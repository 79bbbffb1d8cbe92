#pragma once
// The free colour picker of the decoration bar: a saturation / value square over the chosen hue,
// a hue strip beneath it, and a preview of the colour before and now. Every change is reported
// at once, so the toy's group follows the finger.

#include <functional>
#include <memory>

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace tp {

class Texture;
class UiImage;

class ColorPicker : public Cloneable<ColorPicker> {
public:
    using Handler = std::function<void(glm::vec4)>;

    // Operations
    void Create(glm::vec4 defaultColor, glm::vec4 startColor, Handler onChange, Handler onSelected, bool alpha);
    void Done();                                    // reports the colour as selected
    void Reset(glm::vec4 color);                    // shows `color` without reporting a change

    // Picking (the square gives saturation and value, the strip gives hue; all 0..1)
    void PickSaturationValue(glm::vec2 sv);
    void PickHue(float hue);
    glm::vec4 Color() const;

    // Colour spaces
    static glm::vec3 HsvToRgb(glm::vec3 hsv);
    static glm::vec3 RgbToHsv(glm::vec3 rgb);

    // Hooks
    void OnCreated() override;

    Ref<UiImage> square;                            // saturation / value picture of the hue
    Ref<UiImage> hueStrip;
    Ref<UiImage> before;                            // the colour when the picker opened
    Ref<UiImage> now;
    Ref<GameObject> squareMarker;
    Ref<GameObject> hueMarker;

private:
    void Show(bool report);
    void PaintSquare();

    glm::vec3 hsv_{0.0f, 0.0f, 1.0f};
    float alpha_ = 1.0f;
    bool alphaAllowed_ = false;
    glm::vec4 default_{1.0f};
    Handler onChange_;
    Handler onSelected_;
    std::shared_ptr<Texture> squareTexture_;
    float paintedHue_ = -1.0f;
};

}  // namespace tp
