/*
 * Copies recordings to a target file one at a time on its own thread, from a local file or from a
 * device, either as they are or converted to AVI. A request is checked by the caller's thread and
 * queued; the runner announces it, writes a temporary file beside the target and renames that when
 * all went well. For a device the runner only waits, while media callbacks write the frames and
 * signal the end. The queue and the running job are guarded by m_mutex, the active downloads by
 * m_downloadMutex and a download's result by the job's doneMutex. Progress goes out as events.
 */
#include "RecordBackup.h"

#include "DeviceConnection.h"
#include "FileModes.h"
#include "StreamWriter.h"
#include "video/AviWriter.h"
#include "video/RecordFileOpen.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace telvo {

namespace {

constexpr const char* kDevicePrefix = "device://";
constexpr size_t kCopyChunk = 1024 * 1024;

int64_t steadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Digits only, without sign or blanks. At most 18 of them keep the value below 10^18, so the sum
// cannot overflow an int64_t; the output is left alone on failure.
bool parseSeconds(const std::string& text, int64_t* out)
{
    if (text.empty() || text.size() > 18)
        return false;
    int64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
    }
    *out = v;
    return true;
}

// "a.avi" gives ".", "/a.avi" gives "/" and "/x/a.avi" gives "/x".
std::string folderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A new, empty file beside `target` that no one else holds; -1 when none can be made.
int makeTemporary(const std::string& target, const char* suffix, std::string* path)
{
    return createTemporaryBeside(target, suffix, path, kMediaFileMode);
}

} // namespace

// One backup from request to final report. It is held by shared pointers, since the queue, the
// runner, a posted announcement and the download table may each still need it when another has let
// it go.
struct RecordBackup::Job
{
    int channel = 0;
    std::string source;
    std::string target;
    int flag = 0;
    bool fromDevice = false;
    std::string deviceKey;
    int64_t begin = 0;
    int64_t end = 0;
    std::atomic<bool> cancelled{false};
    std::string temporary;             // the target while it grows
    std::string downloadFile;          // a download waiting to become an AVI file
    std::atomic<int> lastReported{-3}; // -3: not yet announced
    std::mutex announceMutex;          // held while the job is announced as waiting
    // Download (writer, state under m_downloadMutex; the state also under done).
    long device = 0;
    uint32_t streamId = 0;
    // Points to a writer on the stack of download(). It may be used only under m_downloadMutex and
    // is cleared there before that function returns.
    StreamWriter* out = nullptr;
    int share = 1000; // the per mille the download part makes up
    std::atomic<int64_t> lastFrameMs{0};
    std::mutex doneMutex;
    std::condition_variable doneWake;
    int downloadState = 0; // 0 running, 1 done, -1 failed
};

std::string RecordBackup::deviceRecordName(const std::string& deviceKey, int64_t begin, int64_t end)
{
    return kDevicePrefix + std::to_string(begin) + "-" + std::to_string(end) + "/" + deviceKey;
}

bool RecordBackup::parseDeviceRecordName(const std::string& name, std::string* deviceKey,
                                         int64_t* begin, int64_t* end)
{
    const std::string prefix = kDevicePrefix;
    if (name.compare(0, prefix.size(), prefix) != 0)
        return false;
    const size_t dash = name.find('-', prefix.size());
    const size_t slash = name.find('/', prefix.size());
    if (dash == std::string::npos || slash == std::string::npos || dash > slash ||
        slash + 1 >= name.size())
        return false;
    return parseSeconds(name.substr(prefix.size(), dash - prefix.size()), begin) &&
           parseSeconds(name.substr(dash + 1, slash - dash - 1), end) && *begin < *end &&
           (*deviceKey = name.substr(slash + 1), true);
}

RecordBackup::RecordBackup(DeviceRegistry& registry, NetEngine& engine, EventSink& events)
    : m_registry(registry), m_engine(engine), m_events(events)
{
}

RecordBackup::~RecordBackup()
{
    stop();
}

