/*
 * Turns a selection model's change signal into a callback that receives one row.
 */
#include "HighlightedRow.h"

#include <QItemSelectionModel>

namespace highlightedrow {

void follow(QItemSelectionModel* selection, QObject* context,
            std::function<void(const QModelIndex&)> onRow)
{
    QObject::connect(selection, &QItemSelectionModel::selectionChanged, context,
                     [selection, onRow = std::move(onRow)] {
                         // A row counts here only when its columns are all selected, not for a
                         // single cell.
                         const QModelIndexList rows = selection->selectedRows();
                         onRow(rows.isEmpty() ? QModelIndex() : rows.first());
                     });
}

} // namespace highlightedrow
