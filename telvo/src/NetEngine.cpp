/*
 * Runs one network thread that serves the device connections and a UDP search socket. Public calls
 * from other threads wrap their work in a function, queue it with post() and wake the thread
 * through an eventfd. Each turn of run() goes through queued work, the socket wait and dispatch,
 * connection timers, search resends and scheduled timers, in that order. Connections, timers and
 * search state have no lock because only that thread touches them, while the queue, the LAN table
 * and the set of running upgrades each have a mutex. stop() joins the thread before it closes the
 * wake descriptor.
 */
#include "NetEngine.h"

#include "FirmwareFile.h"
#include "telvo/wire/FirmwareImage.h"

#include "InputChecks.h"
#include "Text.h"
#include "video/DecodePool.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace telvo {

using namespace kova::wire;

namespace {

constexpr int kSearchResendMs = 1000;
constexpr int kLocateResendMs = 1000;
// Datagrams read from the search socket per turn of the loop: under a flood
// of answers the device connections still get their turn every time.
constexpr int kSearchDatagramsPerTurn = 16;
// The engine's own sockets among the devices' in the socket watch (device ids are positive).
constexpr long kWakeKey = -1;
constexpr long kSearchKey = -2;

// The LAN table is keyed by this text, so updateLanAddress() and lanRecord() find a record
// directly only with a key of the same serial_mac form.
std::string lanKey(const DeviceIdentity& d)
{
    return d.serial + "_" + d.mac;
}

Telvo_LanDeviceInfo toLanRecord(const DeviceIdentity& d)
{
    Telvo_LanDeviceInfo r;
    // Clears the whole record first, so that the unused ends of the text fields and any padding
    // hold zeros and not old stack bytes when the record is handed to an event.
    std::memset(&r, 0, sizeof(r));
    copyText(r.name, d.name);
    copyText(r.ip, d.ip);
    copyText(r.mask, d.mask);
    copyText(r.gateway, d.gateway);
    copyText(r.serial, d.serial);
    copyText(r.mac, d.mac);
    r.tcpPort = d.tcpPort;
    r.httpPort = d.httpPort;
    r.deviceKind = d.lanKind;
    return r;
}

// An empty serial matches nothing, not even another empty one; otherwise an answer without a
// serial would be taken for a registered device that has none.
bool sameSerial(const std::string& a, const std::string& b)
{
    return !a.empty() && equalIgnoringCase(a, b);
}

} // namespace

// The locate id is made odd here and startSearch() makes its ids even, so the two kinds of search
// can share one socket and an answer can never match both.
NetEngine::NetEngine(DeviceRegistry& registry, EventSink& events, const Environment& env)
    : m_registry(registry), m_events(events), m_env(env), m_rng(std::random_device{}()),
      m_locateId(static_cast<uint32_t>(std::random_device{}()) | 1u)
{
}

NetEngine::~NetEngine()
{
    stop();
}

// The steady clock is used because every deadline here is compared with it: setting the system's
// date must not fire or delay timers.
int64_t NetEngine::nowMs() const
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Calling it while the engine runs changes nothing and returns true. When the eventfd or the watch
// cannot be opened it returns false with nothing left open, so it can be tried again.
bool NetEngine::start()
{
    if (m_running.load())
        return true;
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        m_wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        if (m_wakeFd < 0)
            return false;
        if (!m_watch.open()) {
            ::close(m_wakeFd);
            m_wakeFd = -1;
            return false;
        }
        m_watch.set(kWakeKey, m_wakeFd, 0, POLLIN);
    }
    // An earlier stop() leaves this flag set, and run() leaves its loop on it, so it has to be
    // cleared before the thread is created.
    m_stopping = false;
    m_running = true;
    m_thread = std::thread([this] { run(); });
    return true;
}

// Raises the flag, wakes the thread from its wait and joins it; run() shuts the connections down
// on its way out. Functions still in the queue by then are discarded without being run.
void NetEngine::stop()
{
    if (!m_running.load())
        return;
    m_stopping = true;
    const uint64_t one = 1;
    (void)!::write(m_wakeFd, &one, sizeof(one));
    if (m_thread.joinable())
        m_thread.join();
    // Cleared only after the join, so running() stays true while the thread is still shutting its
    // connections down.
    m_running = false;
    // Under the queue's lock: a post that began before the stop must not write to the
    // number once it is closed, which the next file opened anywhere may get.
    std::lock_guard<std::mutex> lock(m_queueMutex);
    ::close(m_wakeFd);
    m_wakeFd = -1;
    m_watch.close();
    m_queue.clear();
}

