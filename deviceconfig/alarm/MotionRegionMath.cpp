/*
 * Converts between mouse positions, editor cells and row masks, working only on its arguments. For
 * a drag, hitTest finds the cells, dragStep turns two of them into a rectangle with a select flag,
 * and applyDrag writes that rectangle.
 */
#include "MotionRegionMath.h"

#include <algorithm>

namespace motionregion {

QRect cellRect(int width, int height, int rows, int columns, int r, int c)
{
    if (rows <= 0 || columns <= 0)
        return {};
    // Integer division leaves a remainder for the last cell: width 100 over 16 columns gives 6
    // pixels each, and column 15 starts at 90 and takes 10.
    const int cw = width / columns;
    const int ch = height / rows;
    const int x = c * cw;
    const int y = r * ch;
    const int w = c == columns - 1 ? width - x : cw;
    const int h = r == rows - 1 ? height - y : ch;
    return QRect(x, y, w, h);
}

namespace {

// The index along one axis: boundaries belong to the lower index, the far
// edge to the last one; -1 outside.
int axisIndex(int pos, int length, int count)
{
    if (count <= 0 || pos < 0 || pos > length)
        return -1;
    const int step = length / count;
    // More cells than pixels give a step of 0, which would divide by zero below.
    if (step <= 0)
        return -1;
    // With length 320 and count 16 the step is 20: position 40 gives 2, lowered to 1 as a
    // boundary. With length 100 the step is 6, and position 99 gives 16, capped to 15.
    int i = pos / step;
    if (i > 0 && pos % step == 0)
        --i;
    return std::min(i, count - 1);
}

} // namespace

Cell hitTest(int width, int height, int rows, int columns, QPoint p)
{
    const int r = axisIndex(p.y(), height, rows);
    const int c = axisIndex(p.x(), width, columns);
    if (r < 0 || c < 0)
        return {};
    return {r, c};
}

DragStep dragStep(Cell press, Cell current)
{
    DragStep step;
    // From (2, 3) to (4, 5) nine cells are selected; from (2, 3) to (4, 3), or without movement,
    // the cells are cleared.
    step.select = current.row > press.row && current.column > press.column;
    const int top = std::min(press.row, current.row), bottom = std::max(press.row, current.row);
    const int left = std::min(press.column, current.column);
    const int right = std::max(press.column, current.column);
    step.cells = QRect(QPoint(left, top), QPoint(right, bottom));
    return step;
}

bool cellAt(const Cells& cells, int r, int c)
{
    if (r < 0 || c < 0 || r >= kMaxEditorCells || c >= kMaxEditorCells)
        return false;
    return (cells[size_t(r)] >> c) & 1u;
}

void setCellAt(Cells& cells, int r, int c, bool on)
{
    if (r < 0 || c < 0 || r >= kMaxEditorCells || c >= kMaxEditorCells)
        return;
    // The 1 must be 64 bits wide, since columns go up to 35.
    if (on)
        cells[size_t(r)] |= uint64_t(1) << c;
    else
        cells[size_t(r)] &= ~(uint64_t(1) << c);
}

void applyDrag(Cells& cells, const DragStep& step)
{
    for (int r = step.cells.top(); r <= step.cells.bottom(); ++r)
        for (int c = step.cells.left(); c <= step.cells.right(); ++c)
            setCellAt(cells, r, c, step.select);
}

RegionSize clampedRegion(int64_t rows, int64_t columns)
{
    if (rows < 0 || columns < 0 || rows > kRegionRows || columns > kRegionRows)
        return {};
    return {int(rows), int(columns)};
}

void cellsFromMasks(Cells& cells, const RegionSize& size, const Masks& masks)
{
    for (int r = 0; r < size.rows; ++r)
        for (int c = 0; c < size.columns; ++c)
            setCellAt(cells, r, c, (masks[size_t(r)] >> c) & 1u);
}

void masksFromCells(Masks& masks, const RegionSize& size, const Cells& cells)
{
    for (int r = 0; r < size.rows; ++r) {
        // A shift by 32 is undefined for a 32-bit value, hence the separate case. With 16 columns
        // shown is 0xFFFF, so a received 0x00030005 keeps 0x00030000.
        const uint32_t shown = size.columns >= 32 ? 0xFFFFFFFFu : (uint32_t(1) << size.columns) - 1;
        uint32_t m = masks[size_t(r)] & ~shown; // bits past the columns stay as received
        for (int c = 0; c < size.columns; ++c)
            if (cellAt(cells, r, c))
                m |= uint32_t(1) << c;
        masks[size_t(r)] = m;
    }
}

} // namespace motionregion
