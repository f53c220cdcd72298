#pragma once

#include <QString>

namespace kova::platform {

// The absolute path of the running executable, read from the system rather than
// from argv[0]; usable before any application object exists.
QString executablePath();

// The directory of the running executable (the program directory).
QString executableDir();

} // namespace kova::platform
