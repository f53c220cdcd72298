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
    QAbstractItemModel* model = table->model();
    connect(model, &QAbstractItemModel::rowsInserted, this, &WideningColumn::measure);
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
    const QAbstractItemModel* model = m_table->model();
    int needed = m_usualWidth;
    for (int row = 0; row < model->rowCount(); ++row)
        needed =
            qMax(needed,
                 tablecolumns::cellWidth(m_table, model->index(row, m_column).data().toString()));
    if (needed == m_neededWidth)
        return;
    m_neededWidth = needed;
    fit();
    emit neededWidthChanged();
}

void WideningColumn::fit()
{
    const int width =
        qMax(m_usualWidth, qMin(m_neededWidth, m_viewport->width() - otherColumnsWidth()));
    if (width != m_table->columnWidth(m_column))
        m_table->setColumnWidth(m_column, width);
}

int WideningColumn::otherColumnsWidth() const
{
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