// Functions run in the order they were posted. A true result means queued, not done: a stop() that
// comes before the thread's next turn still discards the function.
bool NetEngine::post(std::function<void()> fn)
{
    if (!m_running.load() || m_stopping.load())
        return false;
    std::lock_guard<std::mutex> lock(m_queueMutex);
    if (m_wakeFd < 0)
        return false; // stopped meanwhile
    // The function is queued before the eventfd is written, so the thread finds it when it wakes.
    // Several writes add up in the counter, and a single read clears them all.
    m_queue.push_back(std::move(fn));
    const uint64_t one = 1;
    (void)!::write(m_wakeFd, &one, sizeof(one));
    return true;
}

void NetEngine::schedule(int delayMs, std::function<void()> fn)
{
    // The key is the due time, so the first entry is the next one due; entries with the same time
    // run in the order they were added. A negative delay counts as 0.
    m_timers.emplace(nowMs() + std::max(0, delayMs), std::move(fn));
}

void NetEngine::runTimers()
{
    // The time is read once for the whole pass, so timers that fall due later, while others are
    // running, wait for the next turn and cannot hold the loop here.
    const int64_t now = nowMs();
    while (!m_timers.empty() && m_timers.begin()->first <= now) {
        // The function is moved out and its entry erased before the call, because it may call
        // schedule() and change the map while it runs.
        std::function<void()> fn = std::move(m_timers.begin()->second);
        m_timers.erase(m_timers.begin());
        fn();
    }
}

// Unlike connection(), this never creates anything: an unknown id and a device that is not online
// both give null.
DeviceConnection* NetEngine::onlineConnection(long id)
{
    auto it = m_connections.find(id);
    return it != m_connections.end() && it->second->online() ? it->second.get() : nullptr;
}

void NetEngine::runPosted()
{
    // The queue is swapped out under the lock and run without it. A function may therefore call
    // post() itself without a deadlock; what it adds runs in the next turn, which the eventfd
    // starts at once.
    std::vector<std::function<void()>> work;
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        work.swap(m_queue);
    }
    for (auto& fn : work)
        fn();
}

// Makes the connection on first use, but only for an id the registry knows. One that exists is
// returned without asking the registry again, until dropDevice() removes it.
DeviceConnection* NetEngine::connection(long id)
{
    auto it = m_connections.find(id);
    if (it != m_connections.end())
        return it->second.get();
    if (!m_registry.entry(id))
        return nullptr;
    auto conn = std::make_unique<DeviceConnection>(id, *this);
    DeviceConnection* raw = conn.get();
    m_connections[id] = std::move(conn);
    return raw;
}

void NetEngine::run()
{
    pthread_setname_np(pthread_self(), "telvo-network");
    m_threadId = std::this_thread::get_id();
    std::vector<SocketWatch::Ready> ready;
    while (!m_stopping.load()) {
        runPosted();
        // Set again in each turn, because the posted work that has just run may have opened the
        // search socket.
        m_watch.set(kSearchKey, m_udpFd, 0, POLLIN);
        // Without any nearer deadline the loop still turns once a second. Connections, search and
        // timers can only bring this moment forward.
        int64_t deadline = nowMs() + 1000;
        for (auto& entry : m_connections) {
            DeviceConnection* c = entry.second.get();
            deadline = std::min(deadline, c->nextDeadline());
            // Descriptor, generation and wanted events are refreshed every turn, since posted work
            // or a timer may have reconnected the device or given it something to send.
            m_watch.set(entry.first, c->fd(), c->socketGeneration(), c->pollEvents());
        }
        deadline = std::min(deadline, searchDeadline());
        if (!m_timers.empty())
            deadline = std::min(deadline, m_timers.begin()->first);
        const int64_t now = nowMs();
        // While a round holds the sockets back, only the wake descriptor is waited on. With the
        // sockets due in 40 ms and no nearer deadline it sleeps 40 ms; a post after 10 ms ends the
        // sleep early, readSockets becomes false and this turn handles timers only.
        bool readSockets = true;
        if (m_rounds.socketsFrom() > now) {
            // In a round: posted work and timers only until it ends.
            waitForPost(static_cast<int>(std::min(deadline, m_rounds.socketsFrom()) - now));
            readSockets = nowMs() >= m_rounds.socketsFrom();
            // A deadline in the past makes the timeout below 0: the pause has already been spent
            // in waitForPost(), so the sockets are only looked at, not waited for.
            deadline = 0;
        }
        if (readSockets) {
            const int64_t wait = deadline - nowMs();
            const int timeout = wait <= 0 ? 0 : static_cast<int>(std::min<int64_t>(wait, 1000));
            if (!m_watch.wait(timeout, ready))
                break;
            m_rounds.read(nowMs(), dispatch(ready));
        }
        for (auto& entry : m_connections)
            entry.second->onTimer();
        onSearchTimer();
        runTimers();
    }
    // Timers are dropped without being run. All connections are then shut down before the map is
    // cleared, so every one of those calls finds the other connections and the engine's state
    // still in place.
    m_timers.clear();
    for (auto& entry : m_connections)
        entry.second->shutdown(TELVO_ERR_OFFLINE);
    m_connections.clear();
    if (m_udpFd >= 0)
        ::close(m_udpFd);
    m_udpFd = -1;
    // A later thread may get the same id: this one no longer counts as the engine's.
    m_threadId.store(std::thread::id());
}

