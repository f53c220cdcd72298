/*
 * Loads a firmware file whole and accepts it only if its kind, its size and then its content pass.
 * The result stays 1 until a step fails, and each later step runs only while it is 1.
 */
#include "FirmwareFile.h"

#include "telvo/wire/FirmwareImage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace telvo {

using namespace kova::wire;

namespace {

bool readAll(int fd, uint8_t* out, size_t size)
{
    size_t done = 0;
    while (done < size) {
        // read may deliver less than asked, so the loop goes on from done. End of file before size
        // bytes, as when the file shrank after fstat, counts as failure.
        const ssize_t n = ::read(fd, out + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += size_t(n);
    }
    return true;
}

} // namespace

int readFirmwareFile(const char* path, std::vector<uint8_t>& out)
{
    out.clear();
    if (!path || !*path)
        return UpgradeUnreadable;
    // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused below.
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return UpgradeUnreadable;
    struct stat st;
    int result = 1;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        result = UpgradeUnreadable;
    } else if (uint64_t(st.st_size) > uint64_t(kFirmwareHeaderSize) + kMaxFirmwarePayload) {
        result = UpgradeNoMemory;
    } else if (size_t(st.st_size) < kFirmwareHeaderSize) {
        result = UpgradeBadFormat;
    } else {
        // The size now lies between one header and the largest container, which bounds this
        // allocation.
        out.resize(size_t(st.st_size));
        if (!readAll(fd, out.data(), out.size()))
            result = UpgradeUnreadable;
    }
    ::close(fd);
    if (result == 1) {
        FirmwareHeader header;
        switch (checkFirmware(out.data(), out.size(), header)) {
        case FirmwareCheck::Ok:
            break;
        case FirmwareCheck::NotFirmware:
            result = UpgradeBadFormat;
            break;
        case FirmwareCheck::Damaged:
            result = UpgradeDamaged;
            break;
        }
    }
    // Drops what a failed read or a refused container left in the buffer, so callers get either a
    // checked file or nothing.
    if (result != 1)
        out.clear();
    return result;
}

} // namespace telvo
