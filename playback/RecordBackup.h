#pragma once

#include <QObject>
#include <QString>

#include <functional>

// Copies a record file to a backup target away from the GUI thread. The copy goes to a
// temporary file beside the target and replaces the target only when it is complete
// (the operator has already agreed to replace an existing file).
namespace recordbackup {

// The copy itself (any thread): empty on success, else the reason.
QString copyReplacing(const QString& source, const QString& target);

// Runs copyReplacing on a thread of its own and then calls `done` with the reason
// (empty on success) in `receiver`'s thread; nothing is called once receiver is gone.
void startCopy(const QString& source, const QString& target, QObject* receiver,
               std::function<void(const QString& reason)> done);

} // namespace recordbackup