// A negative timeout, from a deadline that has already passed, becomes 0; poll() would otherwise
// take it as a wait without end.
void NetEngine::waitForPost(int timeoutMs)
{
    pollfd wake{m_wakeFd, POLLIN, 0};
    if (::poll(&wake, 1, std::max(0, timeoutMs)) > 0) {
        // Reading resets the eventfd's counter. Left unread, it would keep the descriptor readable
        // and each later wait would return at once.
        uint64_t value = 0;
        (void)!::read(m_wakeFd, &value, sizeof(value));
    }
}

ReadRounds::Read NetEngine::dispatch(const std::vector<SocketWatch::Ready>& ready)
{
    // The frames of one wake-up reach the decode workers in one go.
    DecodePool::WakeBatch handOver;
    bool searchReady = false;
    ReadRounds::Read read = ReadRounds::Read::Nothing;
    for (const SocketWatch::Ready& r : ready) {
        if (r.key == kWakeKey) {
            uint64_t value = 0;
            (void)!::read(m_wakeFd, &value, sizeof(value));
        } else if (r.key == kSearchKey) {
            // The descriptor is compared because a readiness noted for an earlier socket must not
            // be acted on for the present one. The reading itself is put off until the loop is
            // through.
            searchReady = (r.revents & POLLIN) && r.fd == m_udpFd;
        } else if (const auto it = m_connections.find(r.key); it != m_connections.end()) {
            // A connection may have closed and reopened while events of an
            // earlier one were handled: only act on the socket that was watched.
            DeviceConnection* c = it->second.get();
            if (c->fd() == r.fd && c->socketGeneration() == r.generation) {
                // The pointer stays valid through this call: connections are erased only in posted
                // work and at the end of run(), never while events are handed out.
                c->onPollEvents(r.revents);
                if (r.revents & POLLIN)
                    read = std::max(read, c->readInBulk() ? ReadRounds::Read::Bulk
                                                          : ReadRounds::Read::Data);
            }
        }
    }
    // Devices first: whatever the LAN sends, their answers wait for at most
    // one bounded batch of search datagrams.
    if (searchReady)
        readSearchSocket();
    return read;
}

// With restart the connection is started even if it has a socket; without it, only a device that
// has none is started, so repeated calls leave a live connection alone.
void NetEngine::connectDevice(long id, bool restart)
{
    post([this, id, restart] {
        DeviceConnection* c = connection(id);
        if (!c)
            return;
        if (restart || c->fd() < 0)
            c->start();
    });
}

void NetEngine::connectAll()
{
    post([this] {
        // Starts the registered devices that are idle. One that is still locating has no socket
        // yet but is already being worked on, so it is passed over.
        for (long id : m_registry.ids()) {
            DeviceConnection* c = connection(id);
            if (c && c->fd() < 0 && !c->locating())
                c->start();
        }
    });
}

// An id without a connection is ignored and gives no event.
void NetEngine::dropDevice(long id, int result)
{
    post([this, id, result] {
        auto it = m_connections.find(id);
        if (it == m_connections.end())
            return;
        // The connection is shut down while the engine still knows it. Its id must then leave the
        // locating set and the socket watch before the object is destroyed, or later turns would
        // go on serving a device that is gone.
        it->second->shutdown(result);
        m_locating.erase(id);
        m_watch.forget(id);
        m_connections.erase(it);
    });
}

