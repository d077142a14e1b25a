/*
 * Places equal cells in a grid and gives the last line a start offset of its own. The horizontal
 * pass and an empty group are left to the base class; the other pass positions each child on both
 * axes. It first works out the cells per line, then the offsets of the whole block and of the last
 * line, and finally each child's place, mirrored when the start corner asks for it.
 */
#include "ui/layout/CustomGridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/RectTransform.h"

namespace qv {

namespace {

// Rounds the quotient up for counts of zero or more: 7 over 3 gives (7 + 2) / 3 = 3. A divisor of
// zero or less returns the count unchanged instead of dividing.
int CeilDiv(int a, int b) { return b <= 0 ? a : (a + b - 1) / b; }

// A line of n cells has n - 1 gaps, so one spacing is added to the space before dividing: 320 wide
// with cells of 100 and gaps of 10 gives 330.001 / 110, hence 3. The small addition keeps an exact
// fit from being rounded down, and the result is at least 1 even when no cell fits.
int FitCount(float space, float cell, float spacing) {
    if (cell + spacing <= 0) return 1;
    return std::max(1, static_cast<int>(std::floor((space + spacing + 0.001f) / (cell + spacing))));
}

} // namespace

void CustomGridLayoutGroup::SetCellsAlongAxis(int axis) {
    const int count = static_cast<int>(_rectChildren.size());
    if (axis == 0 || count == 0) {
        GridLayoutGroup::SetCellsAlongAxis(axis);
        return;
    }
    engine::RectTransform* rt = rectTransform();
    const engine::Rect own = rt ? rt->rect() : engine::Rect{};
    int cellCountX = 1, cellCountY = 1;
    const int constraintN = std::max(1, constraintCount);
    if (constraint == Constraint::FixedColumnCount) {
        cellCountX = constraintN;
        if (count > cellCountX) cellCountY = CeilDiv(count, cellCountX);
    } else if (constraint == Constraint::FixedRowCount) {
        cellCountY = constraintN;
        if (count > cellCountY) cellCountX = CeilDiv(count, cellCountY);
    } else {
        cellCountX = FitCount(own.width - padding.horizontal(), cellSize.x, spacing.x);
        cellCountY = FitCount(own.height - padding.vertical(), cellSize.y, spacing.y);
    }
    // The remainder tells whether columns are mirrored and the quotient whether rows are, so a
    // corner value of 3 mirrors both.
    const int cornerX = static_cast<int>(startCorner) % 2;
    const int cornerY = static_cast<int>(startCorner) / 2;
    int cellsPerMainAxis, actualX, actualY;
    if (startAxis == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // Limits the grid to the cells really occupied, so alignment ignores empty columns and
        // rows. The count is at least 1 here, as std::clamp needs an upper bound no smaller than
        // the lower one.
        actualX = std::clamp(cellCountX, 1, count);
        actualY = std::clamp(cellCountY, 1, CeilDiv(count, cellsPerMainAxis));
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, count);
        actualX = std::clamp(cellCountX, 1, CeilDiv(count, cellsPerMainAxis));
    }
    const engine::Vector2 required(actualX * cellSize.x + (actualX - 1) * spacing.x,
                                   actualY * cellSize.y + (actualY - 1) * spacing.y);
    const engine::Vector2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));

    // The last line holds k cells (a full line when the count divides evenly); it gets its own
    // start along the line's direction, as if the group held a line of k cells only.
    const int remainder = count % cellsPerMainAxis;
    // Seven children in lines of 3 leave a remainder of 1, so the last line holds one child, index
    // 6. Six children leave 0, which means a full line of 3 starting at index 3.
    const int lastLineCount = remainder == 0 ? cellsPerMainAxis : remainder;
    const int lastLineFirst = count - lastLineCount;
    float lastStart;
    if (startAxis == Axis::Horizontal)
        lastStart = GetStartOffset(0, lastLineCount * cellSize.x + (lastLineCount - 1) * spacing.x);
    else
        lastStart = GetStartOffset(1, lastLineCount * cellSize.y + (lastLineCount - 1) * spacing.y);

    for (int i = 0; i < count; ++i) {
        int posX, posY;
        if (startAxis == Axis::Horizontal) {
            posX = i % cellsPerMainAxis;
            posY = i / cellsPerMainAxis;
        } else {
            posX = i / cellsPerMainAxis;
            posY = i % cellsPerMainAxis;
        }
        const bool inLastLine = i >= lastLineFirst;
        // Mirroring counts back from the end of the child's own line. With 3 columns and a single
        // child in the last row, 1 - 1 - 0 keeps it at position 0 from lastStart; using the full 3
        // columns would push it to position 2.
        if (cornerX == 1) posX = (startAxis == Axis::Horizontal && inLastLine ? lastLineCount : actualX) - 1 - posX;
        if (cornerY == 1) posY = (startAxis == Axis::Vertical && inLastLine ? lastLineCount : actualY) - 1 - posY;
        float x = start.x, y = start.y;
        // Only the coordinate along the line is replaced; across the lines the last one keeps its
        // place in the block.
        if (inLastLine) {
            if (startAxis == Axis::Horizontal) x = lastStart;
            else y = lastStart;
        }
        SetChildAlongAxis(_rectChildren[i], 0, x + (cellSize.x + spacing.x) * posX, cellSize.x);
        SetChildAlongAxis(_rectChildren[i], 1, y + (cellSize.y + spacing.y) * posY, cellSize.y);
    }
}

const engine::TypeRegistration CustomGridLayoutGroup::reflection =
    engine::TypeBuilder<CustomGridLayoutGroup, engine::GridLayoutGroup>();

} // namespace qv
