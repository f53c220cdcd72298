// Recording on this PC. Each window's record plan (enable, time of day)
// decides whether it records; the live view then receives the device's main
// stream for it, and this recorder writes it on a thread of its own, as an
// H.264 elementary stream (Annex B, ".h264") whose frames carry marks of
// their size (RecordFiles.h): a file is readable up to its last whole frame at
// any moment, so a crash or a full disk loses nothing written, and a file the
// program did not close is entered in the local store at the next start
// (indexMissingRecordFiles). Files go to the first record path that can be written and has
// more free space than the reserve, in "<path>/KovaRecord/<yyyymmdd>/W<nn>_<hhmmss>.h264",
// a new file every "pack" minutes at a key frame, and are entered in the local store
// as they end (one the store does not take, its disk full, is entered at the next
// plan check that it does, after one message 6/1).
// A file's frames are its time at 25 a second from its begin, so a stream that
// broke off (the device sent nothing for a second: it went away, was removed
// or restarted) or that now comes from another device ends the file at its
// last frame, and the next key frame begins a new one. When this PC's clock
// goes back, the file ends before the next key frame, which begins the next
// file: each file holds the time from its begin to its end, and no frame is
// lost (a device's clock being set changes nothing). A stream the live view
// ended (its device went offline or left the window) ends the file at once,
// so the window does not show a recording that no picture reaches.
// A record path is used only on the file system it was on when the paths were
// given, or while a disk of its own is mounted there: a disk unmounted from
// under its path is passed over like a missing one, not recorded to on the
// file system below. Only its "KovaRecord" folder is made, never the path.
// A record disk is full while it has no more free space than the reserve.
// With the settings' flag set, a full disk gives up its earliest recordings
// of this PC (the files and their entries; never one being written) until it
// is no longer full. Without the flag, or when all of them would not be
// enough, a full disk ends every recording (2/14, then the message 6/1) until
// the plans or settings are set again; so does finding no disk that can be
// written (missing, unmounted, read-only), with a message of its own. State
// changes are reported as 2/14.
// A file call that does not come back (a network share that stopped answering)
// holds the one thread of every window: after kRecordStallMs the recording
// windows are reported stopped (2/14, one message 6/1), and recording again
// when the call comes back; the library's end does not wait for it.
#pragma once

#include "../FileModes.h"
#include "../LocalStore.h"
#include "MediaPacket.h"
#include "PlayStats.h"
#include "RecordFiles.h"
#include "telvo/TelvoEvents.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

namespace telvo {

class DeviceRegistry;

// How long a file call of the recorder may take before its disk counts as not answering.
constexpr int kRecordStallMs = 5000;

// The folder recordings go to without a record path ("record_fallback_path"
// of the local store, by default the data folder's "Record").
std::string recordFallbackFolder(LocalStore& store, const std::string& dataDir);
// Makes the folder and the folders above it; what keeps the folder from
// being written into, if anything.
FolderProblem makeRecordFolders(const std::string& path);
// The settings' record paths that are not empty, in their order.
std::vector<std::string> listedRecordPaths(const Telvo_RecordSettings& settings);
// The first of the settings' record paths that exists, can be written and
// has more free space than the reserve; empty when there is none.
std::string firstUsableRecordPath(const Telvo_RecordSettings& settings);

class Recorder
{
public:
    // post: runs a function on the network thread (events go out there).
    // emit: sends an event (called on the network thread).
    using Post = std::function<void(std::function<void()>)>;
    using Emit = std::function<void(Event event, long device, int window, int value,
                                    const std::string& text, int extra)>;

    Recorder(LocalStore& store, DeviceRegistry& registry, const std::string& dataDir,
             PlayStats& stats, Post post, Emit emit);
    // Waits for the thread, however long its file call takes: a recorder that stop()
    // left must be kept instead.
    ~Recorder();

    // Asked when a window starts or stops wanting its record stream.
    void setStreamWanted(std::function<void(int window)> onChange);
    // Starts the thread; one that stop() left goes on when its call comes back.
    void start();
    // Ends the thread once its files are closed and entered. False when a file call
    // of it has not come back for kRecordStallMs: the thread is left running in
    // it, and this recorder and what it uses must then never be freed.
    bool stop();
    // Network thread, about every second: reports the recordings stopped while a
    // file call has not come back for kRecordStallMs.
    void watch();

