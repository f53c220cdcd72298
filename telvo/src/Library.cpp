/*
 * Ties the stores, the network engine and the media workers into one object and decides when their
 * threads run. The constructor wires callbacks between the members; open() opens the stores and
 * only then starts the recorder, the rescan and the network. stopThreads() and restartThreads()
 * pause those three around work on the stores, while shutdown() ends every worker. The started
 * library sits in a shared pointer behind a mutex, so a caller that took it from current() keeps
 * it alive while another thread replaces it.
 */
#include "Library.h"

#include "Crypto.h"
#include "FileModes.h"
#include "video/DirectPresenter.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace telvo {

namespace {

// The started library. Never destroyed: a program may end by exit() while threads
// of its own still call in (Qt ends so when its display goes away), and static
// destruction must not take the library from under them.
struct StartedLibrary
{
    std::mutex mutex;
    std::shared_ptr<Library> library;
};

StartedLibrary& started()
{
    static StartedLibrary* const library = new StartedLibrary;
    return *library;
}

// The process ends by exit() without Telvo_Client_UnInit: the workers stop while it
// can still write, so that the record files are entered and an unfinished copy is
// removed.
void stopAtProcessEnd()
{
    // The copy held here keeps the library alive through shutdown(). On the engine's own thread
    // nothing is stopped, since a thread cannot wait for its own end.
    const std::shared_ptr<Library> library = Library::current();
    if (library && !library->engine.onEngineThread())
        library->shutdown();
}

} // namespace

// Members are built in the order the header declares them, not in the order written here. Most
// take references to earlier ones (live needs recorder and audio), so moving a declaration can
// hand out a member that is not built yet.
Library::Library(const Environment& e)
    : env(e), engine(registry, events, env), addressing(engine, registry, events, log),
      decoders(DecodePool::defaultThreadCount(), [] { DirectPresenter::instance().sendPending(); }),
      recorder(
          local, registry, env.dataDir, stats,
          [this](std::function<void()> fn) { engine.post(std::move(fn)); },
          [this](Event event, long device, int window, int value, const std::string& text,
                 int extra) {
              events.emit(event, device, window, value,
                          text.empty() ? nullptr : const_cast<char*>(text.c_str()), 0, extra);
          }),
      rescan(
          local, [this] { return recordFolders(); },
          [this](const std::string& path) { return recorder.madeFile(path); }),
      live(registry, engine, events, local, stats, decoders, recorder, audio),
      playback(registry, engine, events, local, decoders)
{
    // The engine keeps reaching the members set here and below, so it must be stopped before any
    // of them is destroyed.
    engine.setMediaSink(&media);
    engine.setAddressHandlers(
        [this](const kova::wire::FrameView& frame) { addressing.onDatagram(frame); },
        [this](const kova::wire::DeviceIdentity& device, uint32_t searchId) {
            addressing.onSearchHit(device, searchId);
        });
    engine.setRecordIndex(&recordIndex);
    // Found on its checker's thread, after the start: the user is told which file.
    recordIndex.setDamagedHandler([this](const std::string& path) {
        const std::string text = "The record index " + path +
                                 " is damaged: the devices' recordings are not listed until it is"
                                 " mended or removed.";
        events.emit(telvo::MessageEvent::Text, 0, -1, 0, const_cast<char*>(text.c_str()));
    });
    recorder.setStreamWanted([this](int window) { live.reconcile(window); });
}

Library::~Library()
{
    // Must come before the members go: they are destroyed in reverse order, media, playback and
    // live ahead of the engine that calls them.
    shutdown();
}

// May follow stopThreads() or an earlier shutdown(), so the stops below have to accept a worker
// that has already ended.
void Library::shutdown()
{
    // The network thread first: nothing is routed to the players or the
    // recorder any more; then the workers that might still report.
    engine.stop();
    backup.stop();
    recorder.stop();
    rescan.stop();
    decoders.stop();
    audio.shutdown();
    playback.shutdown();
}

