#pragma once

#include <QObject>

class QTableView;
class QWidget;

// Keeps the texts of one column of a table whole, for names a user or a device chose,
// which may be longer than the column's usual width: the column widens to its longest
// text as rows come, go and change and as the table resizes. The room comes from the
// stretched last column, down to the width that column's own texts need; the table's
// owner learns what the columns need, to make the table wider where it can. Owned by
// the table.
class WideningColumn : public QObject
{
    Q_OBJECT
public:
    // The column's present width is its usual one; lastColumnWidth is what the last
    // column needs.
    WideningColumn(QTableView* table, int column, int lastColumnWidth);

    // What the table's columns need side by side: this one its longest text, the last
    // what its own texts need, the others their present widths.
    int neededColumnsWidth() const;

signals:
    // The longest text of the column changed its need.
    void neededWidthChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Measures all the column's texts again (they changed or went), then fits the column.
    void measure();
    // What the longest text of rows first..last needs (0 for none).
    int widestCell(int first, int last) const;
    // Fits the column to a new need and tells the table's owner.
    void setNeededWidth(int needed);
    // Gives the column what it needs, as far as the table's room allows.
    void fit();
    // The width of every column but this one, the last counted with what it needs.
    int otherColumnsWidth() const;

    QTableView* m_table;
    int m_column;
    // Compared without asking the table, which may be half destroyed when it sends the
    // last events.
    QWidget* m_viewport;
    int m_usualWidth;
    int m_lastColumnWidth;
    int m_neededWidth;
};
