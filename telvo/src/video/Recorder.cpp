#include "Recorder.h"

#include "../DeviceRegistry.h"
#include "../FileModes.h"
#include "RecordFiles.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <optional>
#include <pthread.h>
#include <set>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>
#include <vector>

namespace telvo {

namespace {

constexpr size_t kMaxQueued = 4000;
constexpr size_t kMaxQueuedBytes = 64 * 1024 * 1024;

// Writes every byte of the parts; false (errno 0 when nothing more would go) on failure.
bool writeAll(int fd, iovec* parts, int count)
{
    while (count > 0) {
        const ssize_t n = ::writev(fd, parts, count);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = 0;
            return false;
        }
        size_t done = static_cast<size_t>(n);
        while (count > 0 && done >= parts->iov_len) {
            done -= parts->iov_len;
            ++parts;
            --count;
        }
        if (count > 0) {
            parts->iov_base = static_cast<uint8_t*>(parts->iov_base) + done;
            parts->iov_len -= done;
        }
    }
    return true;
}

int64_t steadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::string timeText(const char* format, time_t t)
{
    struct tm local;
    localtime_r(&t, &local);
    char buf[64];
    std::strftime(buf, sizeof(buf), format, &local);
    return buf;
}

} // namespace

Recorder::Recorder(LocalStore& store, DeviceRegistry& registry, const std::string& dataDir,
                   PlayStats& stats, Post post, Emit emit)
    : m_store(store), m_registry(registry), m_dataDir(dataDir), m_stats(stats),
      m_post(std::move(post)), m_emit(std::move(emit))
{
    for (auto& w : m_wanted)
        w = false;
    for (auto& r : m_recording)
        r = false;
    for (auto& d : m_recordingDevice)
        d = 0;
}

Recorder::~Recorder()
{
    if (!stop()) {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_ended.wait(lock, [this] { return !m_threadAlive; });
    }
}

void Recorder::setStreamWanted(std::function<void(int)> onChange)
{
    m_onWantedChange = std::move(onChange);
}

void Recorder::start()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stopping = false;
    m_plansDirty = true;
    if (m_threadAlive) {
        m_wake.notify_all();
        return;
    }
    if (m_thread.joinable())
        m_thread.join(); // it has ended
    m_threadAlive = true;
    m_thread = std::thread([this] { run(); });
}

bool Recorder::stop()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_stopping = true;
    m_wake.notify_all();
    while (m_threadAlive) {
        if (pendingMs() > kRecordStallMs) {
            // Closing the program does not wait for a disk that does not answer.
            if (m_thread.joinable())
                m_thread.detach();
            std::lock_guard<std::mutex> stall(m_stallMutex);
            m_stalled = true; // nothing is recorded any more
            return false;
        }
        m_ended.wait_for(lock, std::chrono::milliseconds(100));
    }
    if (m_thread.joinable())
        m_thread.join();
    return true;
}

void Recorder::watch()
{
    std::vector<std::pair<int, long>> stopped;
    bool wanted = false;
    {
        std::lock_guard<std::mutex> lock(m_stallMutex);
        if (m_stalled.load() || pendingMs() <= kRecordStallMs)
            return;
        m_stalled = true;
        for (int w = 0; w < TELVO_MAX_LIVE_WINDOWS; ++w) {
            if (m_recording[w].load())
                stopped.emplace_back(w, m_recordingDevice[w].load());
            wanted = wanted || m_wanted[w].load();
        }
    }
    for (const auto& [window, device] : stopped)
        m_emit(WindowEvent::Recording, device, window, window, std::string(), 0);
    if (wanted || !stopped.empty())
        m_emit(MessageEvent::Text, 0, -1, 0, "Recording stopped: the record disk does not answer",
               0);
}

void Recorder::stepBegins(int64_t at)
{
    m_stepSince = at;
    if (!m_stalled.load())
        return; // every packet comes here: no lock unless the watch spoke
    {
        // The watch may have judged by the step before this one; then the
        // recordings are reported going on again at once.
        std::lock_guard<std::mutex> lock(m_stallMutex);
        if (!m_stalled.exchange(false))
            return;
    }
    // The call came back: what is still being written goes on.
    for (int w = 0; w < TELVO_MAX_LIVE_WINDOWS; ++w) {
        const File& f = m_files[size_t(w)];
        if (f.fd >= 0)
            report(f.device, w, true);
    }
}

