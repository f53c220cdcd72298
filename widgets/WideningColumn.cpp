/*
 * Turns changes in a table's model into a needed width for one column, never below its usual
 * width. Only a changed need goes on through setNeededWidth() to fit() and then the signal; a
 * viewport resize calls fit() alone, since the texts are the same. The stored need is not capped
 * by the viewport, so neededColumnsWidth() can exceed the room there is.
 */
#include "widgets/WideningColumn.h"

#include "widgets/TableColumns.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QHeaderView>
#include <QTableView>

WideningColumn::WideningColumn(QTableView* table, int column, int lastColumnWidth)
    : QObject(table), m_table(table), m_column(column), m_viewport(table->viewport()),
      m_usualWidth(table->columnWidth(column)), m_lastColumnWidth(lastColumnWidth),
      m_neededWidth(m_usualWidth)
{
    // The table must have its model by now: the connections stay with this one.
    QAbstractItemModel* model = table->model();
    // New rows can only add to the need: only they are measured, so that a search
    // listing thousands of devices row by row costs each row once.
    connect(model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) {
                setNeededWidth(qMax(m_neededWidth, widestCell(first, last)));
            });
    connect(model, &QAbstractItemModel::rowsRemoved, this, &WideningColumn::measure);
    connect(model, &QAbstractItemModel::modelReset, this, &WideningColumn::measure);
    connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                if (topLeft.column() <= m_column && m_column <= bottomRight.column())
                    measure();
            });
    m_viewport->installEventFilter(this);
    measure();
}

int WideningColumn::neededColumnsWidth() const
{
    return otherColumnsWidth() + m_neededWidth;
}

void WideningColumn::measure()
{
    // With no rows the range is 0..-1, widestCell() gives 0 and the usual width stands.
    setNeededWidth(qMax(m_usualWidth, widestCell(0, m_table->model()->rowCount() - 1)));
}

int WideningColumn::widestCell(int first, int last) const
{
    const QAbstractItemModel* model = m_table->model();
    int widest = 0;
    for (int row = first; row <= last; ++row)
        widest =
            qMax(widest,
                 tablecolumns::cellWidth(m_table, model->index(row, m_column).data().toString()));
    return widest;
}

void WideningColumn::setNeededWidth(int needed)
{
    if (needed == m_neededWidth)
        return;
    m_neededWidth = needed;
    fit();
    emit neededWidthChanged();
}

void WideningColumn::fit()
{
    // With usual 100, needed 180, viewport 400 and others 250, the column gets 150; with others
    // 350 only 50 is left, so it keeps 100.
    const int width =
        qMax(m_usualWidth, qMin(m_neededWidth, m_viewport->width() - otherColumnsWidth()));
    if (width != m_table->columnWidth(m_column))
        m_table->setColumnWidth(m_column, width);
}

int WideningColumn::otherColumnsWidth() const
{
    // The last column's present width is left out, as it includes the stretch this column may
    // take.
    const int last = m_table->model()->columnCount() - 1;
    int others = m_lastColumnWidth;
    for (int column = 0; column < last; ++column)
        if (column != m_column)
            others += m_table->columnWidth(column);
    return others;
}

bool WideningColumn::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_viewport && event->type() == QEvent::Resize)
        fit();
    return false;
}

#include "moc_WideningColumn.cpp"
