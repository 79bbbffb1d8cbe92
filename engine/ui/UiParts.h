#pragma once
// The interface components of one object, as the UI pass finds them: looked up once, and again
// when the object's components change. A copy starts empty and finds its own.

#include <cstddef>

#include "engine/object/Ref.h"

namespace tp {

class UiButton;
class UiGrid;
class UiGroup;
class UiImage;
class UiScroll;
class UiText;

struct UiParts {
    UiParts() = default;
    UiParts(const UiParts&) {}
    UiParts& operator=(const UiParts&) = delete;

    Ref<UiGroup> group;
    Ref<UiGrid> grid;
    Ref<UiScroll> scroll;
    Ref<UiButton> button;
    Ref<UiImage> image;
    Ref<UiText> text;
    size_t components = 0;                            // the object's component count when found
    bool found = false;
};

}  // namespace tp