int64_t Recorder::pendingMs() const
{
    const int64_t since = m_stepSince.load();
    return since == 0 ? 0 : steadyMs() - since;
}

bool Recorder::wantsStream(int window) const
{
    return window >= 0 && window < TELVO_MAX_LIVE_WINDOWS && m_wanted[window].load();
}

bool Recorder::isRecording(int window) const
{
    return window >= 0 && window < TELVO_MAX_LIVE_WINDOWS && m_recording[window].load() &&
           !m_stalled.load();
}

void Recorder::plansChanged()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_plansDirty = true;
    }
    m_wake.notify_all();
}

void Recorder::write(int window, long device, const MediaPacketPtr& packet)
{
    if (window < 0 || window >= TELVO_MAX_LIVE_WINDOWS || !m_wanted[window].load())
        return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_queue.size() >= kMaxQueued || m_queuedBytes + packet->size() > kMaxQueuedBytes)
            return; // the disk does not keep up: the writer resyncs at a key frame
        m_queue.push_back({window, device, packet, wallClockUs() / 1000});
        m_queuedBytes += packet->size();
    }
    m_wake.notify_all();
}

void Recorder::streamEnded(int window)
{
    if (window < 0 || window >= TELVO_MAX_LIVE_WINDOWS)
        return;
    {
        // Queued whatever the queue holds: it is the end of what is there.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queue.push_back({window, 0, nullptr, wallClockUs() / 1000});
    }
    m_wake.notify_all();
}

void Recorder::run()
{
    pthread_setname_np(pthread_self(), "telvo-record");
    for (;;) {
        serve();
        for (int w = 0; w < TELVO_MAX_LIVE_WINDOWS; ++w) {
            stepBegins(steadyMs());
            closeFile(w);
        }
        stepBegins(0);
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_stopping)
            continue; // started again while it closed its files
        m_threadAlive = false;
        m_ended.notify_all();
        return;
    }
}

void Recorder::serve()
{
    auto nextCheck = std::chrono::steady_clock::now();
    for (;;) {
        std::deque<Item> items;
        bool reload = false;
        stepBegins(0);
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait_until(lock, nextCheck,
                              [this] { return m_stopping || m_plansDirty || !m_queue.empty(); });
            if (m_stopping)
                return;
            items.swap(m_queue);
            m_queuedBytes = 0;
            reload = m_plansDirty;
            m_plansDirty = false;
        }
        stepBegins(steadyMs());
        if (reload) {
            // A new plan or new settings: a full disk is looked at again.
            m_diskFull = false;
            loadPlans();
        }
        if (reload || std::chrono::steady_clock::now() >= nextCheck) {
            listEndedFiles();
            evaluatePlans();
            nextCheck = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        }
        for (const Item& item : items) {
            stepBegins(steadyMs());
            writeItem(item);
        }
    }
}

void Recorder::loadPlans()
{
    for (int w = 0; w < TELVO_MAX_LIVE_WINDOWS; ++w)
        m_hasPlan[w] = m_store.recordPlan(w, &m_plans[w]) > 0;
    Telvo_RecordSettings settings;
    std::memset(&settings, 0, sizeof(settings));
    if (m_store.recordSettings(&settings) <= 0) {
        settings.reserveMB = 5000;
        settings.packMinutes = 10;
    }
    if (settings.packMinutes < 1)
        settings.packMinutes = 10;
    if (settings.reserveMB < 0)
        settings.reserveMB = 0;
    m_settings = settings;
    // A path's disk is the one it was on when the path was given: settings given
    // again with a disk gone meanwhile keep it.
    std::map<std::string, std::optional<PathDisk>> disks;
    for (const std::string& path : listedRecordPaths(settings)) {
        const auto known = m_pathDisks.find(path);
        disks[path] = known != m_pathDisks.end() ? known->second : diskOf(path);
    }
    m_pathDisks = std::move(disks);
}

