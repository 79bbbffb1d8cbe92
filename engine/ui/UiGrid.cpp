/*
 * Works out columns, then rows, height and cell corners from them, so the width passed in must be
 * the same for all.
 */
#include "engine/ui/UiGrid.h"

#include <algorithm>
#include <cmath>

namespace tp {

int UiGrid::ColumnsFor(float width) const {
    if (columns > 0) return columns;
    const float inner = width - padding.x - padding.y;
    const float step = cellSize.x + spacing.x;
    if (!(step > 0.0f)) return 1;
    // The last column has no gap after it, hence the extra spacing: width 320, cells 100 and
    // spacing 10 give 330 / 110 = 3. The small bias keeps an exact fit from rounding down.
    return std::max(1, static_cast<int>(std::floor((inner + spacing.x) / step + 1e-4f)));
}

float UiGrid::PreferredHeight(float width, int cellCount) const {
    const int cols = ColumnsFor(width);
    // Rounds up: 7 cells in 3 columns make 3 rows.
    const int rows = cellCount > 0 ? (cellCount + cols - 1) / cols : 0;
    return padding.z + padding.w + static_cast<float>(rows) * cellSize.y +
           static_cast<float>(std::max(rows - 1, 0)) * spacing.y;
}

glm::vec2 UiGrid::CellPosition(int index, float width, int cellCount) const {
    const int cols = ColumnsFor(width);
    // A single short row is aligned by the cells it has.
    const int used = std::clamp(cellCount, 1, cols);
    const float block = static_cast<float>(used) * cellSize.x + static_cast<float>(used - 1) * spacing.x;
    const float inner = width - padding.x - padding.y;
    float start = padding.x;
    if (alignX == UiAlignX::Center) start += (inner - block) * 0.5f;
    if (alignX == UiAlignX::Right) start += inner - block;
    const int row = index / cols, col = index % cols;
    return {start + static_cast<float>(col) * (cellSize.x + spacing.x),
            padding.z + static_cast<float>(row) * (cellSize.y + spacing.y)};
}

}  // namespace tp