// Returns once the job is queued; how it went is told by events. TELVO_ERR_INVALID_PARAM means the
// request itself cannot be carried out, TELVO_ERR_FAILED that the object is stopping or that a
// waiting or running job uses the same source or target.
int RecordBackup::start(int channel, const std::string& source, const std::string& target, int flag)
{
    if ((flag != 0 && flag != 1) || source.empty() || target.empty() || target == source ||
        target.back() == '/')
        return TELVO_ERR_INVALID_PARAM;
    auto job = std::make_shared<Job>();
    job->channel = channel;
    job->source = source;
    job->target = target;
    job->flag = flag;
    struct stat targetInfo;
    const bool targetExists = ::stat(target.c_str(), &targetInfo) == 0;
    if (targetExists && !S_ISREG(targetInfo.st_mode))
        return TELVO_ERR_INVALID_PARAM;
    // The copy grows beside the target: only in a folder no other user can write to,
    // where no one can swap the temporary file or the target's name under us.
    if (ownFolderProblem(folderOf(target)) != FolderProblem::None)
        return TELVO_ERR_INVALID_PARAM;
    if (parseDeviceRecordName(source, &job->deviceKey, &job->begin, &job->end)) {
        job->fromDevice = true;
        // The key must be registered now, but the device need not be online until the download
        // begins.
        if (m_registry.idByKey(job->deviceKey) == 0)
            return TELVO_ERR_INVALID_PARAM;
    } else {
        // A record file itself: not a link, nor a special file.
        struct stat sourceInfo;
        if (::lstat(source.c_str(), &sourceInfo) != 0 || !S_ISREG(sourceInfo.st_mode))
            return TELVO_ERR_INVALID_PARAM;
        // The same file under another name.
        if (targetExists && targetInfo.st_dev == sourceInfo.st_dev &&
            targetInfo.st_ino == sourceInfo.st_ino)
            return TELVO_ERR_INVALID_PARAM;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stopping)
            return TELVO_ERR_FAILED;
        // Two jobs with one target would replace each other's result, and cancel() finds a job by
        // its source alone, so both must be unique among the waiting and running jobs.
        const auto busy = [&](const JobPtr& j) {
            return j && (j->source == source || j->target == target);
        };
        if (busy(m_running))
            return TELVO_ERR_FAILED;
        for (const JobPtr& j : m_queue) {
            if (busy(j))
                return TELVO_ERR_FAILED;
        }
        m_queue.push_back(job);
        // The thread is made with the first job, under the lock and after the check of m_stopping,
        // so stop() cannot miss a thread started beside it.
        if (!m_thread.joinable())
            m_thread = std::thread([this] { run(); });
        m_wake.notify_all();
    }
    // Seen waiting at once, also behind a running job (the runner announces what is
    // queued only between jobs); from the network thread, not the caller's.
    m_engine.post([this, job] { announce(*job); });
    return TELVO_OK;
}

// A waiting job leaves the queue at once. A running one is only flagged and stays in m_running
// until its work has wound down; until then start() refuses its source and target, and a second
// cancel fails.
int RecordBackup::cancel(const std::string& source)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto it = m_queue.begin(); it != m_queue.end(); ++it) {
        if ((*it)->source == source) {
            (*it)->cancelled = true; // nor announced from now on
            m_queue.erase(it);       // nothing was written yet
            return TELVO_OK;
        }
    }
    if (m_running && m_running->source == source && !m_running->cancelled) {
        m_running->cancelled = true;
        // download() checks the flag under this mutex before it sleeps. Taking it here means the
        // runner either sees the flag or is already waiting for the signal, so the wake-up is not
        // lost.
        std::lock_guard<std::mutex> done(m_running->doneMutex);
        m_running->doneWake.notify_all();
        return TELVO_OK;
    }
    return TELVO_ERR_FAILED;
}

