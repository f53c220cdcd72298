#pragma once

#include <QObject>

class QTableView;
class QWidget;

// Keeps the names in a device table whole. A name, given by the device or by the user,
// may be longer than its column's usual width: the column widens to the longest name
// listed as rows come, go and change and as the table resizes. The room comes from the
// stretched last column, down to the width that column's own texts need; the table's
// owner learns what the names need, to make the table wider where the screen allows.
// Owned by the table.
class DeviceNameColumn : public QObject
{
    Q_OBJECT
public:
    // The name column's present width is its usual one; lastColumnWidth is what the last
    // column needs.
    DeviceNameColumn(QTableView* table, int nameColumn, int lastColumnWidth);

    int column() const { return m_column; }
    // What the name column needs to show every name listed whole.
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
