#pragma once

#include <QVector>

// Where each shown window of a grid page sits, and which windows a layout
// shows or hides. Plain functions so the arrangements can be checked as a table.

struct GridCell
{
    int index = 0; // position in the page's window list
    int row = 0;
    int column = 0;
    int rowSpan = 1;
    int columnSpan = 1;
};

inline bool operator==(const GridCell& a, const GridCell& b)
{
    return a.index == b.index && a.row == b.row && a.column == b.column && a.rowSpan == b.rowSpan &&
           a.columnSpan == b.columnSpan;
}

// The cells of a page that shows `shownCount` windows. Fixed arrangements for
// 5, 6, 8, 13, 20, 22, 27 and 33, the round-robin arrangements 37, 40 and 45
// (windows from position 36 on), and the square-root rule for every other
// count: columns = integer square root, window i at (i / columns, i % columns).
QVector<GridCell> gridCells(int shownCount);

enum class WindowVisibility { Keep, Show, Hide };

// What a layout of `shownCount` windows does to each of the page's `listSize`
// windows. Round robin above 36 shows only the windows from 36 on; a count
// above 36 without round robin and round robin up to 36 change nothing.
QVector<WindowVisibility> gridVisibility(int shownCount, int listSize, bool roundRobin);
