#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include <chrono>
#include <optional>

namespace kova::platform {

// The disks that recordings on this PC may go to: the mount points of real, writable
// file systems, less the system drive (the file system mounted at "/", wherever it is
// mounted). The mount table is read from the system or given by a test.

struct MountEntry
{
    QString source;     // device or share, e.g. "/dev/sdb1"
    QString mountPoint; // e.g. "/media/archive"
    QString type;       // e.g. "ext4"
    QStringList options;
};

// Lines of /proc/self/mounts (fstab format); octal escapes in the fields are undone.
QVector<MountEntry> parseMountTable(const QByteArray& text);

// Whether the entry is a file system that can hold recordings: not a kernel or
// memory file system, not a container's layered root, not mounted read-only.
bool isRealWritableFileSystem(const MountEntry& entry);

// Mount points that may hold recordings, in table order, each once: real, writable
// file systems that are not the system drive. Nothing is touched on disk.
QStringList recordDriveCandidates(const QVector<MountEntry>& table);

// Whether a folder can be made in the directory: makes a uniquely named folder
// ("kovatest-" and random letters) and removes it again, so that no folder of the
// user is ever made, taken for ours or removed.
bool isWritableDirectory(const QString& path);

// How long the record drives' write test may keep its caller waiting, for all drives
// together.
constexpr std::chrono::milliseconds kDriveTestWait{3000};

// The directories that pass isWritableDirectory(), in the given order. Each is tried
// on a thread of its own, all at once, and the caller waits at most `wait`: a share
// whose server is gone can block a try in the kernel for minutes. A directory that
// has not answered by then counts as not writable, and so does one whose try from
// an earlier call still hangs; the hung threads are left to end on their own.
QStringList writableDirectories(const QStringList& paths, std::chrono::milliseconds wait);

// Free megabytes on the file system holding the path (what this program may still
// write there); nothing when the path cannot be queried (a missing disk, say).
std::optional<qint64> freeMegabytes(const QString& path);

// The disk-space query of the recording commands: unit 1 gives the free megabytes,
// unit 0 the total size in gigabytes, any other unit leaves the value 0. The value
// is set to 0 first; false when the query fails. Values past INT_MAX are capped.
bool getDiskSpace(const QString& path, int* value, int unit);

// The record drives and their free space, as the recording commands see them.
class RecordDriveSource
{
public:
    virtual ~RecordDriveSource() = default;
    // Drives that passed the write test, in the system's order.
    virtual QStringList writableDrives() const = 0;
    virtual std::optional<qint64> freeMegabytes(const QString& path) const = 0;
};

// The drives of this machine: the candidates of the mount table, each write-tested
// (writableDirectories(), kDriveTestWait).
class SystemRecordDrives : public RecordDriveSource
{
public:
    // The mount table file to read; tests pass a file of their own.
    explicit SystemRecordDrives(const QString& mountTable = QStringLiteral("/proc/self/mounts"));
    QStringList writableDrives() const override;
    std::optional<qint64> freeMegabytes(const QString& path) const override;

private:
    QString m_mountTable;
};

} // namespace kova::platform