// A device that is unknown on the network thread is answered with two events, an empty record and
// a failed request, so a listener to either one learns the outcome.
void NetEngine::configGet(long id, int channel, kova::wire::ConfigType type, int extra)
{
    post([this, id, channel, type, extra] {
        DeviceConnection* c = connection(id);
        if (c) {
            c->configGet(channel, type, extra);
            return;
        }
        m_events.emit(ConfigEvent::Record, id, channel, kova::wire::code(type), nullptr, 0,
                      TELVO_ERR_DEVICE_NOT_EXIST);
        m_events.emit(ConfigEvent::RequestFailed, id, TELVO_ERR_DEVICE_NOT_EXIST,
                      kova::wire::code(type), nullptr, 0, TELVO_ERR_DEVICE_NOT_EXIST);
    });
}

void NetEngine::configSet(long id, int channel, kova::wire::ConfigType type,
                          std::vector<uint8_t> record)
{
    // std::function needs a callable that can be copied. The shared pointer makes such copies
    // cheap and lets the record be moved on to the connection without copying its bytes.
    auto shared = std::make_shared<std::vector<uint8_t>>(std::move(record));
    post([this, id, channel, type, shared] {
        DeviceConnection* c = connection(id);
        if (c) {
            c->configSet(channel, type, std::move(*shared));
            return;
        }
        // The error code travels in the pointer argument as a plain number, so whoever receives
        // this event must convert it back and never follow it as an address.
        m_events.emit(ConfigEvent::Saved, id, channel, kova::wire::code(type),
                      reinterpret_cast<void*>(static_cast<intptr_t>(TELVO_ERR_DEVICE_NOT_EXIST)));
        // The last argument but one is 1 for a failed save, where configGet() passes 0 for a
        // failed read.
        m_events.emit(ConfigEvent::RequestFailed, id, TELVO_ERR_DEVICE_NOT_EXIST,
                      kova::wire::code(type), nullptr, 1, TELVO_ERR_DEVICE_NOT_EXIST);
    });
}

void NetEngine::bitRate(long id, int channel, int stream, const std::array<uint8_t, 132>& part,
                        int window)
{
    // The array is captured by value, since the caller's reference may be gone when the network
    // thread gets to it. A device that is unknown by then is answered with an empty list, so the
    // window is not left waiting.
    post([this, id, channel, stream, part, window] {
        DeviceConnection* c = connection(id);
        if (c)
            c->bitRate(channel, stream, part, window);
        else
            emitBitRates(m_events, id, window, stream, nullptr);
    });
}

void NetEngine::bitRateFrameChanged(long id, int channel, int stream,
                                    const std::array<uint8_t, 132>& part,
                                    const std::array<uint8_t, 132>& previous, int window)
{
    post([this, id, channel, stream, part, previous, window] {
        DeviceConnection* c = connection(id);
        if (c)
            c->bitRateFrameChanged(channel, stream, part, previous, window);
        else
            emitBitRates(m_events, id, window, stream, nullptr);
    });
}

void NetEngine::bitRateFailed(long id, int window, int stream)
{
    // Posted and not emitted directly, so that this answer comes from the network thread like
    // those of the two methods above.
    post([this, id, window, stream] { emitBitRates(m_events, id, window, stream, nullptr); });
}

void NetEngine::setTime(long id, int64_t time)
{
    // The device is looked up on the network thread, not in the caller, so one that was dropped in
    // between is reported with an error event. reboot() and queryDeviceLog() work the same way.
    post([this, id, time] {
        if (DeviceConnection* c = connection(id))
            c->setTime(time);
        else
            m_events.emit(ConfigEvent::TimeSet, id, -1, TELVO_ERR_DEVICE_NOT_EXIST, nullptr, 0, 0);
    });
}

void NetEngine::reboot(long id)
{
    post([this, id] {
        if (DeviceConnection* c = connection(id))
            c->reboot();
        else
            m_events.emit(DeviceEvent::Rebooted, id, -1, TELVO_ERR_DEVICE_NOT_EXIST);
    });
}

void NetEngine::queryDeviceLog(long id, int type, int64_t begin, int64_t end, int mode)
{
    post([this, id, type, begin, end, mode] {
        if (DeviceConnection* c = connection(id))
            c->queryDeviceLog(type, begin, end, mode);
        else
            m_events.emit(ConfigEvent::DeviceLog, id, -1, TELVO_ERR_DEVICE_NOT_EXIST);
    });
}

