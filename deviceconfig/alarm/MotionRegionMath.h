// The arithmetic of the motion region editor, apart from its widgets: cell
// rectangles, the hit test, the drag rule and the conversion between the
// record's row masks and the editor's cells.
#pragma once

#include <QPoint>
#include <QRect>

#include <array>
#include <cstdint>

namespace motionregion {

constexpr int kMaxEditorCells = 36; // rows or columns the editor can show
constexpr int kRegionRows = 32;     // row masks of the record, 32 bits each

using Masks = std::array<uint32_t, kRegionRows>;
// The editor's cells: bit c of row r is cell (r, c).
using Cells = std::array<uint64_t, kMaxEditorCells>;

struct Cell
{
    int row = -1;
    int column = -1;
    bool isValid() const { return row >= 0 && column >= 0; }
    bool operator==(const Cell& o) const { return row == o.row && column == o.column; }
};

// Cell (r, c) on a W x H editor: W / columns by H / rows, the last column and
// row taking what is left to the edge.
QRect cellRect(int width, int height, int rows, int columns, int r, int c);

// The cell under a point: a boundary belongs to the upper or left cell, x = W
// and y = H to the last; outside the editor there is none.
Cell hitTest(int width, int height, int rows, int columns, QPoint point);

// A drag from the press cell to the current cell selects when the current
// cell lies strictly below and right of the press cell, else clears, every
// cell of the rectangle between them (both corners included).
struct DragStep
{
    bool select = false;
    QRect cells; // x = column, y = row
};
DragStep dragStep(Cell press, Cell current);
void applyDrag(Cells& cells, const DragStep& step);

bool cellAt(const Cells& cells, int r, int c);
void setCellAt(Cells& cells, int r, int c, bool on);

// A device's counts, limited to what the masks hold: outside 0..32 the region
// is 0 x 0.
struct RegionSize
{
    int rows = 0;
    int columns = 0;
};
RegionSize clampedRegion(int64_t rows, int64_t columns);

// Masks -> cells for the rows and columns of the region; other cells kept.
void cellsFromMasks(Cells& cells, const RegionSize& size, const Masks& masks);
// Cells -> masks: the bits of the region's rows and columns come from the
// cells; bits at and above the column count and rows at and above the row
// count keep their values.
void masksFromCells(Masks& masks, const RegionSize& size, const Cells& cells);

} // namespace motionregion
