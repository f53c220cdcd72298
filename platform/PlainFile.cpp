/*
 * Opens a file for reading only if it is a plain one, and records its kind, size, rights and
 * ownership. The constructor does the work: it looks at the path, opens it, then looks again
 * through the descriptor, and a step that fails leaves a kind and returns. isOwnPlainFileOrMissing
 * builds such an object just to turn its findings into a yes or a logged no.
 */
#include "platform/PlainFile.h"

#include "platform/PlatformLogging.h"

#include <QDebug>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kova::platform {

namespace {

PlainFile::Kind kindOf(mode_t mode)
{
    if (S_ISREG(mode))
        return PlainFile::Kind::Plain;
    if (S_ISLNK(mode))
        return PlainFile::Kind::Link;
    if (S_ISDIR(mode))
        return PlainFile::Kind::Folder;
    return PlainFile::Kind::Special;
}

} // namespace

PlainFile::PlainFile(const QString& path)
{
    if (path.isEmpty()) {
        m_kind = Kind::Missing;
        return;
    }
    const QByteArray name = QFile::encodeName(path);
    // Told from the folder first: opening a device may already act (a tape rewinds).
    struct stat seen;
    if (::lstat(name.constData(), &seen) != 0) {
        // ENOTDIR means that a parent in the path is not a folder, so nothing can exist below it;
        // that counts as missing, while a folder that may not be searched gives unreadable.
        m_kind = errno == ENOENT || errno == ENOTDIR ? Kind::Missing : Kind::Unreadable;
        return;
    }
    m_kind = kindOf(seen.st_mode);
    if (m_kind != Kind::Plain)
        return;
    // The entry may have changed since lstat: O_NOFOLLOW makes a link fail with ELOOP, O_NONBLOCK
    // keeps a FIFO from waiting for a writer, and O_NOCTTY keeps a terminal from becoming the
    // controlling one.
    const int fd =
        ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        switch (errno) {
        case ENOENT:
            m_kind = Kind::Missing;
            break;
        case ELOOP:
            m_kind = Kind::Link; // swapped for a link since
            break;
        case ENXIO:
            m_kind = Kind::Special; // ... for a socket or a FIFO without a writer
            break;
        default:
            m_kind = Kind::Unreadable;
            break;
        }
        return;
    }
    // What counts is what was opened.
    struct stat opened;
    if (::fstat(fd, &opened) != 0) {
        ::close(fd);
        m_kind = Kind::Unreadable;
        return;
    }
    m_kind = kindOf(opened.st_mode);
    if (m_kind != Kind::Plain) {
        ::close(fd);
        return;
    }
    // A plain file never waits; reads from it need not be told so.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    if (!m_file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        m_kind = Kind::Unreadable;
        return;
    }
    m_size = qint64(opened.st_size);
    // Drops the file type bits: 0100644 becomes 0644.
    m_permissions = int(opened.st_mode & 07777);
    m_ownedByUser = opened.st_uid == ::getuid();
}

bool PlainFile::othersMayWrite() const
{
    // Only the last digit counts: 0666 gives true, 0664 false although the group may write.
    return (m_permissions & S_IWOTH) != 0;
}

QString describeKind(PlainFile::Kind kind)
{
    switch (kind) {
    case PlainFile::Kind::Plain:
        return QStringLiteral("a plain file");
    case PlainFile::Kind::Missing:
        return QStringLiteral("missing");
    case PlainFile::Kind::Link:
        return QStringLiteral("a link");
    case PlainFile::Kind::Folder:
        return QStringLiteral("a folder");
    case PlainFile::Kind::Special:
        return QStringLiteral("a FIFO, a socket or a device");
    case PlainFile::Kind::Unreadable:
        break;
    }
    return QStringLiteral("not readable");
}

bool isOwnPlainFileOrMissing(const QString& path)
{
    const PlainFile file(path);
    QString refusal;
    // Comes before isOpen(), which is false for a missing file too and would refuse it.
    if (file.kind() == PlainFile::Kind::Missing)
        return true;
    if (!file.isOpen())
        refusal = describeKind(file.kind());
    else if (!file.isOwnedByUser())
        refusal = QStringLiteral("owned by another account");
    else if (file.othersMayWrite())
        refusal = QStringLiteral("writable by every account");
    else
        return true;
    qCWarning(lcPlatform).noquote() << "Not used:" << path << "is" << refusal;
    return false;
}

} // namespace kova::platform
