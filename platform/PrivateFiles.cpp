#include "platform/PrivateFiles.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kova::platform {

namespace {

constexpr mode_t kPrivateFileMode = 0600;
constexpr mode_t kPrivateFolderMode = 0700;

bool isFolder(const QByteArray& path)
{
    struct stat st;
    return ::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

void keepNewFilesPrivate()
{
    ::umask(S_IRWXG | S_IRWXO);
}

bool makePrivateFolders(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QByteArray full = QFile::encodeName(path);
    QByteArray partial;
    for (int i = 0; i <= full.size(); ++i) {
        const bool end = i == full.size() || full.at(i) == '/';
        if (end && !partial.isEmpty() && partial != "/") {
            if (::mkdir(partial.constData(), kPrivateFolderMode) == 0) {
                // The file-creation mask takes no bit away that is wanted here.
                if (::chmod(partial.constData(), kPrivateFolderMode) != 0)
                    return false;
            } else if (errno != EEXIST || !isFolder(partial)) {
                return false;
            }
        }
        if (i < full.size())
            partial.append(full.at(i));
    }
    return true;
}

bool makeOwnFolderPrivate(const QString& path)
{
    return makePrivateFolders(path) &&
           ::chmod(QFile::encodeName(path).constData(), kPrivateFolderMode) == 0;
}

bool preparePrivateFile(const QString& path)
{
    if (path.isEmpty())
        return false;
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_CLOEXEC,
                          kPrivateFileMode);
    if (fd < 0)
        return false;
    const bool ok = ::fchmod(fd, kPrivateFileMode) == 0;
    ::close(fd);
    return ok;
}

} // namespace kova::platform
