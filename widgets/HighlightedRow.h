#pragma once

#include <QModelIndex>

#include <functional>

class QItemSelectionModel;
class QObject;

namespace highlightedrow {

// The row a table's command acts on is the highlighted one, whether a click or the arrow
// keys put the highlight there; the keyboard's current row alone (as after Tab) is not
// highlighted. Calls onRow with the first highlighted row, or an invalid index when none
// is, each time the highlight changes, for as long as context and the selection live.
void follow(QItemSelectionModel* selection, QObject* context,
            std::function<void(const QModelIndex&)> onRow);

} // namespace highlightedrow