// The id is marked as upgrading in the caller's thread, the registry is asked on the network
// thread, a reader checks the file, and the result is posted back for the connection to send. Each
// early end must take the mark away again, or the device could not be upgraded any more. The
// queued work holds readers by reference, so the pool has to outlive it.
bool NetEngine::upgrade(long id, int window, std::string path, DecodePool& readers)
{
    {
        std::lock_guard<std::mutex> lock(m_upgradeMutex);
        // insert() reports whether the id was new, so test and mark are one step and two callers
        // at once cannot both begin an upgrade of the same device.
        if (!m_upgrading.insert(id).second)
            return false;
    }
    const bool posted = post([this, id, window, path, &readers] {
        if (!m_registry.entry(id)) {
            endUpgradeAt(id, window, TELVO_ERR_DEVICE_NOT_EXIST);
            return;
        }
        // Reading and checking up to 64 MB would stall every device's
        // traffic: a worker does it and hands the ready file back.
        readers.post([this, id, window, path] {
            auto file = std::make_shared<std::vector<uint8_t>>();
            const int check = readFirmwareFile(path.c_str(), *file);
            const bool back = post([this, id, window, check, file] {
                // The connection is looked up only now, because the device may have been dropped
                // while the file was read. Null therefore means a bad file or a missing device,
                // and the check result tells which code to report.
                DeviceConnection* c = check == TELVO_OK ? connection(id) : nullptr;
                if (!c) {
                    endUpgradeAt(id, window,
                                 check == TELVO_OK ? TELVO_ERR_DEVICE_NOT_EXIST : check);
                    return;
                }
                c->upgrade(window, file);
            });
            if (!back)
                upgradeEnded(id);
        });
    });
    if (!posted)
        upgradeEnded(id);
    return posted;
}

// This has its own mutex because it is called from the caller's thread, a reader and the network
// thread. Erasing an id that is not marked does no harm.
void NetEngine::upgradeEnded(long device)
{
    std::lock_guard<std::mutex> lock(m_upgradeMutex);
    m_upgrading.erase(device);
}

void NetEngine::endUpgradeAt(long id, int window, int code)
{
    // The mark goes before the event, so a listener that starts the next upgrade on hearing of
    // this failure is not refused.
    upgradeEnded(id);
    m_events.emit(ConfigEvent::Upgrade, id, window, 0,
                  reinterpret_cast<void*>(static_cast<intptr_t>(kova::wire::StageFailed)),
                  static_cast<intptr_t>(code), 0);
}

// ---- LAN search ---------------------------------------------------------

bool NetEngine::ensureSearchSocket()
{
    // Opened at the first send and kept until run() ends. After a failure the number is -1 again,
    // so the next send makes a new attempt.
    if (m_udpFd >= 0)
        return true;
    m_udpFd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_udpFd < 0)
        return false;
    const int one = 1;
    // Without this option the system refuses to send to a broadcast address.
    setsockopt(m_udpFd, SOL_SOCKET, SO_BROADCAST, &one, sizeof(one));
    sockaddr_in any;
    // Zeroing leaves the port at 0, so bind() picks any free one; devices answer to the port the
    // request came from.
    std::memset(&any, 0, sizeof(any));
    any.sin_family = AF_INET;
    any.sin_addr.s_addr = htonl(INADDR_ANY);
    if (::bind(m_udpFd, reinterpret_cast<sockaddr*>(&any), sizeof(any)) != 0) {
        ::close(m_udpFd);
        m_udpFd = -1;
        return false;
    }
    return true;
}

void NetEngine::sendSearch(uint32_t searchId)
{
    SearchRequest req;
    req.searchId = searchId;
    sendDatagram(frameOf(MessageType::SearchRequest, 0, req));
}

// A target that is no IPv4 address in text form is skipped and the others still get the frame.
// Failed sends are not reported; searches make up for losses by resending every second.
void NetEngine::sendDatagram(const std::vector<uint8_t>& frame)
{
    if (!ensureSearchSocket())
        return;
    for (const std::string& target : m_env.searchTargets) {
        sockaddr_in to;
        std::memset(&to, 0, sizeof(to));
        to.sin_family = AF_INET;
        to.sin_port = htons(static_cast<uint16_t>(m_env.searchPort));
        if (inet_pton(AF_INET, target.c_str(), &to.sin_addr) != 1)
            continue;
        ::sendto(m_udpFd, frame.data(), frame.size(), 0, reinterpret_cast<sockaddr*>(&to),
                 sizeof(to));
    }
}

