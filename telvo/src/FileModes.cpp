/*
 * Makes folders and files that only the running user is meant to reach. File creation first passes
 * through openOwnFolderOf, which refuses a folder that is a link, has another owner or is writable
 * by others. createFreeFile and prepareFile build on createFile and read errno after it to tell a
 * taken name from other failures, so errno must survive its cleanup.
 */
#include "FileModes.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace telvo {

namespace {

FolderProblem problemOf(const struct stat& st)
{
    // Tested before the folder test, which a link would fail too and be reported as NotAFolder.
    // Only lstat can show a link here; fstat describes what was opened.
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
// checked: -1 with errno EACCES when it is refused.
int openOwnFolderOf(const std::string& path, std::string* name)
{
    // "/a/b.txt" splits into "/a" and "b.txt", "/b.txt" into "/" and "b.txt", and a bare "b.txt"
    // belongs to ".".
    const size_t slash = path.rfind('/');
    const std::string folder =
        slash == std::string::npos ? std::string(".") : (slash == 0 ? "/" : path.substr(0, slash));
    *name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name->empty() || *name == "." || *name == "..") {
        errno = EINVAL;
        return -1;
    }
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dir < 0)
        return -1;
    struct stat st;
    // The check reads the open descriptor, not the path, so it holds for the very folder
    // createFile then creates in, even if the path is renamed meanwhile.
    if (::fstat(dir, &st) != 0 || problemOf(st) != FolderProblem::None) {
        ::close(dir);
        errno = EACCES;
        return -1;
    }
    return dir;
}

} // namespace

const char* folderProblemText(FolderProblem problem)
{
    switch (problem) {
    case FolderProblem::None:
        return "";
    case FolderProblem::Missing:
        return "it does not exist and cannot be made";
    case FolderProblem::NotAFolder:
        return "it is not a folder";
    case FolderProblem::Link:
        return "it is a link; choose the folder itself";
    case FolderProblem::OtherOwner:
        return "it belongs to another user";
    case FolderProblem::OpenToOthers:
        return "other users can write to it";
    case FolderProblem::NotWritable:
        return "it cannot be written";
    }
    return "";
}

std::string folderRefusal(const std::string& what, const std::string& path, FolderProblem problem)
{
    return what + " " + path + " cannot be used: " + folderProblemText(problem);
}

FolderProblem ownFolderProblem(const std::string& path)
{
    struct stat st;
    if (path.empty() || ::lstat(path.c_str(), &st) != 0)
        return FolderProblem::Missing;
    const FolderProblem problem = problemOf(st);
    if (problem != FolderProblem::None)
        return problem;
    // Making an entry in a folder takes both write and search permission.
    return ::access(path.c_str(), W_OK | X_OK) == 0 ? FolderProblem::None
                                                    : FolderProblem::NotWritable;
}

FolderProblem makeFolder(const std::string& path, mode_t mode)
{
    if (::mkdir(path.c_str(), mode) == 0 && ::chmod(path.c_str(), mode) != 0)
        return FolderProblem::NotWritable; // the umask takes no bits away we want
    // A failed mkdir is not examined: this check accepts a suitable folder that was already there
    // and reports Missing when there is none.
    return ownFolderProblem(path);
}

FolderProblem makeFolders(const std::string& path, mode_t mode)
{
    std::string partial;
    for (size_t i = 0; i < path.size(); ++i) {
        // For "/a/b/c" this makes "/a" and "/a/b" and leaves the last to makeFolder. A failure is
        // passed over, since a parent usually exists; a real one shows up in the final check.
        if (path[i] == '/' && !partial.empty() && ::mkdir(partial.c_str(), mode) == 0)
            ::chmod(partial.c_str(), mode);
        partial += path[i];
    }
    return makeFolder(path, mode);
}

int createFile(const std::string& path, mode_t mode)
{
    std::string name;
    const int dir = openOwnFolderOf(path, &name);
    if (dir < 0)
        return -1;
    // O_EXCL: a name held by anything, a link to the user's files included, is
    // never opened.
    int fd =
        ::openat(dir, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    // Saved because close and unlinkat below may overwrite errno, and callers depend on seeing
    // EEXIST.
    int error = errno;
    // The umask may have taken bits from the mode given to openat. A file that cannot get its mode
    // is removed again.
    if (fd >= 0 && ::fchmod(fd, mode) != 0) {
        ::close(fd);
        ::unlinkat(dir, name.c_str(), 0);
        fd = -1;
        error = EACCES;
    }
    ::close(dir);
    errno = error;
    return fd;
}

int createFreeFile(std::string* path, mode_t mode)
{
    int fd = createFile(*path, mode);
    if (fd >= 0 || errno != EEXIST)
        return fd;
    const size_t slash = path->rfind('/');
    size_t dot = path->rfind('.');
    // A dot before the last slash belongs to a folder: "/a.b/clip" has no extension and becomes
    // "/a.b/clip_1", while "/a/clip.mp4" becomes "/a/clip_1.mp4".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        dot = path->size();
    const std::string stem = path->substr(0, dot);
    const std::string ext = path->substr(dot);
    for (int n = 1; n < 100; ++n) {
        const std::string again = stem + "_" + std::to_string(n) + ext;
        fd = createFile(again, mode);
        if (fd >= 0) {
            *path = again;
            return fd;
        }
        // Only a taken name is worth another number; a refused folder would fail the same way each
        // time.
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}

int createTemporaryBeside(const std::string& target, const char* suffix, std::string* path,
                          mode_t mode)
{
    std::string name;
    const int dir = openOwnFolderOf(target, &name);
    if (dir < 0)
        return -1;
    ::close(dir);
    // Target "/a/clip.mp4" with suffix ".tmp" gives "/a/clip.mp4.XXXXXX.tmp"; mkstemps needs the
    // suffix length, 4 here, to find the X's it fills in.
    std::string pattern = target + ".XXXXXX" + suffix;
    // mkstemps creates with O_EXCL: never a name that is there, nor through a link.
    const int fd = ::mkstemps(pattern.data(), static_cast<int>(std::strlen(suffix)));
    if (fd < 0)
        return -1;
    if (::fchmod(fd, mode) != 0) {
        ::close(fd);
        ::unlink(pattern.c_str());
        return -1;
    }
    *path = pattern;
    return fd;
}

bool prepareFile(const std::string& path, mode_t mode)
{
    int fd = createFile(path, mode);
    // Only EEXIST leads here, so the folder has already passed its check; a refused folder ends
    // with EACCES and the existing file is left alone.
    if (fd < 0 && errno == EEXIST) {
        // O_NONBLOCK: a pipe under the name must not hold the caller in open.
        fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        struct stat st;
        if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() ||
                        ::fchmod(fd, mode) != 0)) {
            ::close(fd);
            fd = -1;
        }
    }
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

} // namespace telvo
