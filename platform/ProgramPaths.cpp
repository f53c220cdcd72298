/*
 * Finds the running program through the /proc/self/exe link and derives its folder from that;
 * failure gives an empty string in both.
 */
#include "platform/ProgramPaths.h"

#include <QFileInfo>

#include <climits>
#include <unistd.h>

namespace kova::platform {

QString executablePath()
{
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (length <= 0)
        return QString();
    // readlink writes no terminating zero, so the length marks the end.
    return QString::fromLocal8Bit(buffer, int(length));
}

QString executableDir()
{
    const QString path = executablePath();
    if (path.isEmpty())
        return QString();
    return QFileInfo(path).absolutePath();
}

} // namespace kova::platform
