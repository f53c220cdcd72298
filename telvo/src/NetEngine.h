// The library's network thread: one poll loop that owns every device
// connection and the LAN search socket. Other threads hand it work through
// post(); it never waits for them, and they never wait for the network.
#pragma once

#include "DeviceConnection.h"
#include "Environment.h"
#include "GuardStats.h"
#include "LanSearchTable.h"
#include "ReadRounds.h"
#include "SocketWatch.h"

#include <array>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace telvo {

class DecodePool;

class NetEngine : public EngineContext
{
public:
    NetEngine(DeviceRegistry& registry, EventSink& events, const Environment& env);
    ~NetEngine() override;

    bool start();
    void stop();
    bool running() const { return m_running.load(); }
    bool onEngineThread() const { return std::this_thread::get_id() == m_threadId.load(); }

    // Runs fn on the network thread; false when the thread is not running.
    bool post(std::function<void()> fn);
    // Runs fn on the network thread after delayMs (network thread only).
    void schedule(int delayMs, std::function<void()> fn);
    // Where received media and the answers of media requests go; set before start().
    void setMediaSink(MediaSink* sink) { m_media = sink ? sink : &m_noMedia; }
    void setRecordIndex(RecordIndex* index) { m_recordIndex = index; }
    // The device's connection when it is online (network thread only).
    DeviceConnection* onlineConnection(long id);

    // Device connections (thread-safe, asynchronous).
    void connectDevice(long id, bool restart);
    void connectAll();
    void dropDevice(long id, int result);
    void configGet(long id, int channel, kova::wire::ConfigType type, int extra);
    void configSet(long id, int channel, kova::wire::ConfigType type, std::vector<uint8_t> record);
    // Bit-rate choices of one stream part; answered by one event 3/5 on `window`.
    void bitRate(long id, int channel, int stream, const std::array<uint8_t, 132>& part,
                 int window);
    // The same after a frame-rate change, with the part as it was before.
    void bitRateFrameChanged(long id, int channel, int stream, const std::array<uint8_t, 132>& part,
                             const std::array<uint8_t, 132>& previous, int window);
    // The 3/5 of a request that cannot go out: an empty list.
    void bitRateFailed(long id, int window, int stream);
    void setTime(long id, int64_t time);
    void reboot(long id);
    void queryDeviceLog(long id, int type, int64_t begin, int64_t end, int mode);
    // Reads and checks the firmware file on one of `readers`, then sends it
    // from the network thread; reported by events 3/1. false (and no event)
    // while the device's previous upgrade runs or the thread is not running.
    bool upgrade(long id, int window, std::string path, DecodePool& readers);
    void setTimeSyncOnLogin(bool on) { m_timeSync.store(on); }

    // LAN search (thread-safe).
    void startSearch(int timeoutMs);
    int lastSearchCount() const { return m_lastSearchCount.load(); }
    // The LAN record of the device a key names: the record of that key, else, for a
    // key with no MAC address (a cloud ID), the record of its serial number.
    bool lanRecord(const std::string& key, Telvo_LanDeviceInfo* out);
    int lanPortOf(const std::string& ip);
    // What was refused from devices and the LAN (any thread).
    GuardStats& guard() override { return m_guard; }

    // The address requests of the search channel (AddressService). Set before
    // start(); both run on the network thread.
    using DatagramHandler = std::function<void(const kova::wire::FrameView&)>;
    using SearchHitHandler = std::function<void(const kova::wire::DeviceIdentity&, uint32_t)>;
    void setAddressHandlers(DatagramHandler datagram, SearchHitHandler hit)
    {
        m_datagramHandler = std::move(datagram);
        m_searchHitHandler = std::move(hit);
    }
    // Sends a frame to the search addresses (network thread only).
    void sendDatagram(const std::vector<uint8_t>& frame);
    // A device's new address in the search results (thread-safe).
    void updateLanAddress(const std::string& key, const std::string& ip, const std::string& mask,
                          const std::string& gateway);
    int requestTimeout() const { return m_env.requestTimeoutMs; }
    int playbackStallMs() const { return m_env.playbackStallMs; }

private:
    // EngineContext
    DeviceRegistry& registry() override { return m_registry; }
    EventSink& events() override { return m_events; }
    MediaSink& media() override { return *m_media; }
    RecordIndex* recordIndex() override { return m_recordIndex; }
    int64_t nowMs() const override;
    int requestTimeoutMs() const override { return m_env.requestTimeoutMs; }
    bool timeSyncOnLogin() const override { return m_timeSync.load(); }
    uint32_t random() override { return m_rng(); }
    void startLocating(long device) override;
    void upgradeEnded(long device) override;
    void endUpgradeAt(long id, int window, int code);
    void stopLocating(long device) override;

    void run();
    void runPosted();
    // Hands the sockets' events of one wait to their owners, the search socket's
    // last; what the devices' sockets had to read.
    ReadRounds::Read dispatch(const std::vector<SocketWatch::Ready>& ready);
    // Sleeps until work is posted or timeoutMs passed.
    void waitForPost(int timeoutMs);
    DeviceConnection* connection(long id);
    bool ensureSearchSocket();
    void sendSearch(uint32_t searchId);
    void readSearchSocket();
    void onSearchDatagram(const uint8_t* data, size_t size);
    bool expectsSearchAnswer(uint32_t searchId) const;
    void onSearchResponse(const kova::wire::SearchResponse& response);
    void onLocateAnswer(const kova::wire::DeviceIdentity& identity);
    void onSearchAnswer(const kova::wire::DeviceIdentity& identity);
    int64_t searchDeadline() const;
    void onSearchTimer();

    struct NoMedia : MediaSink
    {
        void deviceOnline(long) override {}
        void deviceOffline(long) override {}
        void mediaFrame(long, const kova::wire::MediaFrame&) override {}
        void streamAnswered(long, uint32_t, int) override {}
        void talkAnswered(long, uint32_t, int, bool, int) override {}
    };
    void runTimers();

    DeviceRegistry& m_registry;
    EventSink& m_events;
    NoMedia m_noMedia;
    MediaSink* m_media = &m_noMedia;
    RecordIndex* m_recordIndex = nullptr;
    std::multimap<int64_t, std::function<void()>> m_timers; // network thread only
    const Environment m_env;
    std::thread m_thread;
    // Set by the network thread while it runs; read by any thread.
    std::atomic<std::thread::id> m_threadId{};
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_stopping{false};
    std::mutex m_queueMutex;
    int m_wakeFd = -1;   // set and closed under m_queueMutex; the network thread reads it
    SocketWatch m_watch; // opened before the thread starts; the network thread's then
    ReadRounds m_rounds; // network thread only
    std::vector<std::function<void()>> m_queue;
    std::atomic<bool> m_timeSync{false};
    std::mutex m_upgradeMutex;
    std::set<long> m_upgrading; // devices whose upgrade has not ended
    std::mt19937 m_rng;

    // Network-thread state.
    std::map<long, std::unique_ptr<DeviceConnection>> m_connections;
    int m_udpFd = -1;
    uint32_t m_searchId = 0;
    int64_t m_searchEnd = 0;
    int64_t m_searchNextSend = 0;
    int m_searchOrder = 0;
    const uint32_t m_locateId;
    std::set<long> m_locating;
    int64_t m_locateNextSend = 0;

    // Search results, read by other threads.
    mutable std::mutex m_lanMutex;
    LanSearchTable m_lanTable;
    std::atomic<int> m_lastSearchCount{0};
    DatagramHandler m_datagramHandler;
    SearchHitHandler m_searchHitHandler;
    GuardStats m_guard;
};

} // namespace telvo
