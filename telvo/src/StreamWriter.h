// Writes a large file (a backup, an AVI copy) without filling the page cache with
// it. Every few megabytes the part just written is handed to the disk, and the
// part before it, once on the disk, is dropped from the cache. Without this a
// one-hour copy left some 700 MB of new cache pages behind it, and taking that
// many fresh pages cost the copy several CPU-seconds in the kernel (more when an
// earlier copy's pages still filled the cache) and pushed other files out.
#pragma once

#include <cstddef>
#include <cstdint>

namespace telvo {

class StreamWriter
{
public:
    // The span handed to the disk at a time.
    static constexpr int64_t kWindowBytes = 8 << 20;

    // Writes into fd from its present offset on; the fd stays the caller's.
    explicit StreamWriter(int fd);

    // Every byte at the present position, or false.
    bool write(const void* data, size_t size);
    // Moves the position (whence as lseek); the new position, or -1.
    int64_t seek(int64_t offset, int whence);
    // The file's size as written so far.
    int64_t size() const { return m_end; }

private:
    void handOver();

    int m_fd = -1;
    int64_t m_position = 0;
    int64_t m_end = 0;     // the furthest byte written
    int64_t m_started = 0; // written up to here is on its way to the disk
    int64_t m_dropped = 0; // up to here the cache holds nothing of ours
};

} // namespace telvo
