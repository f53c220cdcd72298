#pragma once

#include <QString>

namespace kova::platform {

// The id of the first running process of this user whose executable file name (no
// directory) equals name exactly (case-sensitive), or 0 when none does. Processes that
// have ended but are not yet reaped do not count, nor do other accounts' processes.
qint64 findProcessByName(const QString& name);

} // namespace kova::platform