bool Recorder::planActive(const Telvo_RecordPlan& plan, int weekDay, int secondOfDay) const
{
    // The days: bit 0 every day, bits 1 (Monday) to 7 (Sunday) one day each.
    if (!plan.enable || (plan.mode & (1u | (1u << weekDay))) == 0)
        return false;
    if (plan.startSecond <= plan.endSecond)
        return secondOfDay >= plan.startSecond && secondOfDay <= plan.endSecond;
    return secondOfDay >= plan.startSecond || secondOfDay <= plan.endSecond; // over midnight
}

void Recorder::evaluatePlans()
{
    const time_t now = ::time(nullptr);
    struct tm local;
    localtime_r(&now, &local);
    const int second = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    const int weekDay = local.tm_wday == 0 ? 7 : local.tm_wday; // 1 Monday .. 7 Sunday
    // A disk that filled up while recording: its windows go on on another record
    // disk with room (their next file begins there with the next key frame);
    // without one it gives up its earliest recordings, or ends the recordings too.
    std::optional<bool> roomElsewhere; // asked once, when a disk is full
    for (int w = 0; w < TELVO_MAX_LIVE_WINDOWS; ++w) {
        const File& f = m_files[size_t(w)];
        if (f.fd < 0)
            continue;
        if (!onItsDisk(f.folder)) {
            // Unmounted: what is written goes nowhere the user can see. The next
            // key frame begins a file on another disk.
            closeFile(w);
            continue;
        }
        if (!recordDiskFullAt(f.folder))
            continue;
        if (!roomElsewhere)
            roomElsewhere = !folderWithRoom().empty();
        if (*roomElsewhere) {
            closeFile(w);
        } else if (!makeRoom(f.folder)) {
            stopRecording(StopReason::Full, "the disk of " + f.folder + " is full");
            break;
        }
    }
    for (int w = 0; w < TELVO_MAX_LIVE_WINDOWS; ++w) {
        const bool want = !m_diskFull && m_hasPlan[w] && planActive(m_plans[w], weekDay, second);
        if (want == m_wanted[w].load())
            continue;
        m_wanted[w] = want;
        if (!want)
            closeFile(w);
        if (m_onWantedChange)
            m_post([cb = m_onWantedChange, w] { cb(w); });
    }
}

FolderProblem makeRecordFolders(const std::string& path)
{
    return makeFolders(path, kMediaFolderMode);
}

std::string recordFallbackFolder(LocalStore& store, const std::string& dataDir)
{
    return store.text("record_fallback_path", dataDir + "/Record");
}

namespace {

// A disk with room that cannot be written (remounted read-only after an error,
// a dirty NTFS disk) would take every new file and keep none. Looked at after
// the room, so that a small partition such as /boot/efi gets no folder.
// The path itself is not made: a missing one is a disk that is not there.
bool usableFolder(const std::string& path, int reserveMB)
{
    const int64_t freeBytes = freeBytesAt(path);
    if (freeBytes < 0 || recordDiskFull(freeBytes, reserveMB))
        return false;
    return makeFolder(recordingsFolder(path), kMediaFolderMode) == FolderProblem::None;
}

} // namespace

std::vector<std::string> listedRecordPaths(const Telvo_RecordSettings& settings)
{
    std::vector<std::string> paths;
    for (int i = 0; i < settings.pathCount && i < TELVO_MAX_RECORD_PATHS; ++i) {
        std::string p(settings.paths[i], strnlen(settings.paths[i], TELVO_PATH_MAX));
        if (!p.empty())
            paths.push_back(std::move(p));
    }
    return paths;
}

std::string firstUsableRecordPath(const Telvo_RecordSettings& settings)
{
    for (const std::string& p : listedRecordPaths(settings)) {
        if (usableFolder(p, settings.reserveMB))
            return p;
    }
    return std::string();
}

std::vector<std::string> Recorder::recordFolders() const
{
    std::vector<std::string> folders = listedRecordPaths(m_settings);
    if (folders.empty()) {
        // The program's own folder is made where missing; a listed one is a disk's.
        folders.push_back(recordFallbackFolder(m_store, m_dataDir));
        makeRecordFolders(folders.back());
    }
    return folders;
}