    // Any thread.
    bool wantsStream(int window) const;
    bool isRecording(int window) const;
    void plansChanged();
    // Any thread: whether the recorder made the file in this run (it may be writing it).
    bool madeFile(const std::string& path) const;
    // Network thread: the record stream's video of a window.
    void write(int window, long device, const MediaPacketPtr& packet);
    // Network thread: the window's record stream ended; its file ends after the
    // frames written before.
    void streamEnded(int window);

private:
    struct File
    {
        int fd = -1;
        std::string folder; // the record folder it was written under
        std::string path;
        long device = 0;
        std::string deviceKey; // entered with the file: it stays with its device
        int64_t begin = 0;
        int64_t bytes = 0;
        RecordFileTimes times;
        // Where it ends by the clock it began on (ms since 1970): its last frame's
        // arrival, and how far this PC's clock went back while it was written.
        int64_t endMs = 0;
        int64_t clockBackMs = 0;
    };
    struct Item
    {
        int window;
        long device;
        MediaPacketPtr packet; // null: the window's stream ended
        int64_t arrivedMs;     // ms since 1970
    };

    void run();
    void loadPlans();
    void evaluatePlans();
    // weekDay: 1 Monday .. 7 Sunday.
    bool planActive(const Telvo_RecordPlan& plan, int weekDay, int secondOfDay) const;
    void serve();
    // Recorder thread: a file step begins now (at: steady ms), or none is pending (0).
    void stepBegins(int64_t at);
    // How long the pending file step has taken (0: none).
    int64_t pendingMs() const;
    void writeItem(const Item& item);
    bool openFile(int window, long device);
    void closeFile(int window);
    // Enters the ended files the store did not take yet.
    void listEndedFiles();
    // Ends every recording until the plans or settings are set again, and says why.
    enum class StopReason { Full, Unwritable };
    // detail: which folder and why, for the operator.
    void stopRecording(StopReason why, const std::string& detail = std::string());
    // Why each record folder cannot take recordings now.
    std::string unusableFoldersText();
    // Without a record disk chosen, tells the operator once where recordings go.
    void tellWhereRecordingsGo(const std::string& base);
    // A record disk has no more free space than the reserve.
    bool anyRecordDiskFull();
    // The record folders in the order they are filled (the fallback without any).
    std::vector<std::string> recordFolders() const;
    std::string chooseFolder();
    // The first record folder with room without giving up recordings; empty for none.
    std::string folderWithRoom();
    // The record folder is on the disk it was given on (the fallback always is).
    bool onItsDisk(const std::string& folder);
    struct PathDisk
    {
        dev_t device = 0;
        bool mounted = false; // a disk of its own, mounted there
    };
    // Where an existing folder is; none for a missing one.
    static std::optional<PathDisk> diskOf(const std::string& path);
    // The folder's disk has no more free space than the reserve.
    bool recordDiskFullAt(const std::string& folder) const;
    // Gives up the folder's earliest recordings when the settings overwrite;
    // true when the disk is no longer full.
    bool makeRoom(const std::string& folder);
    void report(long device, int window, bool recording);

    LocalStore& m_store;
    DeviceRegistry& m_registry;
    const std::string m_dataDir;
    PlayStats& m_stats;
    Post m_post;
    Emit m_emit;
    std::function<void(int)> m_onWantedChange;

    std::array<std::atomic<bool>, TELVO_MAX_LIVE_WINDOWS> m_wanted{};
    std::array<std::atomic<bool>, TELVO_MAX_LIVE_WINDOWS> m_recording{};
    std::array<std::atomic<long>, TELVO_MAX_LIVE_WINDOWS> m_recordingDevice{};
    // The watch and the thread agree under m_stallMutex whether the recordings
    // were reported stopped.
    std::mutex m_stallMutex;
    std::atomic<int64_t> m_stepSince{0};
    std::atomic<bool> m_stalled{false};

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Item> m_queue;
    size_t m_queuedBytes = 0;
    bool m_stopping = false;
    bool m_plansDirty = true;
    bool m_threadAlive = false; // until run() returns; under m_mutex
    std::condition_variable m_ended;
    std::thread m_thread;

    // Recorder thread only.
    std::array<Telvo_RecordPlan, TELVO_MAX_LIVE_WINDOWS> m_plans{};
    std::array<bool, TELVO_MAX_LIVE_WINDOWS> m_hasPlan{};
    Telvo_RecordSettings m_settings{};
    // The listed record paths' disks as the paths were given (empty: it was
    // missing then, and is taken where it is first found).
    std::map<std::string, std::optional<PathDisk>> m_pathDisks;
    std::array<File, TELVO_MAX_LIVE_WINDOWS> m_files;
    struct EndedFile
    {
        int window;
        std::string path;
        int64_t begin;
        int64_t end;
        int64_t bytes;
        std::string deviceKey;
    };
    std::vector<EndedFile> m_unlisted; // in the order they ended
    bool m_unlistedTold = false;
    bool m_diskFull = false;
    // The record folder the operator was last told recordings go to (writer thread).
    std::string m_toldFolder;

    // The files made in this run, named before they exist.
    mutable std::mutex m_madeMutex;
    std::set<std::string> m_made;
};

} // namespace telvo
