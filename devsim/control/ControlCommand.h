// One control command sent from a shell: `kova-devsim --control-port P record
// device=0 channel=0 type=0`. Numbers go as numbers; `data=@file` sends the
// file's bytes (base64). The answer is printed as JSON; a record's data also
// as a hex dump.
#pragma once

#include <QString>
#include <QStringList>

namespace devsim {

// Returns the process exit code: 0 when the emulator answered ok.
int runControlCommand(const QString& host, quint16 port, const QStringList& arguments);

} // namespace devsim
