// One device's connection and its state machine. Lives on the network thread
// only; nothing here is locked.
//
//   Idle -> (Locating ->) Connecting -> AwaitHello -> AwaitLogin -> Online
//     any failure -> Backoff -> Connecting (0.5 s doubling to 5 s, with jitter)
//     credentials refused -> Refused (no retry until the credentials change)
//
// A loss is noticed at once when the device closes the connection and within
// kDeadAfterMs when no whole frame arrives (keep-alive pings every
// kPingEveryMs; bytes that never complete a frame do not count).
#pragma once

#include "DeviceRegistry.h"
#include "EventSink.h"
#include "GuardStats.h"
#include "MediaSink.h"
#include "telvo/wire/ConfigTypes.h"
#include "telvo/wire/RecordMessages.h"
#include "telvo/wire/WireMessages.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace telvo {

// Sends event 3/5 with the bit-rate choices (an empty list when r is null or
// refused): value = stream, seven ints (six choices, then the one to select),
// extra = the one to select.
void emitBitRates(EventSink& events, long device, int window, int stream,
                  const kova::wire::BitRateResponse* r);
class RecordIndex;

// What a connection needs of the network thread around it.
class EngineContext
{
public:
    virtual ~EngineContext() = default;
    virtual DeviceRegistry& registry() = 0;
    virtual EventSink& events() = 0;
    virtual MediaSink& media() = 0;
    // Where the devices' record search answers go; null: nowhere.
    virtual RecordIndex* recordIndex() { return nullptr; }
    virtual int64_t nowMs() const = 0;
    virtual int requestTimeoutMs() const = 0;
    virtual bool timeSyncOnLogin() const = 0;
    virtual uint32_t random() = 0;
    // Counters of what was refused from devices.
    virtual GuardStats& guard() = 0;
    // A firmware upgrade of the device ended (its last 3/1 is on its way).
    virtual void upgradeEnded(long device) = 0;
    // Looks the device's address up by a LAN search for its serial.
    virtual void startLocating(long device) = 0;
    virtual void stopLocating(long device) = 0;
};

class DeviceConnection
{
public:
    static constexpr int kConnectTimeoutMs = 3000;
    static constexpr int kLoginTimeoutMs = 5000;
    static constexpr int kPingEveryMs = 1000;
    static constexpr int kDeadAfterMs = 3500;
    static constexpr int kLocateTimeoutMs = 3000;
    static constexpr int kFirstBackoffMs = 500;
    static constexpr int kMaxBackoffMs = 5000;

    DeviceConnection(long id, EngineContext& context);
    ~DeviceConnection();
    DeviceConnection(const DeviceConnection&) = delete;
    DeviceConnection& operator=(const DeviceConnection&) = delete;

    long id() const { return m_id; }
    // Starts (again) from the beginning, forgetting earlier failures.
    void start();
    // Closes the connection and answers every open request with `result`.
    void shutdown(int result);

    int fd() const { return m_fd; }
    // Tells the socket apart from the connection's earlier ones (a number may come again).
    uint32_t socketGeneration() const { return static_cast<uint32_t>(m_attempt); }
    short pollEvents() const;
    void onPollEvents(short revents);
    // Whether the last read found more than a read takes at once (a download).
    bool readInBulk() const { return m_readInBulk; }
    void onTimer();
    int64_t nextDeadline() const;

    bool locating() const { return m_state == State::Locating; }
    void onLocated(const kova::wire::DeviceIdentity& identity);