void RecordBackup::stop()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
        m_queue.clear();
        if (m_running) {
            m_running->cancelled = true;
            std::lock_guard<std::mutex> done(m_running->doneMutex);
            m_running->doneWake.notify_all();
        }
        m_wake.notify_all();
    }
    // Joined without m_mutex, because the runner needs that lock to finish its job.
    if (m_thread.joinable())
        m_thread.join();
}

void RecordBackup::run()
{
    for (;;) {
        JobPtr job;
        std::vector<JobPtr> queued;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            if (m_stopping)
                return;
            // Announced from a copy, so that start() and cancel() are not blocked while events go
            // out. The queue may change meanwhile and is therefore looked at again below.
            queued.assign(m_queue.begin(), m_queue.end());
        }
        // Every accepted job is waiting first.
        for (const JobPtr& j : queued)
            announce(*j);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_stopping)
                return;
            if (m_queue.empty())
                continue; // cancelled while announced
            job = m_queue.front();
            m_queue.pop_front();
            m_running = job;
        }
        const bool ok = process(*job);
        // The job is over before the program hears so: a new job for the same file,
        // started on the final report, is not refused as busy.
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_running.reset();
        }
        report(*job, ok ? 1000 : -1); // nothing when cancelled
    }
}

void RecordBackup::announce(Job& job)
{
    // Under the job's lock: the runner announces a job before it starts it, and so
    // waits here until an announcement made on the network thread has been delivered.
    std::lock_guard<std::mutex> lock(job.announceMutex);
    // Both the network thread and the runner try to announce a job. Only the one that changes -3
    // to -2 emits the event, and an announcement that comes after progress has been reported finds
    // another value and is dropped.
    int notYet = -3;
    if (job.cancelled || !job.lastReported.compare_exchange_strong(notYet, -2))
        return;
    m_events.emit(WindowEvent::ConversionProgress, 0, job.channel, -2,
                  const_cast<char*>(job.source.c_str()),
                  reinterpret_cast<intptr_t>(job.target.c_str()));
}

void RecordBackup::reportProgress(Job& job, int perMille)
{
    // 0 would read as a job not started, 1000 as one done.
    report(job, std::clamp(perMille, 1, 999));
}

void RecordBackup::report(Job& job, int value)
{
    // A value equal to the last one is not sent again. In a 4 GiB file copied in full chunks of 1
    // MiB, the first eight chunks all come to 1 per mille and make a single event.
    if (job.cancelled || job.lastReported.exchange(value) == value)
        return;
    m_events.emit(WindowEvent::ConversionProgress, 0, job.channel, value,
                  const_cast<char*>(job.source.c_str()),
                  reinterpret_cast<intptr_t>(job.target.c_str()));
}

// Flag 0 keeps the data as it is, flag 1 makes an AVI file. Whatever the source, the work goes
// into the temporary file, so an existing target keeps its content until the rename and a failed
// or cancelled job leaves it untouched.
bool RecordBackup::process(Job& job)
{
    const int fd = makeTemporary(job.target, ".part", &job.temporary);
    bool ok = fd >= 0;
    if (ok && !job.fromDevice && job.flag == 0) {
        ok = copyLocal(job, fd);
    } else if (ok && !job.fromDevice) {
        // FFmpeg reads the file opened here, whatever its name leads to meanwhile.
        const int in = openRecordFile(job.source);
        // The path under /proc names the open descriptor, so it must stay open until the
        // conversion has returned.
        ok = in >= 0 && convert(job, "/proc/self/fd/" + std::to_string(in), fd, 0);
        if (in >= 0)
            ::close(in);
    } else if (ok && job.flag == 0) {
        ok = download(job, fd, 1000);
    } else if (ok) {
        // Downloaded first, then put into the AVI file.
        const int dl = makeTemporary(job.target, ".h264.part", &job.downloadFile);
        // The download makes up the first 500 per mille and the conversion the rest.
        ok = dl >= 0 && download(job, dl, 500);
        if (dl >= 0)
            ::close(dl);
        ok = ok && !job.cancelled && convert(job, job.downloadFile, fd, 500);
        if (!job.downloadFile.empty())
            ::unlink(job.downloadFile.c_str());
    }
    // Some write errors are reported only by close(), so its result decides too, before the rename
    // puts the file in place.
    if (fd >= 0 && ::close(fd) != 0)
        ok = false;
    // The temporary file lies in the target's folder, so the rename stays within one file system
    // and replaces an old target in one step.
    ok = ok && !job.cancelled && ::rename(job.temporary.c_str(), job.target.c_str()) == 0;
    if (!ok && !job.temporary.empty())
        ::unlink(job.temporary.c_str());
    return ok;
}

