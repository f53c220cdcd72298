// Record files are opened for reading without following a link and without
// waiting on a special file (a FIFO would block the open), and only a regular
// file is used. Header only: the readers of recorded media built on their own
// (the fuzz target, their tests) take it without the rest of the library.
#pragma once

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace telvo {

// The file at `name` in the folder `folder` (AT_FDCWD: `name` is a path) opened
// for reading, or -1 (errno ELOOP for a link, EINVAL for a file that is not
// regular). `info` receives what fstat says of it.
inline int openRecordFileAt(int folder, const char* name, struct stat* info)
{
    const int fd = ::openat(folder, name, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return -1;
    if (::fstat(fd, info) != 0 || !S_ISREG(info->st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    // Reads of a regular file never wait anyway; the flag only kept the open from it.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

inline int openRecordFile(const std::string& path)
{
    struct stat info;
    return openRecordFileAt(AT_FDCWD, path.c_str(), &info);
}

} // namespace telvo
