/*
 * Turns a window count into grid cells and into a show, hide or keep decision per window.
 * gridCells() takes a fixed arrangement for certain counts and otherwise fills rows by the
 * square-root rule. Each cell carries its window's list position, so the order of the returned
 * cells does not matter for placement. gridVisibility() is worked out separately from the same
 * count; the two share no state, so a change to the round-robin positions has to be made in both.
 */
#include "GridLayoutTable.h"

#include <cmath>

namespace {

void addCell(QVector<GridCell>& cells, int index, int row, int column, int rowSpan = 1,
             int columnSpan = 1)
{
    cells.append(GridCell{index, row, column, rowSpan, columnSpan});
}

// Windows first..last fill rows from `row` on, `perRow` a row, columns 0.. in order.
void fillRows(QVector<GridCell>& cells, int first, int last, int row, int perRow)
{
    for (int i = first; i <= last; ++i) {
        // In the call for 22 windows (7..21 from row 2, five a row), window 13 has k = 6 and lands
        // at row 3, column 1.
        const int k = i - first;
        addCell(cells, i, row + k / perRow, k % perRow);
    }
}

int integerSquareRoot(int n)
{
    // The floating-point root is only a first guess; the two loops correct it in integers, so 10
    // gives 3 because 9 <= 10 < 16.
    int root = static_cast<int>(std::sqrt(static_cast<double>(n)));
    while (root > 0 && root * root > n)
        --root;
    while ((root + 1) * (root + 1) <= n)
        ++root;
    return root;
}

} // namespace

QVector<GridCell> gridCells(int n)
{
    QVector<GridCell> cells;
    switch (n) {
    case 5:
        for (int i = 1; i <= 4; ++i)
            addCell(cells, i, 0, i - 1);
        addCell(cells, 0, 1, 0, 1, 4);
        break;
    case 6:
        addCell(cells, 0, 0, 0, 2, 2);
        addCell(cells, 1, 0, 2);
        addCell(cells, 2, 1, 2);
        addCell(cells, 3, 2, 0);
        addCell(cells, 4, 2, 1);
        addCell(cells, 5, 2, 2);
        break;
    case 8:
        addCell(cells, 0, 0, 0, 3, 3);
        for (int i = 1; i <= 3; ++i)
            addCell(cells, i, i - 1, 3);
        for (int i = 4; i <= 7; ++i)
            addCell(cells, i, 3, i - 4);
        break;
    case 13:
        // Window 0 takes the middle four cells of a 4 x 4 grid and the other twelve windows form
        // the ring around it.
        addCell(cells, 0, 1, 1, 2, 2);
        for (int i = 1; i <= 4; ++i)
            addCell(cells, i, 0, i - 1);
        addCell(cells, 5, 1, 0);
        addCell(cells, 6, 1, 3);
        addCell(cells, 7, 2, 0);
        addCell(cells, 8, 2, 3);
        for (int i = 9; i <= 12; ++i)
            addCell(cells, i, 3, i - 9);
        break;
    case 20:
        addCell(cells, 0, 0, 0, 3, 3);
        addCell(cells, 1, 0, 3, 3, 3);
        fillRows(cells, 2, 19, 3, 6);
        break;
    case 22:
        addCell(cells, 0, 0, 0, 2, 2);
        for (int i = 1; i <= 3; ++i)
            addCell(cells, i, 0, i + 1);
        for (int i = 4; i <= 6; ++i)
            addCell(cells, i, 1, i - 2);
        // The large window and its six neighbours fill rows 0 and 1; the other fifteen fill rows 2
        // to 4.
        fillRows(cells, 7, 21, 2, 5);
        break;
    case 27:
        addCell(cells, 0, 0, 0, 2, 2);
        for (int i = 1; i <= 4; ++i)
            addCell(cells, i, 0, i + 1);
        for (int i = 5; i <= 8; ++i)
            addCell(cells, i, 1, i - 3);
        fillRows(cells, 9, 26, 2, 6);
        break;
    case 33:
        addCell(cells, 0, 2, 2, 2, 2);
        // Fourteen windows at six a row end with 13 and 14 at row 2, columns 0 and 1, just left of
        // the large window, so 15 continues at column 4.
        fillRows(cells, 1, 14, 0, 6);
        addCell(cells, 15, 2, 4);
        addCell(cells, 16, 2, 5);
        addCell(cells, 17, 3, 0);
        addCell(cells, 18, 3, 1);
        addCell(cells, 19, 3, 4);
        addCell(cells, 20, 3, 5);
        fillRows(cells, 21, 32, 4, 6);
        break;
    case 37:
        addCell(cells, 36, 0, 0);
        break;
    case 40:
        fillRows(cells, 36, 39, 0, 2);
        break;
    case 45:
        fillRows(cells, 36, 44, 0, 3);
        break;
    default: {
        if (n <= 0)
            break;
        // Counts that are not squares grow downward: 7 windows get 2 columns, and window 6 sits
        // alone in row 3.
        const int columns = qMax(1, integerSquareRoot(n));
        for (int i = 0; i < n; ++i)
            addCell(cells, i, i / columns, i % columns);
        break;
    }
    }
    return cells;
}

QVector<WindowVisibility> gridVisibility(int n, int listSize, bool roundRobin)
{
    // Keep stays in place for the combinations neither branch below handles.
    QVector<WindowVisibility> result(qMax(0, listSize), WindowVisibility::Keep);
    if (roundRobin && n > 36) {
        // With n = 40, positions 36 to 39 are shown and the rest of the list is hidden.
        for (int i = 0; i < result.size(); ++i)
            result[i] = (i >= 36 && i < n) ? WindowVisibility::Show : WindowVisibility::Hide;
    } else if (!roundRobin && n <= 36) {
        for (int i = 0; i < result.size(); ++i)
            result[i] = i < n ? WindowVisibility::Show : WindowVisibility::Hide;
    }
    return result;
}