// Gives up at the first failure, before any thread of the recorder, rescan or network is started.
// With the data folder /data and a failing local store, unopenedPath() is /data/TelvoLocal.db; it
// stays empty when crypto or the network is what failed.
bool Library::open()
{
    if (!crypto::initialize())
        return false;
    const std::string dir = env.dataDir;
    if (makeFolders(dir, kDataFolderMode) != FolderProblem::None) {
        m_unopenedPath = dir;
        return false;
    }
    using StoreOpen = std::function<bool(const std::string&)>;
    const std::pair<const char*, StoreOpen> stores[] = {
        {"TelvoDevices.db", [this](const std::string& path) { return registry.open(path); }},
        {"TelvoUsers.db",
         [this](const std::string& path) { return users.open(path, env.initialAdminPassword); }},
        {"TelvoLog.db", [this](const std::string& path) { return log.open(path); }},
        {"TelvoLocal.db", [this](const std::string& path) { return local.open(path); }},
        {"TelvoPictures.db", [this](const std::string& path) { return pictures.open(path); }},
        {"TelvoRecordIndex.db", [this](const std::string& path) { return recordIndex.open(path); }},
    };
    for (const auto& [file, openStore] : stores) {
        const std::string path = dir + "/" + file;
        if (!openStore(path)) {
            m_unopenedPath = path;
            return false;
        }
    }
    live.load();
    // The stores must be open by now: the rescan asks recordFolders(), which reads the local
    // store.
    recorder.start();
    rescan.start();
    return startNetwork();
}

bool Library::startNetwork()
{
    if (!engine.start())
        return false;
    engine.post([this] { watchRecorder(); });
    return true;
}

// Each round schedules the next, so one post from startNetwork() keeps the watch going.
void Library::watchRecorder()
{
    recorder.watch();
    engine.schedule(1000, [this] { watchRecorder(); });
}

std::vector<std::string> Library::recordFolders()
{
    // Files of a run that ended without closing them (killed, power lost).
    std::vector<std::string> folders;
    Telvo_RecordSettings settings;
    std::memset(&settings, 0, sizeof settings);
    if (local.recordSettings(&settings) > 0)
        folders = listedRecordPaths(settings);
    // Added whether or not settings were read; without stored settings it is the only folder
    // returned.
    folders.push_back(recordFallbackFolder(local, env.dataDir));
    return folders;
}

bool Library::stopThreads()
{
    engine.stop();
    // Kept in a variable so that both stops run: joined directly by &&, a false from the first
    // would skip the second.
    const bool rescanEnded = rescan.stop();
    return recorder.stop() && rescanEnded;
}

bool Library::restartThreads()
{
    recorder.start();
    rescan.start();
    return startNetwork();
}

std::shared_ptr<Library> Library::current()
{
    StartedLibrary& s = started();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.library;
}

void Library::setCurrent(std::shared_ptr<Library> library)
{
    // The handler is registered once, with the first library set, however often the program starts
    // and ends one. It asks current() when it runs, so it stops whichever library is set then.
    static std::once_flag exitHandler;
    if (library)
        std::call_once(exitHandler, [] { std::atexit(stopAtProcessEnd); });
    StartedLibrary& s = started();
    std::shared_ptr<Library> previous;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        previous = std::exchange(s.library, std::move(library));
    }
    // A library let go ends outside the lock: its threads may still ask for it.
    previous.reset();
}

void Library::keepForever(std::shared_ptr<Library> library)
{
    // The heap copy is never deleted, so the reference count cannot reach zero.
    new std::shared_ptr<Library>(std::move(library));
}

int measureConnectDelay(const std::string& ip, int port, int deadlineMs)
{
    sockaddr_in addr;
    std::memset(&addr, 0, sizeof(addr));
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    if (inet_pton(AF_INET, ip.c_str(), &addr.sin_addr) != 1)
        return -1;
    // Non-blocking, so that connect() returns at once with EINPROGRESS and the deadline is kept by
    // poll() instead of the system's own connect timeout.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    const auto start = std::chrono::steady_clock::now();
    int result = -1;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0) {
        result = 0;
    } else if (errno == EINPROGRESS) {
        pollfd p{fd, POLLOUT, 0};
        int rc;
        do {
            // Worked out again after each interrupting signal: with a deadline of 3000 and a
            // signal after 1200 ms, 1800 ms are left. The floor of 0 matters because poll() takes
            // a negative timeout as waiting forever.
            const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now() - start)
                                     .count();
            rc = ::poll(&p, 1, static_cast<int>(std::max<int64_t>(0, deadlineMs - elapsed)));
        } while (rc < 0 && errno == EINTR);
        if (rc == 0) {
            result = -2;
        } else if (rc > 0) {
            // A socket also becomes ready when its connection fails, so only SO_ERROR tells the
            // two apart; a refused connection leaves the result at -1.
            int err = 0;
            socklen_t len = sizeof(err);
            getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len);
            if (err == 0)
                result = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                              std::chrono::steady_clock::now() - start)
                                              .count());
        }
    }
    ::close(fd);
    return result;
}

} // namespace telvo
