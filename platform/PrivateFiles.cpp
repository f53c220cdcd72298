#include "platform/PrivateFiles.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kova::platform {

namespace {

constexpr mode_t kPrivateFileMode = 0600;
constexpr mode_t kPrivateFolderMode = 0700;

FolderProblem problemOf(const struct stat& st)
{
    if (S_ISLNK(st.st_mode))
        return FolderProblem::Link;
    if (!S_ISDIR(st.st_mode))
        return FolderProblem::NotAFolder;
    if (st.st_uid != ::geteuid())
        return FolderProblem::OtherOwner;
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return FolderProblem::OpenToOthers;
    return FolderProblem::None;
}

// The folder holding path, opened without following a link at its last name and
// checked; -1 when it is refused. *name is the file's name in it.
int openOwnFolderOf(const QByteArray& path, QByteArray* name)
{
    const int slash = path.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? "/" : path.left(slash);
    *name = path.mid(slash + 1);
    if (name->isEmpty() || *name == "." || *name == "..")
        return -1;
    const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st;
    if (dir >= 0 && (::fstat(dir, &st) != 0 || problemOf(st) != FolderProblem::None)) {
        ::close(dir);
        return -1;
    }
    return dir;
}

// A new private file in an own folder, without following a link; -1 when the name is
// taken or the folder refused.
int createNew(const QString& path)
{
    QByteArray name;
    const int dir = openOwnFolderOf(QFile::encodeName(path), &name);
    if (dir < 0)
        return -1;
    int fd = ::openat(dir, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                      kPrivateFileMode);
    // The file-creation mask takes no bit away that is wanted here.
    if (fd >= 0 && ::fchmod(fd, kPrivateFileMode) != 0) {
        ::close(fd);
        ::unlinkat(dir, name.constData(), 0);
        fd = -1;
    }
    ::close(dir);
    return fd;
}

// The existing file at path when it is a regular file of this user in an own folder,
// opened with flags and made private; -1 otherwise.
int openOwnRegular(const QString& path, int flags)
{
    QByteArray name;
    const int dir = openOwnFolderOf(QFile::encodeName(path), &name);
    if (dir < 0)
        return -1;
    // O_NONBLOCK: a pipe under the name must not hold the program in open.
    int fd = ::openat(dir, name.constData(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    ::close(dir);
    struct stat st;
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() ||
                    ::fchmod(fd, kPrivateFileMode) != 0)) {
        ::close(fd);
        fd = -1;
    }
    return fd;
}

QString tr(const char* text)
{
    return QCoreApplication::translate("PrivateFiles", text);
}

} // namespace

void keepNewFilesPrivate()
{
    ::umask(S_IRWXG | S_IRWXO);
}

FolderProblem ownFolderProblem(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st;
    if (path.isEmpty() || ::lstat(name.constData(), &st) != 0)
        return FolderProblem::Missing;
    const FolderProblem problem = problemOf(st);
    if (problem != FolderProblem::None)
        return problem;
    return ::access(name.constData(), W_OK | X_OK) == 0 ? FolderProblem::None
                                                        : FolderProblem::NotWritable;
}

QString folderProblemText(FolderProblem problem)
{
    switch (problem) {
    case FolderProblem::None:
        return QString();
    case FolderProblem::Missing:
        return tr("it does not exist and cannot be made");
    case FolderProblem::NotAFolder:
        return tr("it is not a folder");
    case FolderProblem::Link:
        return tr("it is a link; choose the folder itself");
    case FolderProblem::OtherOwner:
        return tr("it belongs to another user");
    case FolderProblem::OpenToOthers:
        return tr("other users can write to it");
    case FolderProblem::NotWritable:
        return tr("it cannot be written");
    }
    return QString();
}

QString folderRefusal(const QString& path, FolderProblem problem)
{
    if (problem == FolderProblem::None)
        return QString();
    return tr("The folder %1 cannot be used: %2").arg(path, folderProblemText(problem));
}

FolderProblem makePrivateFolders(const QString& path)
{
    if (path.isEmpty())
        return FolderProblem::Missing;
    const QByteArray full = QFile::encodeName(path);
    QByteArray partial;
    for (int i = 0; i <= full.size(); ++i) {
        const bool end = i == full.size() || full.at(i) == '/';
        // The file-creation mask takes no bit away that is wanted here.
        if (end && !partial.isEmpty() && partial != "/" &&
            ::mkdir(partial.constData(), kPrivateFolderMode) == 0 &&
            ::chmod(partial.constData(), kPrivateFolderMode) != 0)
            return FolderProblem::NotWritable;
        if (i < full.size())
            partial.append(full.at(i));
    }
    return ownFolderProblem(path);
}

bool makeOwnFolderPrivate(const QString& path)
{
    const FolderProblem problem = makePrivateFolders(path);
    // An own folder left open by an earlier version is closed; another user's is not
    // taken over (root could change its rights).
    if (problem != FolderProblem::None && problem != FolderProblem::OpenToOthers)
        return false;
    return ::chmod(QFile::encodeName(path).constData(), kPrivateFolderMode) == 0 &&
           ownFolderProblem(path) == FolderProblem::None;
}

bool createPrivateFile(QFile* file, const QString& path)
{
    const int fd = createNew(path);
    if (fd < 0)
        return false;
    file->setFileName(path);
    if (!file->open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

bool copyToNewPrivateFile(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QFile out;
    if (!createPrivateFile(&out, target))
        return false;
    bool ok = true;
    while (ok && !in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        ok = !(chunk.isEmpty() && in.error() != QFileDevice::NoError) &&
             out.write(chunk) == chunk.size();
    }
    ok = ok && out.flush();
    out.close();
    if (!ok || out.error() != QFileDevice::NoError) {
        QFile::remove(target); // the file made above: the name is ours
        return false;
    }
    return true;
}

bool openPrivateFileToAppend(QFile* file, const QString& path)
{
    int fd = createNew(path);
    if (fd < 0 && errno == EEXIST)
        fd = openOwnRegular(path, O_WRONLY | O_APPEND);
    if (fd < 0)
        return false;
    // Writes go on blocking: only a regular file got here.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    file->setFileName(path);
    if (!file->open(fd, QIODevice::WriteOnly | QIODevice::Append, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

bool preparePrivateFile(const QString& path)
{
    if (path.isEmpty())
        return false;
    int fd = createNew(path);
    if (fd < 0 && errno == EEXIST)
        fd = openOwnRegular(path, O_RDONLY);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

} // namespace kova::platform