std::optional<Recorder::PathDisk> Recorder::diskOf(const std::string& path)
{
    struct stat at, above;
    if (::stat(path.c_str(), &at) != 0 || !S_ISDIR(at.st_mode) ||
        ::stat((path + "/..").c_str(), &above) != 0)
        return std::nullopt;
    return PathDisk{at.st_dev, at.st_dev != above.st_dev};
}

bool Recorder::onItsDisk(const std::string& folder)
{
    const auto given = m_pathDisks.find(folder);
    if (given == m_pathDisks.end())
        return true;
    const std::optional<PathDisk> now = diskOf(folder);
    if (!now)
        return false;
    if (!given->second)
        given->second = now; // missing when given: its disk is where it is first found
    // A disk of its own mounted there is the user's, whenever it came: one plugged in
    // again may come back as another device, one mounted late (after the start) was
    // not there when the path was given.
    return now->device == given->second->device || now->mounted;
}

std::string Recorder::folderWithRoom()
{
    for (const std::string& folder : recordFolders()) {
        if (onItsDisk(folder) && usableFolder(folder, m_settings.reserveMB))
            return folder;
    }
    return std::string();
}

std::string Recorder::chooseFolder()
{
    const std::string withRoom = folderWithRoom();
    if (!withRoom.empty())
        return withRoom;
    // Only a disk that holds recordings can make room, and only a writable one
    // keeps the next: a read-only disk with room "makes" it at once.
    for (const std::string& folder : recordFolders()) {
        if (onItsDisk(folder) &&
            ownFolderProblem(recordingsFolder(folder)) == FolderProblem::None && makeRoom(folder))
            return folder;
    }
    return std::string();
}

std::string Recorder::unusableFoldersText()
{
    std::string text;
    for (const std::string& folder : recordFolders()) {
        const std::string records = recordingsFolder(folder);
        std::string why;
        if (!onItsDisk(folder))
            why = folder + " is not mounted";
        else if (recordDiskFullAt(folder))
            why = "the disk of " + folder + " is full";
        else if (const FolderProblem problem = ownFolderProblem(records);
                 problem != FolderProblem::None)
            why = records + ": " + folderProblemText(problem);
        if (!why.empty())
            text += (text.empty() ? "" : "; ") + why;
    }
    return text;
}

void Recorder::tellWhereRecordingsGo(const std::string& base)
{
    // With record disks chosen, recordings go to them (a disk passed over for the next
    // is no news; finding none stops the recording, with a message).
    if (!listedRecordPaths(m_settings).empty()) {
        m_toldFolder.clear();
        return;
    }
    if (base == m_toldFolder)
        return;
    m_toldFolder = base;
    const std::string message =
        "No record disk is chosen: recordings go to " + recordingsFolder(base);
    m_post([emit = m_emit, message] { emit(MessageEvent::Text, 0, -1, 0, message, 0); });
}

bool Recorder::makeRoom(const std::string& folder)
{
    if (m_settings.flag == 0)
        return false; // the settings say: stop recording
    std::set<std::string> open;
    for (const File& f : m_files) {
        if (f.fd >= 0)
            open.insert(f.path);
    }
    return overwriteEarliestRecordFiles(m_store, folder, m_settings.reserveMB, open);
}

bool Recorder::recordDiskFullAt(const std::string& folder) const
{
    // A disk that cannot be asked is left to the writes to tell.
    const int64_t freeBytes = freeBytesAt(folder);
    return freeBytes >= 0 && recordDiskFull(freeBytes, m_settings.reserveMB);
}

