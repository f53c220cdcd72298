// One started library (between Telvo_Client_Init and Telvo_Client_UnInit):
// the stores, the network thread and the program's callback.
#pragma once

#include "AddressService.h"
#include "DeviceRegistry.h"
#include "Environment.h"
#include "EventSink.h"
#include "LocalStore.h"
#include "NetEngine.h"
#include "OperationLog.h"
#include "PictureStore.h"
#include "RecordBackup.h"
#include "RecordIndex.h"
#include "UserStore.h"
#include "video/AudioService.h"
#include "video/DecodePool.h"
#include "video/LiveView.h"
#include "video/MediaFanout.h"
#include "video/PlayStats.h"
#include "video/PlaybackView.h"
#include "video/RecordRescan.h"
#include "video/Recorder.h"

#include <atomic>
#include <memory>

namespace telvo {

class Library
{
public:
    explicit Library(const Environment& env);
    ~Library();

    // Opens the stores in the data folder, starts the rescan that enters the record
    // files an earlier run left out of the local store, and starts the network
    // thread. On failure,
    // unopenedPath() names the store file (or the data folder) that would not open;
    // a damaged store is left as it is.
    bool open();
    const std::string& unopenedPath() const { return m_unopenedPath; }
    // Stops the network thread, the recorder and the rescan; the stores stay usable.
    // False when the recorder's or the rescan's thread was left in a file call on a
    // disk that does not answer: the library must then be kept (keepForever).
    bool stopThreads();
    // Stops every thread of the library (network, copies, recorder, rescan, decoders, sound)
    // and frees nothing: the destructor, and the end of a process that did not call
    // Telvo_Client_UnInit.
    void shutdown();
    // Starts them again after stopThreads().
    bool restartThreads();

    // The started library, or null.
    static std::shared_ptr<Library> current();
    static void setCurrent(std::shared_ptr<Library> library);
    // Never frees the library: a thread of it may still come back from a call.
    static void keepForever(std::shared_ptr<Library> library);

    const Environment env;
    EventSink events;
    DeviceRegistry registry;
    UserStore users;
    OperationLog log;
    LocalStore local;
    PictureStore pictures;
    RecordIndex recordIndex; // recordings kept by devices
    NetEngine engine;
    AddressService addressing;
    PlayStats stats;
    DecodePool decoders;
    AudioService audio;
    Recorder recorder;
    RecordRescan rescan; // record files an earlier run left out of the local store
    LiveView live;
    PlaybackView playback;
    RecordBackup backup{registry, engine, events}; // backups and AVI copies of records
    MediaFanout media{live, playback, backup};
    std::atomic<bool> connectionsStarted{false};

private:
    // The record folders a run may have left files in.
    std::vector<std::string> recordFolders();
    // Starts the network thread and, on it, the recorder's watch.
    bool startNetwork();
    void watchRecorder();

    std::string m_unopenedPath;
};

// Measures how long a TCP connection to ip:port takes; -2 timeout, -1 failure.
int measureConnectDelay(const std::string& ip, int port, int deadlineMs);

} // namespace telvo
