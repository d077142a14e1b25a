/*
 * Works out a grid's size from its child count, then places the children by index. The horizontal
 * input step comes first, as the vertical one may need the resulting width to tell how many
 * columns fit. The horizontal layout pass only sizes the children; the vertical pass counts cells
 * on both axes, aligns the occupied block and positions each child in it.
 */
#include "platform/ui/layout/GridLayoutGroup.h"

#include <climits>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace engine {

namespace {
// Rounds up so that a part-filled line counts: 7 children in 3 columns need 3 rows.
int CeilDiv(int a, int b) { return b <= 0 ? a : (a + b - 1) / b; }
// How many cells of `cell` plus `gap` fit in `space`; at least one.
int FitCount(float space, float cell, float gap) {
    // Cells that take up no room fit without limit, and dividing by their size must be avoided.
    if (cell + gap <= 0) return INT_MAX;
    // The last cell has no gap after it, so one gap is added to the space: 320 with cells of 100
    // and gaps of 10 gives 330 / 110 = 3. The small extra keeps a rounding error from losing a
    // cell.
    return std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / (cell + gap))));
}
} // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(_rectChildren.size());
    int minColumns = 0, preferredColumns = 0;
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = ConstraintCount();
    } else if (constraint == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(count, ConstraintCount());
    } else {
        minColumns = 1;
        // Prefers a roughly square grid: 10 children ask for 4 columns.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    // Each column brings a gap, so one is taken off again: 3 columns of 100 with gaps of 10 need
    // 320 plus padding.
    SetLayoutInputForAxis(padding.horizontal() + (cellSize.x + spacing.x) * minColumns - spacing.x,
                          padding.horizontal() + (cellSize.x + spacing.x) * preferredColumns - spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = static_cast<int>(_rectChildren.size());
    int minRows = 0;
    if (constraint == Constraint::FixedColumnCount) {
        minRows = CeilDiv(count, ConstraintCount());
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = ConstraintCount();
    } else {
        const int cellCountX = FitCount(RectSize(0) - padding.horizontal(), cellSize.x, spacing.x);
        // Unlimited columns are replaced by the child count, which gives one row and keeps the sum
        // in CeilDiv from overflowing.
        minRows = CeilDiv(count, cellCountX == INT_MAX ? count : cellCountX);
    }
    const float minSpace = padding.vertical() + (cellSize.y + spacing.y) * minRows - spacing.y;
    SetLayoutInputForAxis(minSpace, minSpace, -1, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const int count = static_cast<int>(_rectChildren.size());
    if (axis == 0) {
        // Sizes first; positions are set in the vertical pass, once both axes are known.
        for (RectTransform* child : _rectChildren) {
            child->SetLayout(Vector2(0, 1), Vector2(0, 1), child->anchoredPosition(), cellSize);
        }
        return;
    }
    // The clamps below need an upper bound of at least 1, which an empty grid would not give.
    if (count == 0) return;
    const float width = RectSize(0), height = RectSize(1);
    int cellCountX = 1, cellCountY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellCountX = ConstraintCount();
        if (count > cellCountX) cellCountY = CeilDiv(count, cellCountX);
    } else if (constraint == Constraint::FixedRowCount) {
        cellCountY = ConstraintCount();
        if (count > cellCountY) cellCountX = CeilDiv(count, cellCountY);
    } else {
        cellCountX = FitCount(width - padding.horizontal(), cellSize.x, spacing.x);
        cellCountY = FitCount(height - padding.vertical(), cellSize.y, spacing.y);
    }
    // The corner's number holds both directions: the remainder picks right, the quotient picks
    // lower, so LowerRight (3) gives 1 and 1.
    const int cornerX = static_cast<int>(startCorner) % 2;
    const int cornerY = static_cast<int>(startCorner) / 2;
    int cellsPerMainAxis, actualX, actualY;
    if (startAxis == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // Only occupied cells count for alignment: 5 children where 3 columns and 4 rows fit use a
        // 3x2 block.
        actualX = std::clamp(cellCountX, 1, count);
        actualY = std::clamp(cellCountY, 1, CeilDiv(count, cellsPerMainAxis));
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, count);
        actualX = std::clamp(cellCountX, 1, CeilDiv(count, cellsPerMainAxis));
    }
    const Vector2 required(actualX * cellSize.x + (actualX - 1) * spacing.x, actualY * cellSize.y + (actualY - 1) * spacing.y);
    const Vector2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
    for (int i = 0; i < count; ++i) {
        int posX, posY;
        if (startAxis == Axis::Horizontal) {
            posX = i % cellsPerMainAxis;
            posY = i / cellsPerMainAxis;
        } else {
            posX = i / cellsPerMainAxis;
            posY = i % cellsPerMainAxis;
        }
        // Mirrors within the occupied block: from a right corner, column 0 of 3 becomes column 2.
        if (cornerX == 1) posX = actualX - 1 - posX;
        if (cornerY == 1) posY = actualY - 1 - posY;
        SetChildAlongAxis(_rectChildren[i], 0, start.x + (cellSize.x + spacing.x) * posX, cellSize.x);
        SetChildAlongAxis(_rectChildren[i], 1, start.y + (cellSize.y + spacing.y) * posY, cellSize.y);
    }
}

} // namespace engine