    // Requests; each is answered by exactly one event.
    void configGet(int channel, kova::wire::ConfigType type, int extra);
    void configSet(int channel, kova::wire::ConfigType type, std::vector<uint8_t> record);
    // Bit-rate choices: event 3/5 on `window` (value = stream).
    void bitRate(int channel, int stream, const std::array<uint8_t, 132>& part, int window);
    // The same after a frame-rate change, with the part as it was before.
    void bitRateFrameChanged(int channel, int stream, const std::array<uint8_t, 132>& part,
                             const std::array<uint8_t, 132>& previous, int window);
    void setTime(int64_t time);
    void reboot();
    // Sends a checked firmware file (FirmwareFile.h) to the device; reported by
    // events 3/1 on `window`, always ending with one of stage 0 or 1.
    void upgrade(int window, std::shared_ptr<const std::vector<uint8_t>> file);
    // One page of the device's log (DeviceLogMessages.h), answered by events 3/6 and 3/7.
    void queryDeviceLog(int type, int64_t begin, int64_t end, int mode);
    // Live media; answered through the MediaSink (streams, talk) or event
    // 2/2 (PTZ).
    void startStream(int channel, int stream, uint32_t streamId);
    void stopStream(uint32_t streamId);
    void ptz(int channel, int code, int speed, int param1, int param2, int window);
    void startTalk(int channel, uint32_t talkId, int window);
    void stopTalk(uint32_t talkId, int window);
    void sendTalkAudio(uint32_t talkId, const uint8_t* data, size_t size);
    // Playback of the device's recordings of a channel from `from` to `to`
    // (seconds since 1970) as stream `streamId`; answered through the
    // MediaSink like a stream (streamAnswered, then playbackEnded). Stopped
    // with stopStream.
    void startPlayback(int channel, int64_t from, int64_t to, uint32_t streamId, int speed);
    // Pause, resume or speed (kova::wire::PlaybackAction); the answer is not reported.
    void controlPlayback(uint32_t streamId, int action, int value);
    // Download of every recorded frame of a channel from `from` to `to` as stream
    // `streamId`; answered through the MediaSink (streamAnswered, then downloadEnded).
    // Stopped with stopStream.
    void startDownload(int channel, int64_t from, int64_t to, uint32_t streamId);
    bool online() const { return m_state == State::Online; }

    // Recordings kept by devices: after each login the index is brought up to the
    // device's whole history, newest first, kRecordHistoryStepDays at a time, so that
    // each answer is written in a short while; after a step without recordings all
    // that is older is asked at once. The recent days are asked again every
    // kRecordRefreshMs (and a step that failed with them).
    static constexpr int kRecordHistoryStepDays = 31;
    static constexpr int kRecordRefreshMs = 60000;
    // A search for a range takes at most this many records from the device, in all the
    // answers it asks for (four full answers); a device that answers more, or whose full
    // answer would not move the search forward, has its search ended there, the list cut
    // and reported as cut (event 6/1 once a login, GuardStats::recordSearchesCut), and the
    // walk through its history ended.
    static constexpr size_t kMaxRecordsPerSearch = 4 * kova::wire::kMaxRecordsPerAnswer;
    // Asks the device for its recordings of channel 0 in [from, to) (seconds since
    // 1970); the answer goes into the record index.
    void searchRecords(int64_t from, int64_t to);

private:
    enum class State {
        Idle,
        Locating,
        Connecting,
        AwaitHello,
        AwaitLogin,
        Online,
        Backoff,
        Refused
    };
    enum class Op {
        ConfigGet,
        ConfigSet,
        BitRate,          // answered by 3/5
        QualifiedBitRate, // after a get of type 37 or 64, answered by 3/3
        SetTime,
        Reboot,
        StreamStart,
        StreamStop,
        Ptz,
        TalkStart,
        TalkStop,
        RecordSearch,
        PlaybackStart, // answered like StreamStart
        PlaybackControl,
        DeviceLog,
        UpgradeBegin, // DeviceConnectionUpgrade.cpp
        UpgradeData,
        UpgradeApply, // the device's status messages, under the begin request's id
        DownloadStart // answered like StreamStart
    };
    struct Pending
    {
        Op op;
        int channel = 0;
        kova::wire::ConfigType config = kova::wire::ConfigType::DeviceAbility; // its record
        int type = 0; // PTZ code; device log type
        int64_t deadline = 0;
        uint32_t mediaId = 0; // stream or talk id
        int window = -1;
        int stream = 0;
        int64_t from = 0;           // record search range
        int64_t to = 0;             // upgrade: payload bytes sent with this piece
        bool history = false;       // record search: a step of the history walk
        size_t recordsAnswered = 0; // record search: records its earlier answers held
    };
    // The walk through the device's recordings since the login (DeviceConnectionRecords.cpp).
    struct HistoryWalk
    {
        int64_t indexedFrom = 0; // the device's records from here on are in the index
        bool lastFound = true;   // the last step had records that begin in it
        int64_t stepFrom = 0;    // the step asked: [stepFrom, indexedFrom)
        bool stepFound = false;
        bool asking = false;
        bool done = true;
    };
    struct UpgradeTransfer
    {
        int window = -1;
        std::shared_ptr<const std::vector<uint8_t>> file;
        size_t sent = 0;  // payload bytes the device took
        int percent = -1; // last percent reported
        uint32_t beginId = 0;
    };

