/*
 * Supplies the power-off command and launches that or another given command as a detached process,
 * without waiting for its outcome.
 */
#include "platform/SystemShutdown.h"

#include "platform/PlatformLogging.h"

#include <QDebug>
#include <QProcess>

namespace kova::platform {

QStringList defaultShutdownCommand()
{
    return {QStringLiteral("systemctl"), QStringLiteral("poweroff")};
}

bool startShutdownCommand(const QStringList& command)
{
    if (command.isEmpty() || command.first().isEmpty()) {
        qCWarning(lcPlatform) << "Shut-down: no command is set";
        return false;
    }
    // True says only that the program started, not that the system will power off.
    const bool started = QProcess::startDetached(command.first(), command.mid(1));
    if (!started)
        qCWarning(lcPlatform) << "Shut-down: cannot start" << command;
    return started;
}

} // namespace kova::platform
