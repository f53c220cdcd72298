#include "platform/RecordDrives.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <climits>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace kova::platform {

namespace {

// File systems that live in memory or describe the kernel, and layered container
// roots: none of them is a disk.
const QSet<QString>& pseudoFileSystems()
{
    static const QSet<QString> types = {"autofs",      "binfmt_misc", "bpf",
                                        "cgroup",      "cgroup2",     "configfs",
                                        "debugfs",     "devpts",      "devtmpfs",
                                        "efivarfs",    "fusectl",     "hugetlbfs",
                                        "mqueue",      "nsfs",        "overlay",
                                        "aufs",        "proc",        "pstore",
                                        "ramfs",       "rpc_pipefs",  "securityfs",
                                        "selinuxfs",   "squashfs",    "sysfs",
                                        "tmpfs",       "tracefs",     "fuse.gvfsd-fuse",
                                        "fuse.portal", "fuse.lxcfs",  "none"};
    return types;
}

QString unescapeMountField(const QByteArray& field)
{
    QByteArray out;
    out.reserve(field.size());
    for (int i = 0; i < field.size(); ++i) {
        // "\040" and the like: three octal digits stand for one byte.
        if (field.at(i) == '\\' && i + 3 < field.size()) {
            bool ok = false;
            const int code = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                out.append(char(code));
                i += 3;
                continue;
            }
        }
        out.append(field.at(i));
    }
    return QString::fromUtf8(out);
}

QString cleanMountPoint(const QString& path)
{
    return QDir::cleanPath(path);
}

// Plain system calls only: a try that hung may return while the program ends, after
// Qt's own objects are gone.
bool tryFolderIn(const std::string& path)
{
    struct stat info = {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    // mkdtemp makes a new folder with a name nobody else holds, so only that folder
    // is removed again.
    std::string probe = path + "/kovatest-XXXXXX";
    if (!::mkdtemp(probe.data()))
        return false;
    ::rmdir(probe.c_str());
    return true;
}

// One call's tries; shared with their threads, which may outlive the call.
struct TryRound
{
    std::mutex mutex;
    std::condition_variable answered;
    std::vector<bool> writable;
    int open = 0;
};

// Directories whose try has not returned yet, over all calls. Never freed: a hung
// try may return while the program ends.
struct HangingTries
{
    std::mutex mutex;
    std::set<std::string> paths;
};

HangingTries& hangingTries()
{
    static auto* tries = new HangingTries;
    return *tries;
}

void endTry(TryRound& round, size_t index, const std::string& path, bool writable)
{
    {
        HangingTries& hanging = hangingTries();
        std::lock_guard<std::mutex> lock(hanging.mutex);
        hanging.paths.erase(path);
    }
    std::lock_guard<std::mutex> lock(round.mutex);
    round.writable[index] = writable;
    --round.open;
    round.answered.notify_all();
}

} // namespace

QVector<MountEntry> parseMountTable(const QByteArray& text)
{
    QVector<MountEntry> table;
    for (const QByteArray& line : text.split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 4 || fields.first().startsWith('#'))
            continue;
        MountEntry entry;
        entry.source = unescapeMountField(fields.at(0));
        entry.mountPoint = unescapeMountField(fields.at(1));
        entry.type = unescapeMountField(fields.at(2));
        entry.options = unescapeMountField(fields.at(3)).split(QLatin1Char(','));
        table.append(entry);
    }
    return table;
}

bool isRealWritableFileSystem(const MountEntry& entry)
{
    return !pseudoFileSystems().contains(entry.type) &&
           !entry.options.contains(QStringLiteral("ro")) && entry.mountPoint.startsWith('/');
}

QStringList recordDriveCandidates(const QVector<MountEntry>& table)
{
    // The system drive is the file system mounted at "/"; the same device mounted
    // elsewhere too (a bind mount) is still the system drive. The last mount at a
    // point hides the earlier ones.
    QString systemSource;
    for (const MountEntry& entry : table) {
        if (cleanMountPoint(entry.mountPoint) == QLatin1String("/"))
            systemSource = entry.source;
    }
    QStringList drives;
    for (const MountEntry& entry : table) {
        const QString point = cleanMountPoint(entry.mountPoint);
        if (point == QLatin1String("/") || drives.contains(point))
            continue;
        if (!isRealWritableFileSystem(entry))
            continue;
        if (!systemSource.isEmpty() && entry.source == systemSource &&
            systemSource.startsWith(QLatin1String("/dev/")))
            continue;
        drives.append(point);
    }
    return drives;
}

bool isWritableDirectory(const QString& path)
{
    return !path.isEmpty() && tryFolderIn(QFile::encodeName(path).toStdString());
}

QStringList writableDirectories(const QStringList& paths, std::chrono::milliseconds wait)
{
    const auto deadline = std::chrono::steady_clock::now() + wait;
    auto round = std::make_shared<TryRound>();
    round->writable.assign(size_t(paths.size()), false);
    HangingTries& hanging = hangingTries();
    for (int i = 0; i < paths.size(); ++i) {
        const std::string path = QFile::encodeName(paths.at(i)).toStdString();
        {
            std::lock_guard<std::mutex> lock(hanging.mutex);
            // Another thread blocked on the same share would only pile up.
            if (path.empty() || !hanging.paths.insert(path).second)
                continue;
        }
        {
            std::lock_guard<std::mutex> lock(round->mutex);
            ++round->open;
        }
        try {
            std::thread([round, i, path] {
                endTry(*round, size_t(i), path, tryFolderIn(path));
            }).detach();
        } catch (const std::system_error&) {
            endTry(*round, size_t(i), path, false); // no thread to be had
        }
    }
    std::unique_lock<std::mutex> lock(round->mutex);
    round->answered.wait_until(lock, deadline, [&] { return round->open == 0; });
    QStringList writable;
    for (int i = 0; i < paths.size(); ++i) {
        if (round->writable[size_t(i)])
            writable.append(paths.at(i));
    }
    return writable;
}

std::optional<qint64> freeMegabytes(const QString& path)
{
    struct statvfs stats = {};
    if (path.isEmpty() || statvfs(QFile::encodeName(path).constData(), &stats) != 0)
        return std::nullopt;
    const unsigned long long bytes =
        static_cast<unsigned long long>(stats.f_bavail) * stats.f_frsize;
    return qint64(bytes >> 20);
}

bool getDiskSpace(const QString& path, int* value, int unit)
{
    if (value)
        *value = 0;
    struct statvfs stats = {};
    if (!value || path.isEmpty() || statvfs(QFile::encodeName(path).constData(), &stats) != 0)
        return false;
    unsigned long long amount = 0;
    if (unit == 1)
        amount = (static_cast<unsigned long long>(stats.f_bavail) * stats.f_frsize) >> 20;
    else if (unit == 0)
        amount = (static_cast<unsigned long long>(stats.f_blocks) * stats.f_frsize) >> 30;
    *value = amount > unsigned(INT_MAX) ? INT_MAX : int(amount);
    return true;
}

SystemRecordDrives::SystemRecordDrives(const QString& mountTable) : m_mountTable(mountTable) {}

QStringList SystemRecordDrives::writableDrives() const
{
    QFile file(m_mountTable);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return writableDirectories(recordDriveCandidates(parseMountTable(file.readAll())),
                               kDriveTestWait);
}

std::optional<qint64> SystemRecordDrives::freeMegabytes(const QString& path) const
{
    return kova::platform::freeMegabytes(path);
}

} // namespace kova::platform