    void beginConnect();
    void onConnected();
    void fail(int loginState, const char* reason, int requestResult);
    void closeSocket();
    void reportState(int loginState, const char* reason);
    void send(kova::wire::MessageType type, uint32_t requestId,
              const std::vector<uint8_t>& payload);
    void flush();
    void readAvailable();
    bool handleFrame(const kova::wire::FrameView& frame);
    void handleHello(const kova::wire::FrameView& frame);
    void handleLoginResponse(const kova::wire::FrameView& frame);
    void handleAnswer(const kova::wire::FrameView& frame);
    // DeviceConnectionRecords.cpp
    void handleRecordSearchAnswer(const Pending& p, const kova::wire::FrameView& frame);
    void searchRecords(int64_t from, int64_t to, bool history, size_t recordsAnswered = 0);
    // Ends a search whose device answers without end: reports it (once a login) and ends
    // the history walk.
    void cutRecordSearch(const Pending& p);
    void startHistory(int64_t now);
    // Asks the walk's next step, unless one is under way or the walk is done.
    void askHistory();
    // DeviceConnectionLog.cpp
    void handleDeviceLogAnswer(const kova::wire::FrameView& frame);
    void endDeviceLog(int state);
    // DeviceConnectionUpgrade.cpp
    void sendNextPiece();
    void reportSending(size_t sent);
    void onUpgradeAnswer(const Pending& p, int result);
    void handleUpgradeStatus(const kova::wire::FrameView& frame);
    void endUpgrade(int stage, int code);
    void answer(const Pending& p, int result, const uint8_t* record, size_t size);
    void failAllPending(int result);
    void requestBitRate(Op op, int channel, int stream, const uint8_t* part, int window,
                        kova::wire::ConfigType type);
    void sendBitRate(Op op, int channel, int stream, int window, kova::wire::ConfigType type,
                     kova::wire::MessageType message, const std::vector<uint8_t>& payload);
    void answerBitRate(const Pending& p, const kova::wire::BitRateResponse* r);
    uint32_t sendRequest(Op op, int channel, int type, kova::wire::MessageType msg,
                         const std::vector<uint8_t>& payload);
    uint32_t sendRequest(const Pending& p, kova::wire::MessageType msg,
                         const std::vector<uint8_t>& payload);

    const long m_id;
    EngineContext& m_ctx;
    State m_state = State::Idle;
    int m_fd = -1;
    kova::wire::FrameDecoder m_decoder;
    std::vector<uint8_t> m_out;
    size_t m_outStart = 0;
    std::vector<uint8_t> m_readBuffer;
    bool m_readInBulk = false;
    std::map<uint32_t, Pending> m_pending;
    uint32_t m_nextRequestId = 1;
    int64_t m_stateDeadline = 0; // connect/login/backoff/locate deadline
    int64_t m_lastReceive = 0;
    int64_t m_lastSend = 0;
    int m_failures = 0;
    int m_attempt = 0;
    int m_reportedState = TELVO_LOGIN_NONE;
    bool m_reportedOnce = false;
    int64_t m_lastRecordSearch = 0;
    HistoryWalk m_history;
    bool m_recordSearchCutReported = false;
    std::string m_user;
    crypto::Digest m_loginKey{};
    std::unique_ptr<UpgradeTransfer> m_upgrade;
};

} // namespace telvo