void NetEngine::startSearch(int timeoutMs)
{
    // Keeps the search between half a second and a minute: 100 becomes 500 and 90000 becomes
    // 60000.
    const int timeout = std::max(500, std::min(timeoutMs, 60000));
    post([this, timeout] {
        {
            std::lock_guard<std::mutex> lock(m_lanMutex);
            m_lanTable.clear();
        }
        m_searchOrder = 0;
        // A new id for each search makes late answers to the one before it fail
        // expectsSearchAnswer(). Clearing the lowest bit turns 7 into 6, and 0 or 1 into 0, which
        // is replaced by 2.
        m_searchId = m_rng() & ~1u; // even; locating uses an odd id
        if (m_searchId == 0)
            m_searchId = 2;
        const int64_t now = nowMs();
        // With a timeout of 3000 ms, requests go out at about 0, 1000 and 2000 ms; at 3000 the
        // search ends without another one.
        m_searchEnd = now + timeout;
        m_searchNextSend = now + kSearchResendMs;
        sendSearch(m_searchId);
    });
}

void NetEngine::startLocating(long device)
{
    m_locating.insert(device);
    // Zero means that no locating is under way: the first device sends a request at once. Devices
    // that join later share the same id and wait for the next resend, at most about a second away.
    if (m_locateNextSend == 0) {
        m_locateNextSend = nowMs() + kLocateResendMs;
        sendSearch(m_locateId);
    }
}

void NetEngine::stopLocating(long device)
{
    m_locating.erase(device);
    // Back to zero with the last device, so that the next startLocating() sends immediately.
    if (m_locating.empty())
        m_locateNextSend = 0;
}

int64_t NetEngine::searchDeadline() const
{
    // With neither a search nor locating under way this stays at the largest value, and the one
    // second limit in run() decides.
    int64_t d = INT64_MAX;
    if (m_searchEnd > 0)
        d = std::min(m_searchNextSend, m_searchEnd);
    if (!m_locating.empty())
        d = std::min(d, m_locateNextSend);
    return d;
}

void NetEngine::onSearchTimer()
{
    const int64_t now = nowMs();
    if (m_searchEnd > 0) {
        // The end is tested before the resend, so no request goes out whose answers would be
        // refused. Zero marks the search as over.
        if (now >= m_searchEnd) {
            m_searchEnd = 0;
        } else if (now >= m_searchNextSend) {
            // Counted from now and not from the missed time, so a loop that was held up sends one
            // request and not a burst.
            m_searchNextSend = now + kSearchResendMs;
            sendSearch(m_searchId);
        }
    }
    if (!m_locating.empty() && now >= m_locateNextSend) {
        m_locateNextSend = now + kLocateResendMs;
        sendSearch(m_locateId);
    }
}

void NetEngine::readSearchSocket()
{
    uint8_t buf[4096];
    for (int i = 0; i < kSearchDatagramsPerTurn; ++i) {
        const ssize_t n = ::recv(m_udpFd, buf, sizeof(buf), 0);
        // The socket does not block, so a negative result is usually just an empty queue. What is
        // left after the last pass stays in the socket for a later turn.
        if (n < 0)
            return;
        onSearchDatagram(buf, static_cast<size_t>(n));
    }
}