bool RecordBackup::copyLocal(Job& job, int fd)
{
    const int in = openRecordFile(job.source);
    if (in < 0)
        return false;
    struct stat info;
    // A size of 0, also when it cannot be read, only turns progress off; the copy still runs to
    // the end of the file.
    const int64_t size = ::fstat(in, &info) == 0 ? static_cast<int64_t>(info.st_size) : 0;
    std::vector<uint8_t> chunk(kCopyChunk);
    StreamWriter out(fd);
    int64_t copied = 0;
    bool ok = true;
    while (ok && !job.cancelled) {
        const ssize_t n = ::read(in, chunk.data(), chunk.size());
        // A signal interrupted the read before any data came: try again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        ok = out.write(chunk.data(), static_cast<size_t>(n));
        copied += n;
        if (size > 0)
            // A file that grows while it is copied stays below done.
            reportProgress(job, static_cast<int>(std::min<int64_t>(999, copied * 1000 / size)));
    }
    ::close(in);
    return ok && !job.cancelled;
}

bool RecordBackup::convert(Job& job, const std::string& from, int fd, int progressFrom)
{
    // Maps the converter's 0 to 1000 onto what is left of the job: starting from 500, a value of
    // 400 becomes 500 + 400 * 500 / 1000 = 700.
    const int span = 1000 - progressFrom;
    std::string error;
    return writeAviFromH264(
        from, fd,
        [&](int perMille) {
            reportProgress(job, progressFrom + perMille * span / 1000);
            return !job.cancelled.load();
        },
        &error);
}

// Runs on the runner thread and blocks until the download has ended, failed, been cancelled or
// gone quiet. The caller keeps ownership of the descriptor.
bool RecordBackup::download(Job& job, int fd, int progressShare)
{
    job.device = m_registry.idByKey(job.deviceKey);
    if (job.device == 0)
        return false;
    uint32_t id = m_nextId.fetch_add(1);
    if (!isDownloadStream(id)) { // wrapped: start the numbering again
        m_nextId = kFirstStreamId + 1;
        id = kFirstStreamId;
    }
    job.streamId = id;
    job.share = progressShare;
    job.lastFrameMs = steadyMs();
    StreamWriter out(fd);
    JobPtr self;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The running job is this very one; the download table needs a shared pointer to it, not
        // the reference.
        self = m_running;
    }
    {
        std::lock_guard<std::mutex> lock(m_downloadMutex);
        job.out = &out;
        // Entered before the request is posted, so that even an immediate answer or failure finds
        // the download.
        m_downloads[id] = self;
    }
    const long device = job.device;
    const int64_t from = job.begin, to = job.end;
    // Posted because the connection is looked up on the network thread. The lambda holds copies of
    // the values rather than the job, which may be over by the time it runs.
    const bool posted = m_engine.post([this, device, id, from, to] {
        DeviceConnection* c = m_engine.onlineConnection(device);
        if (!c) {
            endDownload(id, false);
            return;
        }
        c->startDownload(0, from, to, id);
    });
    if (!posted)
        endDownload(id, false);
    int state = 0;
    {
        std::unique_lock<std::mutex> lock(job.doneMutex);
        while (job.downloadState == 0 && !job.cancelled) {
            // Wakes at least once a second to compare the time of the last written frame with the
            // limit, since a silent device signals nothing.
            job.doneWake.wait_for(lock, std::chrono::seconds(1));
            if (steadyMs() - job.lastFrameMs > kIdleLimitMs)
                break;
        }
        // Read after the loop and under the lock, so a download that ended just as the limit
        // passed still counts with its real result.
        state = job.downloadState;
    }
    {
        std::lock_guard<std::mutex> lock(m_downloadMutex);
        m_downloads.erase(id);
        // From here on no callback can reach the writer, which is destroyed when this function
        // returns.
        job.out = nullptr;
    }
    if (state == 0) // cancelled or gone quiet: the device stops sending
        m_engine.post([this, device, id] {
            if (DeviceConnection* c = m_engine.onlineConnection(device))
                c->stopStream(id);
        });
    return state == 1;
}

