#pragma once

#include <QStringList>
#include <QVector>

class QAbstractItemView;
class QHeaderView;
class QTableView;

// Column widths that show a table's texts whole at the program's font (the skin's font
// may be wider than the one the usual widths were chosen for).
namespace tablecolumns {

// What a cell of the view needs across to show text whole: the text, the style's text
// margins and the grid line.
int cellWidth(const QAbstractItemView* view, const QString& text);

// What a header section needs across to show its text whole, in bold as when its column
// is selected.
int headerWidth(const QHeaderView* header, int section);

// One column: its usual width and the widest texts it shows (may be empty).
struct Column
{
    int width = 0;
    QStringList widest;
};

// Sets each column to the largest of its usual width, its header's and its widest
// texts' needs. Returns the sum of the widths.
int fit(QTableView* table, const QVector<Column>& columns);

// "0000-00-00 00:00:00" with the widest digit of the view's font in place of each 0.
QString widestDigits(const QAbstractItemView* view, const QString& pattern);

} // namespace tablecolumns
