#pragma once
// A picture of the interface: a sprite (or a plain colour without one) drawn over the rect,
// whole (simple), as nine slices keeping the sprite's borders at their size (sliced), or cut by
// a fill amount (filled: horizontal, vertical or a radial sweep about the centre).

#include <glm/glm.hpp>

#include "engine/assets/Texture.h"
#include "engine/ui/UiGraphic.h"

namespace tp {

struct UiDrawList;

enum class UiImageType : uint8_t { Simple, Sliced, Filled };
enum class UiFillMethod : uint8_t { Horizontal, Vertical, Radial360 };
// Where the fill starts: horizontal fills use Left or Right, vertical ones Bottom or Top.
enum class UiFillOrigin : uint8_t { Bottom, Right, Top, Left };

class UiImage : public Cloneable<UiImage, UiGraphic> {
public:
    // Appends the picture's triangles for a rect of the given local corners and colour.
    void AppendGeometry(UiDrawList& list, const glm::mat3& toScreen, glm::vec2 localMin, glm::vec2 localMax,
                        glm::vec4 vertexColor) const;

    Sprite sprite;
    UiImageType type = UiImageType::Simple;
    UiFillMethod fillMethod = UiFillMethod::Radial360;
    UiFillOrigin fillOrigin = UiFillOrigin::Bottom;
    float fillAmount = 1.0f;                          // 0..1
    bool fillClockwise = true;                        // radial fills
    bool fillCenter = true;                           // sliced: draw the middle slice
    float pixelsPerUnitMultiplier = 1.0f;             // sliced: larger makes the borders thinner
};

}  // namespace tp
