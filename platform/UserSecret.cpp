#include "platform/UserSecret.h"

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
    const int fd = ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return QByteArray();
    struct stat st;
    QByteArray text;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::getuid() &&
        st.st_size <= 4 * size + 2) {
        // A file opened up by hand is made private again before its secret is used.
        if ((st.st_mode & 0777) != kSecretFileMode)
            ::fchmod(fd, kSecretFileMode);
        text.resize(int(st.st_size));
        const ssize_t n = ::read(fd, text.data(), size_t(text.size()));
        text.resize(n > 0 ? int(n) : 0);
    }
    ::close(fd);
    text = text.trimmed();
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
