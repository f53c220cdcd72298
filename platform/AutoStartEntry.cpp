#include "platform/AutoStartEntry.h"

#include "platform/PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

namespace kova::platform {

QString AutoStartEntry::entryPath()
{
    QString home = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"));
    // As the XDG base directories have it: a relative value is ignored.
    if (home.isEmpty() || QDir::isRelativePath(home))
        home = QDir::homePath() + QStringLiteral("/.config");
    return home + QStringLiteral("/autostart/KOVA.desktop");
}

QString AutoStartEntry::execLine(const QString& programPath)
{
    QString quoted;
    for (const QChar ch : programPath) {
        if (ch == QLatin1Char('"') || ch == QLatin1Char('`') || ch == QLatin1Char('$') ||
            ch == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        if (ch == QLatin1Char('%'))
            quoted += QLatin1Char('%');
        quoted += ch;
    }
    // The value itself is a string value: its backslashes are escaped once more.
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString AutoStartEntry::entryText(const QString& programPath)
{
    QString text;
    QTextStream out(&text);
    out << "[Desktop Entry]\n"
        << "Type=Application\n"
        << "Name=KOVA\n"
        << "Exec=" << execLine(programPath) << "\n"
        << "X-GNOME-Autostart-enabled=true\n";
    return text;
}

bool AutoStartEntry::exists()
{
    return QFileInfo(entryPath()).isFile();
}

bool AutoStartEntry::write(const QString& programPath)
{
    if (programPath.isEmpty() || QDir::isRelativePath(programPath))
        return false;
    const QString path = entryPath();
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    // The save file writes through a link to the file it points to: the entry is
    // written only in a folder of this user alone, to a file of this user.
    if (!preparePrivateFile(path))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    const QByteArray bytes = entryText(programPath).toUtf8();
    return file.write(bytes) == bytes.size() && file.commit();
}

bool AutoStartEntry::remove()
{
    const QString path = entryPath();
    return !QFileInfo::exists(path) || QFile::remove(path);
}

} // namespace kova::platform
