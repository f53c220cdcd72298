#include "platform/ProcessLookup.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace kova::platform {

namespace {

const QByteArray kDeletedMarker = " (deleted)";
constexpr int kCommandNameLimit = 15; // the kernel keeps this much of a process's name

// The executable's file name from /proc/<pid>/exe. Empty when the process has ended;
// *denied is set when the link exists but belongs to a process we may not inspect.
QByteArray executableFileName(const QByteArray& pidText, bool* denied)
{
    char buffer[PATH_MAX];
    const QByteArray link = "/proc/" + pidText + "/exe";
    const ssize_t length = ::readlink(link.constData(), buffer, sizeof(buffer) - 1);
    if (length <= 0) {
        *denied = (errno == EACCES || errno == EPERM);
        return QByteArray();
    }
    QByteArray path(buffer, int(length));
    // A program file replaced while it runs reads as "<path> (deleted)".
    if (path.endsWith(kDeletedMarker))
        path.chop(kDeletedMarker.size());
    return path.mid(path.lastIndexOf('/') + 1);
}

// For processes whose executable link we may not read: the kernel's name and state
// from /proc/<pid>/stat ("pid (name) state ...").
bool commandNameMatches(const QByteArray& pidText, const QByteArray& name)
{
    if (name.size() > kCommandNameLimit)
        return false;
    QFile statFile(QString::fromLatin1("/proc/" + pidText + "/stat"));
    if (!statFile.open(QIODevice::ReadOnly))
        return false;
    const QByteArray stat = statFile.read(512);
    const int open = stat.indexOf('(');
    const int close = stat.lastIndexOf(')');
    if (open < 0 || close < open || close + 2 >= stat.size())
        return false;
    const char state = stat.at(close + 2);
    return state != 'Z' && state != 'X' && stat.mid(open + 1, close - open - 1) == name;
}

// Whether the process runs as this user (its /proc folder is owned by its user).
bool ownedByThisUser(const QByteArray& pidText)
{
    struct stat st;
    const QByteArray folder = "/proc/" + pidText;
    return ::stat(folder.constData(), &st) == 0 && st.st_uid == ::geteuid();
}

} // namespace

qint64 findProcessByName(const QString& name)
{
    const QByteArray wanted = QFile::encodeName(name);
    if (wanted.isEmpty())
        return 0;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString& entry : entries) {
        bool isNumber = false;
        const qint64 pid = entry.toLongLong(&isNumber);
        if (!isNumber || pid <= 0)
            continue;
        const QByteArray pidText = entry.toLatin1();
        if (!ownedByThisUser(pidText))
            continue;
        bool denied = false;
        const QByteArray fileName = executableFileName(pidText, &denied);
        if (fileName == wanted || (denied && commandNameMatches(pidText, wanted)))
            return pid;
    }
    return 0;
}

} // namespace kova::platform
