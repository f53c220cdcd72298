// Backups and AVI copies of records, one at a time on a thread of their own.
// A record on this PC is copied byte for byte (or put into an AVI file); a
// record kept by a device is downloaded from it (and put into an AVI file).
// The result grows in a temporary file beside the target and takes the
// target's name only when complete; a cancelled or failed job leaves nothing.
// Progress goes to the program as event 2/12: -2 waiting, 0..999 per mille,
// 1000 done, -1 failed.
#pragma once

#include "DeviceRegistry.h"
#include "EventSink.h"
#include "NetEngine.h"

#include "telvo/wire/WireMessages.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace telvo {

class RecordBackup
{
public:
    // Download streams are numbered from here on a connection, apart from the
    // live view's and the playback's.
    static constexpr uint32_t kFirstStreamId = 0x40000000u;
    static bool isDownloadStream(uint32_t id) { return (id & 0xC0000000u) == kFirstStreamId; }
    // A download that receives nothing for this long has failed.
    static constexpr int kIdleLimitMs = 20000;

    // How a record kept by a device is named in place of a file path:
    // "device://<begin>-<end>/<device key>" (seconds since 1970).
    static std::string deviceRecordName(const std::string& deviceKey, int64_t begin, int64_t end);
    static bool parseDeviceRecordName(const std::string& name, std::string* deviceKey,
                                      int64_t* begin, int64_t* end);

    RecordBackup(DeviceRegistry& registry, NetEngine& engine, EventSink& events);
    ~RecordBackup();
    RecordBackup(const RecordBackup&) = delete;
    RecordBackup& operator=(const RecordBackup&) = delete;

    // The program's calls (any thread). flag 1: AVI, 0: the H.264 stream as it is.
    int start(int channel, const std::string& source, const std::string& target, int flag);
    // Cancels the waiting or running job of that source; TELVO_ERR_FAILED when none.
    int cancel(const std::string& source);
    // Cancels everything and ends the thread.
    void stop();

    // Network thread (through the library's media sink).
    void mediaFrame(long device, const kova::wire::MediaFrame& frame);
    void streamAnswered(long device, uint32_t streamId, int result);
    void downloadEnded(long device, uint32_t streamId);
    void deviceOffline(long device);

private:
    struct Job;
    using JobPtr = std::shared_ptr<Job>;

    void run();
    // Makes the job's target; true when it stands complete under its name.
    bool process(Job& job);
    bool copyLocal(Job& job, int fd);
    bool download(Job& job, int fd, int progressShare);
    bool convert(Job& job, const std::string& from, int fd, int progressFrom);
    // Reports a job as waiting (-2) once, unless it was cancelled.
    void announce(Job& job);
    // Reports a running job's progress, per mille, as 1 to 999.
    void reportProgress(Job& job, int perMille);
    // Reports a value once (progress, 1000 done or -1 failed), unless it was cancelled.
    void report(Job& job, int value);
    void endDownload(uint32_t streamId, bool ok);
    bool isDownloadOf(long device, uint32_t streamId) const;

    DeviceRegistry& m_registry;
    NetEngine& m_engine;
    EventSink& m_events;

    std::mutex m_mutex; // guards the queue and the running job
    std::condition_variable m_wake;
    std::deque<JobPtr> m_queue;
    JobPtr m_running;
    bool m_stopping = false;
    std::thread m_thread;

    mutable std::mutex m_downloadMutex; // guards the downloads and their files
    std::map<uint32_t, JobPtr> m_downloads;
    std::atomic<uint32_t> m_nextId{kFirstStreamId};
};

} // namespace telvo
