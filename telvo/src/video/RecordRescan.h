// The record files a run left out of the local store (it was killed, or the power
// went) are found again at the next start: every "<folder>/KovaRecord/<day>/<name>"
// the store lacks is entered, on a thread of its own so that the start does not
// wait for it, and playback lists each file as soon as it is entered.
//
// What the rescan reads is checked before use and costs no good byte. Folders and
// files are opened below the record folder without following a link (a link is
// neither followed nor touched) and only regular files are read. A file keeps its
// bytes unless its end is a frame cut short (FrameMarks.h): only that end is cut
// off, and a file without one whole frame is removed; only files of this user with
// no other name are changed so. A file is entered from its name's begin to the end
// of the frames its marks lead to; a day folder that is no date, times outside
// those a record may carry (RecordTimes.h), or a file without a frame to show are
// left out of the store and logged, as are links and special files.
#pragma once

#include "../LocalStore.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace telvo {

struct RescanHooks
{
    // Asked before each file: true ends the rescan there.
    std::function<bool()> stopRequested;
    // The files the recorder writes in this run: never looked at.
    std::function<bool(const std::string& path)> beingRecorded;
};

// Enters in the store every record file under the record folders that the store
// lacks, in batches as they are found. Returns the number of files entered.
int indexMissingRecordFiles(LocalStore& store, const std::vector<std::string>& recordFolders,
                            const RescanHooks& hooks = RescanHooks());

// How long a file call of the rescan may take before its disk counts as not
// answering (as the recorder's).
constexpr int kRescanStallMs = 5000;

// Runs indexMissingRecordFiles on a thread of its own, once per library.
class RecordRescan
{
public:
    // folders: the record folders, asked on the rescan's thread.
    using Folders = std::function<std::vector<std::string>()>;
    RecordRescan(LocalStore& store, Folders folders,
                 std::function<bool(const std::string& path)> beingRecorded);
    // Waits for the thread, however long its file call takes.
    ~RecordRescan();
    RecordRescan(const RecordRescan&) = delete;
    RecordRescan& operator=(const RecordRescan&) = delete;

    // Starts the rescan, or goes on with one that stop() ended before it was done.
    void start();
    // Ends the rescan after the file it is at. False when a file call of it has not
    // come back within kRescanStallMs: its thread is then left in it, and this
    // rescan and the store must never be freed.
    bool stop();
    // Whether the rescan has looked at every folder.
    bool done() const { return m_done.load(); }

private:
    void run();

    LocalStore& m_store;
    const Folders m_folders;
    const std::function<bool(const std::string&)> m_beingRecorded;

    std::mutex m_mutex;
    std::condition_variable m_ended;
    bool m_running = false; // until run() returns; under m_mutex
    std::atomic<bool> m_stopping{false};
    std::atomic<bool> m_done{false};
    std::thread m_thread;
};

} // namespace telvo
