/*
 * Derives program file names, program paths and system object names from given names by plain
 * string work.
 */
#include "platform/ProgramNames.h"

#include <QDir>

namespace kova::platform {

QString programFileName(const QString& windowsName)
{
    static const QString windowsSuffix = QStringLiteral(".exe");
#ifdef Q_OS_WIN
    return windowsName;
#else
    // The ending is matched in upper or lower case, then its four characters are cut:
    // "RestartKova.exe" (15) leaves "RestartKova" (11).
    if (windowsName.endsWith(windowsSuffix, Qt::CaseInsensitive))
        return windowsName.left(windowsName.size() - windowsSuffix.size());
    return windowsName;
#endif
}

QString programPath(const QString& dir, const QString& windowsName)
{
    return dir + QLatin1Char('/') + programFileName(windowsName);
}

QString systemObjectName(const QString& name)
{
    return name + qEnvironmentVariable("KOVA_SYSTEM_OBJECT_SUFFIX");
}

} // namespace kova::platform