void NetEngine::onSearchDatagram(const uint8_t* data, size_t size)
{
    FrameView frame;
    std::string error;
    if (!decodeDatagram(data, size, frame, error))
        return; // not ours, or broken: a LAN carries all sorts
    if (frame.type != static_cast<uint16_t>(MessageType::SearchResponse)) {
        if (m_datagramHandler)
            m_datagramHandler(frame); // the address answers
        return;
    }
    // The four bytes read next must be there. They are joined lowest byte first: 02 01 00 00 gives
    // 258.
    if (frame.size < 4)
        return;
    // The search id leads the payload: an answer to no search of ours is
    // dropped before anything else of it is read.
    const uint32_t searchId = uint32_t(frame.payload[0]) | uint32_t(frame.payload[1]) << 8 |
                              uint32_t(frame.payload[2]) << 16 | uint32_t(frame.payload[3]) << 24;
    if (!expectsSearchAnswer(searchId)) {
        m_guard.searchAnswersIgnored.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    SearchResponse response;
    if (!decode(frame.payload, frame.size, response)) {
        m_guard.searchAnswersInvalid.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    onSearchResponse(response);
}

// An id counts only while its own activity runs. Answers that come after the search has ended or
// after the last device was located are refused, and so is id 0 before the first search.
bool NetEngine::expectsSearchAnswer(uint32_t searchId) const
{
    return (searchId == m_locateId && !m_locating.empty()) ||
           (m_searchEnd != 0 && searchId == m_searchId);
}

void NetEngine::onSearchResponse(const SearchResponse& response)
{
    const bool locateAnswer = response.searchId == m_locateId && !m_locating.empty();
    // Checked before any field is used, since from here on the identity reaches the LAN table, the
    // events and the connections.
    if (!isValidLanIdentity(response.identity)) {
        m_guard.searchAnswersInvalid.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    // The name goes on into the LAN list, the device added from it and the log.
    DeviceIdentity identity = response.identity;
    identity.name = plainDeviceName(identity.name);
    if (locateAnswer)
        onLocateAnswer(identity);
    else
        onSearchAnswer(identity);
}

void NetEngine::onLocateAnswer(const DeviceIdentity& d)
{
    // The matches are collected first, because onLocated() may lead to stopLocating(), which
    // erases from the set this loop walks through. Several registered devices may carry the same
    // serial, and each of them is told.
    std::vector<DeviceConnection*> found;
    for (long id : m_locating) {
        const std::optional<DeviceEntry> e = m_registry.entry(id);
        if (e && sameSerial(e->serial, d.serial)) {
            auto it = m_connections.find(id);
            if (it != m_connections.end())
                found.push_back(it->second.get());
        }
    }
    for (DeviceConnection* c : found)
        c->onLocated(d);
}

void NetEngine::onSearchAnswer(const DeviceIdentity& d)
{
    Telvo_LanDeviceInfo record = toLanRecord(d);
    LanSearchTable::Outcome outcome;
    int found = 0;
    {
        // The lock ends before the event is sent: a listener may call lanRecord() or lanPortOf(),
        // which take the same mutex.
        std::lock_guard<std::mutex> lock(m_lanMutex);
        outcome = m_lanTable.add(lanKey(d), record);
        found = static_cast<int>(m_lanTable.size());
    }
    if (outcome == LanSearchTable::Outcome::Full)
        m_guard.searchAnswersOverLimit.fetch_add(1, std::memory_order_relaxed);
    // Devices answer every resend, so the same one turns up again and again during a search; only
    // its first answer becomes a hit.
    if (outcome != LanSearchTable::Outcome::New)
        return;
    m_lastSearchCount = found;
    // The hit's number, counted from 1 in each search, goes out as the address of this local text.
    // The text and the record live only until this method returns.
    const std::string order = std::to_string(++m_searchOrder);
    m_events.emit(LanSearchEvent::Hit, 0, -1, 0, &record, reinterpret_cast<intptr_t>(order.c_str()),
                  0);
    if (m_searchHitHandler)
        m_searchHitHandler(d, m_searchId);
}

void NetEngine::updateLanAddress(const std::string& key, const std::string& ip,
                                 const std::string& mask, const std::string& gateway)
{
    // Reading, changing and writing back happen under one lock, so no other change to the record
    // can be lost in between. An unknown key changes nothing.
    std::lock_guard<std::mutex> lock(m_lanMutex);
    Telvo_LanDeviceInfo record;
    if (!m_lanTable.find(key, &record))
        return;
    copyText(record.ip, ip);
    copyText(record.mask, mask);
    copyText(record.gateway, gateway);
    m_lanTable.update(key, record);
}

bool NetEngine::lanRecord(const std::string& key, Telvo_LanDeviceInfo* out)
{
    std::lock_guard<std::mutex> lock(m_lanMutex);
    if (m_lanTable.find(key, out))
        return true;
    // Only a key that is no address and has no MAC is looked up by its serial; a full key that is
    // not in the table stays unfound.
    const DeviceKey k = DeviceKey::parse(key);
    return !k.isAddress && k.mac.empty() && m_lanTable.findBySerial(k.serial, out);
}

int NetEngine::lanPortOf(const std::string& ip)
{
    std::lock_guard<std::mutex> lock(m_lanMutex);
    return m_lanTable.portOf(ip);
}

} // namespace telvo
