#include "RecordFiles.h"

#include "../LocalDays.h"
#include "../LocalStore.h"
#include "LocalRecordSource.h"
#include "RecordFileOpen.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace telvo {

namespace {

bool readAt(int fd, int64_t offset, uint8_t* out, size_t size)
{
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, out + done, size - done, static_cast<off_t>(offset) + done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

bool allDigits(const std::string& s, size_t from, size_t count)
{
    if (from + count > s.size())
        return false;
    for (size_t i = from; i < from + count; ++i) {
        if (s[i] < '0' || s[i] > '9')
            return false;
    }
    return true;
}

int number(const std::string& s, size_t from, size_t count)
{
    int value = 0;
    for (size_t i = from; i < from + count; ++i)
        value = value * 10 + (s[i] - '0');
    return value;
}

} // namespace

bool readRecordFileShape(int fd, int64_t fileBytes, RecordFileShape* shape)
{
    RecordFileShape s;
    s.fileBytes = fileBytes;
    bool unreadable = false;
    const FrameMarkWalk walk =
        walkFrameMarks(fileBytes, [fd, &unreadable](int64_t offset, uint8_t* out, size_t size) {
            const bool read = readAt(fd, offset, out, size);
            unreadable = unreadable || !read;
            return read;
        });
    if (unreadable)
        return false;
    s.marked = walk.marked;
    s.frames = walk.frames;
    s.wholeBytes = walk.wholeBytes;
    s.damaged = walk.damaged;
    s.damagedAt = walk.damaged ? walk.followedBytes : 0;
    if (!s.marked) {
        // Written before the marks: its frames are its access units, as playback splits them.
        AccessUnitSplitter splitter;
        const auto count = [&s](const uint8_t*, size_t, bool) { ++s.frames; };
        std::vector<uint8_t> chunk(LocalRecordSource::kReadChunk);
        for (int64_t at = 0; at < fileBytes;) {
            const size_t n =
                static_cast<size_t>(std::min<int64_t>(fileBytes - at, int64_t(chunk.size())));
            if (!readAt(fd, at, chunk.data(), n))
                return false;
            splitter.feed(chunk.data(), n, count);
            at += static_cast<int64_t>(n);
        }
        splitter.finish(count);
    }
    *shape = s;
    return true;
}

bool readRecordFileShape(const std::string& path, RecordFileShape* shape)
{
    const int fd = openRecordFile(path);
    if (fd < 0)
        return false;
    struct stat st;
    const bool read = ::fstat(fd, &st) == 0 && readRecordFileShape(fd, st.st_size, shape);
    ::close(fd);
    return read;
}

int dayFolderDate(const std::string& dayFolder)
{
    if (dayFolder.size() != 8 || !allDigits(dayFolder, 0, 8))
        return 0;
    const int year = number(dayFolder, 0, 4);
    const int month = number(dayFolder, 4, 2);
    const int day = number(dayFolder, 6, 2);
    // Record times lie between 1970 and 2106 (RecordTimes.h).
    if (year < 1970 || year > 2106 || month < 1 || month > 12 || day < 1 ||
        day > daysInMonth(year, month))
        return 0;
    return year * 10000 + month * 100 + day;
}

int64_t recordEndOfFrames(int64_t begin, int64_t frames)
{
    const int64_t ms = std::max<int64_t>(1, frames) * LocalRecordSource::kFrameMs;
    return begin + (ms + 999) / 1000;
}

bool parseRecordFileName(const std::string& dayFolder, const std::string& name, int* window,
                         int64_t* begin)
{
    // "W01_235959.h264" or "W01_235959_3.h264".
    static const std::string kSuffix = ".h264";
    const int date = dayFolderDate(dayFolder);
    if (date == 0 || name.size() < 15 || name[0] != 'W' || !allDigits(name, 1, 2) ||
        name[3] != '_' || !allDigits(name, 4, 6) ||
        name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0)
        return false;
    const std::string rest = name.substr(10, name.size() - 10 - kSuffix.size());
    if (!rest.empty() && (rest[0] != '_' || rest.size() < 2 || rest.size() > 3 ||
                          !allDigits(rest, 1, rest.size() - 1)))
        return false;
    const int w = number(name, 1, 2) - 1;
    if (w < 0 || w >= TELVO_MAX_LIVE_WINDOWS)
        return false;
    struct tm local;
    std::memset(&local, 0, sizeof local);
    local.tm_year = date / 10000 - 1900;
    local.tm_mon = date / 100 % 100 - 1;
    local.tm_mday = date % 100;
    local.tm_hour = number(name, 4, 2);
    local.tm_min = number(name, 6, 2);
    local.tm_sec = number(name, 8, 2);
    local.tm_isdst = -1;
    if (local.tm_hour > 23 || local.tm_min > 59 || local.tm_sec > 59)
        return false;
    const time_t t = ::mktime(&local);
    if (t == static_cast<time_t>(-1))
        return false;
    *window = w;
    *begin = static_cast<int64_t>(t);
    return true;
}

std::string recordingsFolder(const std::string& recordPath)
{
    return recordPath + "/KovaRecord";
}

namespace {

// Nothing sent for this long: the stream broke off.
constexpr int64_t kStreamBreakUs = 1000 * 1000;

} // namespace

RecordFileTimes withRecordFrame(const RecordFileTimes& file, int64_t arrivedMs, int64_t sentUs)
{
    RecordFileTimes next;
    next.lastArrivedMs = arrivedMs;
    next.lastSentUs = sentUs;
    if (sentUs > 0) {
        const int64_t tookUs = arrivedMs * 1000 - sentUs;
        // Once the device's clock went back, every frame would seem late by as much.
        const bool sameClock = file.lastSentUs > 0 && sentUs >= file.lastSentUs;
        next.fastestUs = sameClock ? std::min(file.fastestUs, tookUs) : tookUs;
    }
    return next;
}

RecordFileCut recordFileCut(const RecordFileTimes& file, int64_t arrivedMs, int64_t sentUs)
{
    const int64_t arrivedUs = arrivedMs * 1000;
    const int64_t lastArrivedUs = file.lastArrivedMs * 1000;
    // A stream's frames arrive in their order: an arrival before the last is the clock's.
    if (arrivedUs < lastArrivedUs - kStreamBreakUs)
        return RecordFileCut::ClockBack;
    bool paused = arrivedUs - lastArrivedUs > kStreamBreakUs;
    if (sentUs > 0 && file.lastSentUs > 0) {
        // A pause shows on both clocks: a device's clock set forward moves only
        // the send times, a late delivery only the arrivals. The quiet here counts
        // from when the last frame would have come on time, so that frames that
        // came late just before a pause do not hide it.
        paused = arrivedUs - (file.lastSentUs + file.fastestUs) > kStreamBreakUs;
        // A device's clock set back tells nothing of a pause: the arrivals tell.
        const int64_t sentGapUs = sentUs - file.lastSentUs;
        paused = paused && (sentGapUs > kStreamBreakUs || sentGapUs < 0);
    }
    return paused ? RecordFileCut::StreamBreak : RecordFileCut::None;
}

int64_t freeBytesAt(const std::string& path)
{
    struct statvfs s;
    if (::statvfs(path.c_str(), &s) != 0)
        return -1;
    return static_cast<int64_t>(s.f_bavail) * static_cast<int64_t>(s.f_frsize);
}

namespace {

constexpr int64_t kMegabyte = 1024 * 1024;
// Recordings looked at per attempt: a day of ten-minute files of 28 windows,
// or a raised reserve of some hundred gigabytes.
constexpr int kOverwriteBatch = 4096;

} // namespace

bool recordDiskFull(int64_t freeBytes, int reserveMB)
{
    return freeBytes / kMegabyte <= int64_t(reserveMB);
}

int recordingsToOverwrite(int64_t freeBytes, int reserveMB,
                          const std::vector<int64_t>& sizesEarliestFirst)
{
    if (!recordDiskFull(freeBytes, reserveMB))
        return 0;
    const int64_t needed = (int64_t(reserveMB) + 1) * kMegabyte - freeBytes;
    int64_t gained = 0;
    for (size_t i = 0; i < sizesEarliestFirst.size(); ++i) {
        gained += std::max<int64_t>(0, sizesEarliestFirst[i]);
        if (gained >= needed)
            return static_cast<int>(i + 1);
    }
    return -1;
}

namespace {

// "<day>/<name>" of a recording under the prefix, as the recorder names them.
bool namedByRecorder(const std::string& path, const std::string& prefix)
{
    if (path.compare(0, prefix.size(), prefix) != 0)
        return false;
    const std::string rest = path.substr(prefix.size());
    const size_t slash = rest.find('/');
    if (slash == std::string::npos)
        return false;
    int window = 0;
    int64_t begin = 0;
    return parseRecordFileName(rest.substr(0, slash), rest.substr(slash + 1), &window, &begin);
}

struct Overwritable
{
    std::vector<std::string> paths;
    std::vector<int64_t> sizes;
    bool forgotten = false; // entries of files no longer there were dropped
};

Overwritable overwritableRecordFiles(LocalStore& store, const std::string& prefix, dev_t disk,
                                     const std::set<std::string>& openPaths)
{
    Overwritable found;
    for (const LocalStore::RecordFile& f : store.earliestRecordFiles(prefix, kOverwriteBatch)) {
        if (openPaths.count(f.path) || !namedByRecorder(f.path, prefix))
            continue;
        struct stat st;
        if (::lstat(f.path.c_str(), &st) != 0) {
            if (errno == ENOENT && store.removeRecordFile(f.path))
                found.forgotten = true;
            continue;
        }
        if (!S_ISREG(st.st_mode) || st.st_dev != disk)
            continue;
        found.paths.push_back(f.path);
        found.sizes.push_back(static_cast<int64_t>(st.st_blocks) * 512);
    }
    return found;
}

} // namespace

bool overwriteEarliestRecordFiles(LocalStore& store, const std::string& recordFolder, int reserveMB,
                                  const std::set<std::string>& openPaths)
{
    const std::string prefix = recordingsFolder(recordFolder) + "/";
    struct stat folder;
    if (::stat(recordFolder.c_str(), &folder) != 0)
        return false;
    for (;;) {
        const int64_t freeBytes = freeBytesAt(recordFolder);
        if (freeBytes < 0)
            return false;
        const Overwritable found = overwritableRecordFiles(store, prefix, folder.st_dev, openPaths);
        const int count = recordingsToOverwrite(freeBytes, reserveMB, found.sizes);
        if (count == 0)
            return true;
        if (count < 0) {
            // Entries of files already gone hid later recordings: look again.
            if (found.forgotten)
                continue;
            return false;
        }
        for (int i = 0; i < count; ++i) {
            const std::string& path = found.paths[size_t(i)];
            // The entry goes first: a file left without one (the program ended in
            // between, or it could not be deleted) is entered again at the next start.
            if (!store.removeRecordFile(path))
                continue;
            ::unlink(path.c_str());
            // The day's folder goes with its last recording.
            ::rmdir(path.substr(0, path.rfind('/')).c_str());
        }
        return !recordDiskFull(freeBytesAt(recordFolder), reserveMB);
    }
}

} // namespace telvo
