#pragma once

#include <QStringList>

namespace kova::platform {

// This system's power-off command, as a program and its arguments.
QStringList defaultShutdownCommand();

// Starts a shut-down command (a program and its arguments, no shell) detached.
// Returns false when the list is empty or the program could not be started.
bool startShutdownCommand(const QStringList& command);

} // namespace kova::platform