bool Recorder::openFile(int window, long device)
{
    const std::string base = chooseFolder();
    if (base.empty()) {
        stopRecording(anyRecordDiskFull() ? StopReason::Full : StopReason::Unwritable,
                      unusableFoldersText());
        return false;
    }
    tellWhereRecordingsGo(base);
    const time_t now = ::time(nullptr);
    const std::string folder = recordingsFolder(base) + "/" + timeText("%Y%m%d", now);
    // A day folder another account made or opened (or a link in its place) would let
    // it take the recordings away while they are written.
    const FolderProblem problem = makeFolder(folder, kMediaFolderMode);
    if (problem != FolderProblem::None) {
        stopRecording(StopReason::Unwritable, folderRefusal("the folder", folder, problem));
        return false;
    }
    char name[32];
    std::snprintf(name, sizeof(name), "/W%02d_", window + 1);
    std::string path = folder + name + timeText("%H%M%S", now) + ".h264";
    // Named first: the rescan of files left by an earlier run never takes it, or the
    // next free name beside it, for one (a file of the name left before is then
    // entered at the next start).
    {
        std::lock_guard<std::mutex> lock(m_madeMutex);
        m_made.insert(path);
    }
    const int fd = createFreeFile(&path, kMediaFileMode);
    if (fd < 0) {
        // Without room the next key frame tries again, once room is made.
        if (errno == ENOSPC || errno == EDQUOT) {
            if (!makeRoom(base))
                stopRecording(StopReason::Full, "the disk of " + base + " is full");
        } else {
            stopRecording(StopReason::Unwritable,
                          "no file can be made in " + folder + ": " + std::strerror(errno));
        }
        return false;
    }
    File& f = m_files[window];
    f.fd = fd;
    f.folder = base;
    f.path = path;
    f.device = device;
    const std::optional<DeviceEntry> entry = m_registry.entry(device);
    f.deviceKey = entry ? entry->key : std::string();
    f.begin = now;
    f.bytes = 0;
    f.times = RecordFileTimes();
    f.times.lastArrivedMs = int64_t(now) * 1000;
    f.endMs = f.times.lastArrivedMs;
    f.clockBackMs = 0;
    m_recordingDevice[window] = device;
    m_recording[window] = true;
    report(device, window, true);
    return true;
}

bool Recorder::madeFile(const std::string& path) const
{
    // "<name>.h264", or a free name beside it: "<name>_<n>.h264".
    static const std::string kSuffix = ".h264";
    std::string asked = path;
    const size_t underscore = path.rfind('_');
    if (path.size() > kSuffix.size() && underscore != std::string::npos &&
        path.compare(path.size() - kSuffix.size(), kSuffix.size(), kSuffix) == 0) {
        const std::string n =
            path.substr(underscore + 1, path.size() - kSuffix.size() - underscore - 1);
        if (!n.empty() && n.find_first_not_of("0123456789") == std::string::npos)
            asked = path.substr(0, underscore) + kSuffix;
    }
    std::lock_guard<std::mutex> lock(m_madeMutex);
    return m_made.count(path) > 0 || m_made.count(asked) > 0;
}

void Recorder::closeFile(int window)
{
    File& f = m_files[window];
    if (f.fd < 0)
        return;
    ::close(f.fd);
    f.fd = -1;
    // It ends with its last frame (a file closed within its first second still
    // holds that second).
    const int64_t end = std::max<int64_t>(f.begin + 1, f.endMs / 1000);
    m_unlisted.push_back({window, f.path, f.begin, end, f.bytes, f.deviceKey});
    listEndedFiles();
    m_recording[window] = false;
    report(f.device, window, false);
}

void Recorder::listEndedFiles()
{
    // A store that refuses one refuses the next as well (its disk is full): the
    // rest wait for the next plan check. What is still waiting when the program
    // ends is entered at its next start.
    size_t listed = 0;
    for (; listed < m_unlisted.size(); ++listed) {
        const EndedFile& e = m_unlisted[listed];
        if (!m_store.addRecordFile(e.window, e.path, e.begin, e.end, e.bytes,
                                   LocalStore::kRecordTypeRegular, e.deviceKey))
            break;
    }
    m_unlisted.erase(m_unlisted.begin(), m_unlisted.begin() + std::ptrdiff_t(listed));
    if (m_unlisted.empty()) {
        m_unlistedTold = false;
        return;
    }
    if (m_unlistedTold)
        return;
    m_unlistedTold = true;
    m_post([emit = m_emit] {
        emit(MessageEvent::Text, 0, -1, 0,
             "Recordings could not be added to the record list: the data folder's disk is full "
             "or cannot be written. They are added when it can be written again.",
             0);
    });
}

