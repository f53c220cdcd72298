#include "platform/UserSecret.h"

#include "platform/PlainFile.h"
#include "platform/PlatformLogging.h"
#include "platform/PrivateFiles.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kova::platform {

namespace {

constexpr mode_t kSecretFileMode = 0600;

bool randomBytes(QByteArray* out, int size)
{
    out->resize(size);
    int filled = 0;
    while (filled < size) {
        const ssize_t n = ::getrandom(out->data() + filled, size_t(size - filled), 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        filled += int(n);
    }
    return true;
}

bool writeAll(int fd, const QByteArray& data)
{
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.constData() + done, size_t(data.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

} // namespace

QString UserSecret::defaultPath(const QString& name)
{
    QString home = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (home.isEmpty())
        home = QDir::homePath() + QStringLiteral("/.config");
    return home + QStringLiteral("/KOVA/") + name;
}

UserSecret::UserSecret(const QString& path) : m_path(path) {}

QByteArray UserSecret::readStored(int size) const
{
    // Only a plain file of the user's own counts: a link, a FIFO (which would hold the
    // program before its first window) or a folder is not read, nor a file any account
    // could have written its own secret into. A file not read is replaced like a
    // damaged one (see store).
    PlainFile file(m_path);
    if (!file.isOpen() || !file.isOwnedByUser() || file.othersMayWrite() ||
        file.size() > 4 * size + 2)
        return QByteArray();
    // A file opened up by hand is made private again before its secret is used.
    if (file.permissions() != int(kSecretFileMode))
        ::fchmod(file.handle(), kSecretFileMode);
    QByteArray text = file.file().read(4 * size + 2).trimmed();
    const QByteArray secret = QByteArray::fromHex(text);
    if (secret.size() != size || secret.toHex() != text.toLower())
        return QByteArray();
    return secret;
}

bool UserSecret::store(const QByteArray& secret) const
{
    // Written whole under another name and then put in place by a hard link, which
    // fails when another program stored its secret first: that one is kept.
    QByteArray temporaryName = QFile::encodeName(m_path + QStringLiteral(".new-XXXXXX"));
    const int fd = ::mkostemp(temporaryName.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool written = ::fchmod(fd, kSecretFileMode) == 0 &&
                         writeAll(fd, secret.toHex() + '\n') && ::fsync(fd) == 0;
    ::close(fd);
    bool placed = false;
    if (written) {
        const QByteArray target = QFile::encodeName(m_path);
        placed = ::link(temporaryName.constData(), target.constData()) == 0;
        if (!placed && errno == EEXIST) {
            // A file that holds no secret of ours is replaced.
            placed = !readStored(secret.size()).isEmpty() ||
                     ::rename(temporaryName.constData(), target.constData()) == 0;
        }
    }
    ::unlink(temporaryName.constData());
    return placed;
}

QByteArray UserSecret::obtain(int size) const
{
    if (size <= 0 || m_path.isEmpty())
        return QByteArray();
    QByteArray secret = readStored(size);
    if (!secret.isEmpty())
        return secret;
    if (!makeOwnFolderPrivate(QFileInfo(m_path).absolutePath())) {
        qCWarning(lcPlatform) << "Cannot make the folder of" << m_path;
        return QByteArray();
    }
    QByteArray made;
    if (!randomBytes(&made, size) || !store(made)) {
        qCWarning(lcPlatform) << "Cannot store a secret in" << m_path;
        return QByteArray();
    }
    // What is stored now counts: another program's secret when it came first.
    secret = readStored(size);
    return secret;
}

} // namespace kova::platform
