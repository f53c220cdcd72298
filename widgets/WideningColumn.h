#pragma once

#include <QObject>

class QTableView;
class QWidget;

// Keeps the texts of one column of a table whole, for names a user or a device chose,
// which may be longer than the column's usual width: the column widens to its longest
// text as rows come, go and change and as the table resizes. The room comes from the
// stretched last column, down to the width that column's own texts need; the table's
// owner learns what the column needs, to make the table wider where it can. Owned by
// the table.
class WideningColumn : public QObject
{
    Q_OBJECT
public:
    // The column's present width is its usual one; lastColumnWidth is what the last
    // column needs.
    WideningColumn(QTableView* table, int column, int lastColumnWidth);

    int column() const { return m_column; }
    // What the column needs to show every text listed whole.
    int neededWidth() const { return m_neededWidth; }
    int lastColumnWidth() const { return m_lastColumnWidth; }

signals:
    void neededWidthChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fit();

    QTableView* m_table;
    int m_column;
    // Compared without asking the table, which may be half destroyed when it sends the
    // last events.
    QWidget* m_viewport;
    int m_usualWidth;
    int m_lastColumnWidth;
    int m_neededWidth;
};
