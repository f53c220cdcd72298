#include "StreamWriter.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace telvo {

StreamWriter::StreamWriter(int fd) : m_fd(fd)
{
    const off_t at = ::lseek(fd, 0, SEEK_CUR);
    m_position = at > 0 ? at : 0;
    m_end = m_started = m_dropped = m_position;
}

bool StreamWriter::write(const void* data, size_t size)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    while (size > 0) {
        const ssize_t n = ::write(m_fd, bytes, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes += n;
        size -= static_cast<size_t>(n);
        m_position += n;
    }
    if (m_position > m_end)
        m_end = m_position;
    if (m_end - m_started >= kWindowBytes)
        handOver();
    return true;
}

int64_t StreamWriter::seek(int64_t offset, int whence)
{
    const off_t at = ::lseek(m_fd, static_cast<off_t>(offset), whence);
    if (at < 0)
        return -1;
    m_position = at;
    return at;
}

void StreamWriter::handOver()
{
    // Start writing the new part out; wait for the part before it, which has had a
    // window's time to get there, and drop it. Advice only: a file system that does
    // not take it just keeps the pages.
    ::sync_file_range(m_fd, m_started, m_end - m_started, SYNC_FILE_RANGE_WRITE);
    if (m_started > m_dropped) {
        ::sync_file_range(m_fd, m_dropped, m_started - m_dropped,
                          SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE |
                              SYNC_FILE_RANGE_WAIT_AFTER);
        ::posix_fadvise(m_fd, m_dropped, m_started - m_dropped, POSIX_FADV_DONTNEED);
        m_dropped = m_started;
    }
    m_started = m_end;
}

} // namespace telvo
