#pragma once
// Lays the active children out in a grid of equal cells, row by row from the top left, inside
// the padding. A fixed column count, or as many columns as fit when `columns` is 0. With
// fitHeight the grid's own height follows its rows, as the content of a scrolling list needs.

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/ui/UiAlign.h"

namespace tp {

class UiGrid : public Cloneable<UiGrid> {
public:
    int ColumnsFor(float width) const;                // the column count for a rect this wide
    float PreferredHeight(float width, int cellCount) const;
    glm::vec2 CellPosition(int index, float width, int cellCount) const;  // top-left corner, from the rect's top left, y down

    glm::vec2 cellSize{100.0f};
    glm::vec2 spacing{0.0f};
    int columns = 0;                                  // 0: as many as fit
    glm::vec4 padding{0.0f};                          // left, right, top, bottom
    UiAlignX alignX = UiAlignX::Left;                 // where the block of columns sits
    bool fitHeight = false;
};

}  // namespace tp