// The first call for a stream settles its result; later ones no longer find it in the table and do
// nothing. The writer is detached before the runner is woken, and the local pointer keeps the job
// alive after its entry is gone.
void RecordBackup::endDownload(uint32_t streamId, bool ok)
{
    JobPtr job;
    {
        std::lock_guard<std::mutex> lock(m_downloadMutex);
        const auto it = m_downloads.find(streamId);
        if (it == m_downloads.end())
            return;
        job = it->second;
        m_downloads.erase(it);
        job->out = nullptr;
    }
    std::lock_guard<std::mutex> lock(job->doneMutex);
    if (job->downloadState == 0)
        job->downloadState = ok ? 1 : -1;
    job->doneWake.notify_all();
}

void RecordBackup::mediaFrame(long device, const kova::wire::MediaFrame& frame)
{
    if (frame.kind != static_cast<uint8_t>(kova::wire::MediaKind::Video))
        return;
    JobPtr job;
    bool written = false;
    {
        std::lock_guard<std::mutex> lock(m_downloadMutex);
        const auto it = m_downloads.find(frame.streamId);
        if (it == m_downloads.end() || it->second->device != device || !it->second->out)
            return;
        job = it->second;
        // Written under the lock, so download() cannot return and destroy the writer in the middle
        // of a frame.
        written = job->out->write(frame.data, frame.size);
    }
    if (!written) {
        // Called after the lock is released, because endDownload() takes the same mutex.
        endDownload(frame.streamId, false);
        return;
    }
    // Only written video frames count as a sign of life; other media do not put off the idle
    // limit.
    job->lastFrameMs = steadyMs();
    const int64_t second = frame.timestampUs / 1000000;
    const int64_t span = job->end - job->begin;
    // Frames outside the requested span are held to its ends. With begin 100, end 160 and a share
    // of 500, a frame at second 130 gives 30 * 500 / 60 = 250 per mille.
    const int64_t done = std::max<int64_t>(0, std::min<int64_t>(second - job->begin, span));
    reportProgress(*job, static_cast<int>(done * job->share / span));
}

void RecordBackup::streamAnswered(long device, uint32_t streamId, int result)
{
    // A positive answer changes nothing: the download goes on until its end is reported.
    if (result <= 0 && isDownloadOf(device, streamId))
        endDownload(streamId, false);
}

void RecordBackup::downloadEnded(long device, uint32_t streamId)
{
    // Only the device that sends a download ends it.
    if (isDownloadOf(device, streamId))
        endDownload(streamId, true);
}

bool RecordBackup::isDownloadOf(long device, uint32_t streamId) const
{
    std::lock_guard<std::mutex> lock(m_downloadMutex);
    const auto it = m_downloads.find(streamId);
    return it != m_downloads.end() && it->second->device == device;
}

void RecordBackup::deviceOffline(long device)
{
    // The numbers are gathered first, since endDownload() locks the same mutex and erases from the
    // map being walked.
    std::vector<uint32_t> ids;
    {
        std::lock_guard<std::mutex> lock(m_downloadMutex);
        for (const auto& d : m_downloads) {
            if (d.second->device == device)
                ids.push_back(d.first);
        }
    }
    for (uint32_t id : ids)
        endDownload(id, false);
}

} // namespace telvo