void Recorder::writeItem(const Item& item)
{
    const int w = item.window;
    if (!item.packet) {
        closeFile(w);
        return;
    }
    if (!m_wanted[w].load())
        return;
    File& f = m_files[w];
    if (f.fd >= 0 && item.device != f.device)
        closeFile(w); // the window shows another device now
    if (f.fd >= 0) {
        switch (recordFileCut(f.times, item.arrivedMs, item.packet->sentUs)) {
        case RecordFileCut::StreamBreak:
            closeFile(w); // the file's time would run on over the break
            break;
        case RecordFileCut::ClockBack:
            // The frames up to the next key frame play only after the ones
            // before: they stay in this file, on its clock.
            f.clockBackMs += f.times.lastArrivedMs - item.arrivedMs;
            break;
        case RecordFileCut::None:
            break;
        }
    }
    if (f.fd >= 0 && item.packet->key &&
        (f.clockBackMs > 0 || ::time(nullptr) - f.begin >= int64_t(m_settings.packMinutes) * 60))
        closeFile(w); // the next file begins with this key frame
    if (f.fd < 0) {
        if (!item.packet->key)
            return; // a file begins with a key frame
        if (!openFile(w, item.device))
            return;
    }
    const size_t size = item.packet->size();
    if (size > UINT32_MAX)
        return;
    // The mark in front says where this frame ends (RecordFiles.h).
    const FrameMark mark = frameMark(static_cast<uint32_t>(size));
    iovec parts[2] = {{const_cast<uint8_t*>(mark.data()), mark.size()},
                      {const_cast<uint8_t*>(item.packet->data()), size}};
    if (!writeAll(f.fd, parts, 2)) {
        const int error = errno;
        // A frame written in part is no picture: the file ends with the last whole one.
        if (::ftruncate(f.fd, static_cast<off_t>(f.bytes)) != 0) {
            // What is left is cut off when the file is next looked at.
        }
        const std::string folder = f.folder;
        closeFile(w);
        // A full disk: the next key frame begins a file on another disk with room.
        // One that turned read-only is passed over then too (chooseFolder), and
        // without any other disk that file tells the user (stopRecording).
        if ((error == ENOSPC || error == EDQUOT || error == 0) && folderWithRoom().empty() &&
            !makeRoom(folder))
            stopRecording(StopReason::Full, "the disk of " + folder + " is full");
        return;
    }
    f.bytes += static_cast<int64_t>(mark.size() + size);
    f.times = withRecordFrame(f.times, item.arrivedMs, item.packet->sentUs);
    f.endMs = item.arrivedMs + f.clockBackMs;
    m_stats.window(w).recordedFrames.fetch_add(1, std::memory_order_relaxed);
}

bool Recorder::anyRecordDiskFull()
{
    for (const std::string& folder : recordFolders()) {
        if (onItsDisk(folder) && recordDiskFullAt(folder))
            return true;
    }
    return false;
}

void Recorder::stopRecording(StopReason why, const std::string& detail)
{
    if (m_diskFull)
        return;
    m_diskFull = true;
    for (int w = 0; w < TELVO_MAX_LIVE_WINDOWS; ++w) {
        closeFile(w);
        if (m_wanted[w].exchange(false) && m_onWantedChange)
            m_post([cb = m_onWantedChange, w] { cb(w); });
    }
    std::string message =
        why == StopReason::Full
            ? "Recording stopped: the record disks are full"
            : "Recording stopped: the record disks are missing or cannot be written";
    if (!detail.empty())
        message += " (" + detail + ")";
    m_post([emit = m_emit, message] { emit(MessageEvent::Text, 0, -1, 0, message, 0); });
}

void Recorder::report(long device, int window, bool recording)
{
    m_post([emit = m_emit, device, window, recording] {
        emit(WindowEvent::Recording, device, window, window, std::string(), recording ? 1 : 0);
    });
}

} // namespace telvo
