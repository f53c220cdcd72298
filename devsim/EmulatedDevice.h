// One emulated recorder: its identity and login, its listening socket, its
// sessions, its configuration records, the requests it received and the
// answers a test scripted for it.
#pragma once

#include "ConfigStore.h"
#include "DeviceLog.h"
#include "DiskModel.h"
#include "RecordingStore.h"
#include "UserAccounts.h"
#include "control/DevsimControl.h"
#include "media/Camera.h"
#include "media/ClipLibrary.h"
#include "telvo/wire/FirmwareImage.h"
#include "telvo/wire/PlaybackMessages.h"
#include "telvo/wire/WireMessages.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QJsonArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QVector>

namespace devsim {

class EmulatedDevice;

// How a session stops showing signs of life (control command stream-fault).
enum class LivenessFault {
    None,
    Silent,    // sends nothing more at all
    Drip,      // sends what it would send, one byte per second
    HalfFrame, // sends half of its next frame, then nothing
    NoPong     // answers everything but keep-alive pings
};

// One client connection of a device.
class DeviceSession : public QObject
{
    Q_OBJECT
public:
    // A client that has not logged in by then is dropped.
    static constexpr int kLoginTimeoutMs = 10000;
    // Bytes waiting for a client that does not read: beyond the first bound
    // video waits for the next key frame, beyond the second the client is
    // dropped.
    static constexpr qint64 kMaxQueuedVideoBytes = 2 * 1024 * 1024;
    static constexpr qint64 kMaxQueuedBytes = 16 * 1024 * 1024;

    DeviceSession(QTcpSocket* socket, EmulatedDevice* device);
    bool loggedIn() const { return m_loggedIn; }
    // The connection has ended: the object itself goes once control is back
    // in the event loop, but the session no longer counts. The socket is
    // unconnected from the moment it is reset or its peer's close is read.
    bool ended() const { return m_socket->state() == QAbstractSocket::UnconnectedState; }
    void setLivenessFault(LivenessFault fault);
    // A rogue device: DownloadEnd on every download id this connection did not open.
    void sendForeignDownloadEnds();
    void sendFrame(kova::wire::MessageType type, quint32 requestId,
                   const std::vector<uint8_t>& payload);
    void sendRaw(const QByteArray& bytes);
    void close();

    // Live streams of this connection.
    bool hasStream(quint32 id) const;
    void addStream(quint32 id, int channel, int stream);
    // Frames sent, -1 when there was no such stream.
    qint64 removeStream(quint32 id, int* channel, int* stream);
    // Sends what is due by now (25 frames per second per stream).
    void sendDueFrames(qint64 nowMs);
    QJsonArray streamsJson() const;

    // Playback of recordings: a stream of the channel's recorded video from
    // `from` to `to` (seconds since 1970) that skips the gaps between
    // recordings and ends with PlaybackEnd.
    void addPlayback(quint32 id, int channel, qint64 from, qint64 to, int speed);
    // false when the connection has no such playback.
    bool controlPlayback(quint32 id, int action, int value);
    // Download of recordings: every frame from `from` to `to` as fast as the
    // client reads, over the gaps, ending with DownloadEnd.
    void addDownload(quint32 id, int channel, qint64 from, qint64 to);

    void addTalk(quint32 id) { m_talkIds.insert(id); }
    bool removeTalk(quint32 id) { return m_talkIds.remove(id); }
    bool isTalk(quint32 id) const { return m_talkIds.contains(id); }

private:
    // Resets the connection and ends the session.
    void drop();
    struct OutStream
    {
        quint32 id = 0;
        int channel = 0;
        int stream = 0;
        ClipPtr clip;
        ViewKey view;
        int index = 0;        // next frame of the clip
        qint64 startMs = 0;   // when frame 0 was due
        qint64 sent = 0;      // video frames sent
        bool waitKey = false; // frames were dropped: go on at a key frame
        qint64 dropped = 0;   // video frames dropped for a client that did not read
        // Playback only.
        bool playback = false;
        qint64 positionMs = 0;  // recorded time of the next frame (ms since 1970)
        qint64 recordedEnd = 0; // end of the recording the position lies in (s)
        qint64 to = 0;          // end of the asked range (s)
        int speed = 0x400;      // 0x400 is the recorded pace
        bool paused = false;
        bool ended = false;
        bool download = false; // a download: recorded time, unpaced, no audio
        bool recorded() const { return playback || download; }
    };
    void sendStreamFrame(OutStream& s, qint64 nowMs);
    // Moves a playback to recorded time (skipping a gap); false at the end.
    bool seekRecorded(OutStream& s);
    void endPlayback(OutStream& s);
    void sendDownloadFrames(OutStream& s, qint64 nowMs);
    void endDownload(OutStream& s);
    void sendForeignFrames(const OutStream& own, const QByteArray& au);
    void write(const QByteArray& bytes);
    void dripOneByte();

    void onReadyRead();
    void handleFrame(const kova::wire::FrameView& frame);
    void handleLogin(const kova::wire::FrameView& frame);

    QTcpSocket* m_socket;
    EmulatedDevice* m_device;
    kova::wire::FrameDecoder m_decoder;
    std::array<uint8_t, kova::wire::kNonceSize> m_nonce{};
    bool m_loggedIn = false;
    QList<OutStream> m_streams;
    QSet<quint32> m_talkIds;
    LivenessFault m_liveness = LivenessFault::None;
    QByteArray m_drip; // what a dripping session has still to send
};

// A fault the next frames of every stream of a device carry (control
// command stream-fault).
struct StreamFault
{
    // truncate, bitflip, garbage, huge, oversized, malformed, drop, stall, foreign, time
    QString kind;
    int frames = 0;
    qint64 stallUntilMs = 0;
    qint64 timeUs = 0; // "time": the media time the frames carry
};

class EmulatedDevice : public QObject
{
    Q_OBJECT
public:
    EmulatedDevice(int index, const DeviceIdentityData& identity, const QString& user,
                   const QString& password, const QString& stateFolder, const QString& clipFolder,
                   QObject* parent = nullptr);

    bool listen();
    QString errorString() const { return m_server.errorString(); }
    int index() const { return m_index; }
    const DeviceIdentityData& identity() const { return m_identity; }
    kova::wire::DeviceIdentity wireIdentity() const;
    ConfigStore& store() { return m_store; }
    RecordingStore& recordings() { return m_recordings; }
    // The recordings as the device lists them (RecordingStore::search): a
    // recording given no size is as large as what its channel's main stream, in
    // the camera's present view, sends over its length.
    std::vector<kova::wire::WireRecord> listedRecordings(int channel, qint64 from, qint64 to);
    // Gives each record of RecordingStore::kStreamSize what its channel's main
    // stream sends over the record's length.
    void sizeByStream(std::vector<kova::wire::WireRecord>& records);
    UserAccounts& accounts() { return m_accounts; }
    // A record as the device answers it (the user tables: the account table,
    // or the table a test put in its place).
    QByteArray record(int channel, kova::wire::ConfigType type) const;
    // Puts a record; a user table replaces the answered account table until the
    // next account operation.
    bool putRecord(int channel, kova::wire::ConfigType type, const QByteArray& record);
    DeviceLog& log() { return m_log; }
    DiskModel& disks() { return m_disks; }
    int rebootCount() const { return m_reboots; }
    // The device's clock, seconds since 1970: the PC's time as set by the last
    // time request or saved system record.
    qint64 clockSeconds() const;
    // The same clock in microseconds: the send time of the frames it sends.
    qint64 clockUs() const;
    int sessionCount() const;
    int loggedInCount() const;

    void setLogin(const QString& user, const QString& password);
    void script(const ScriptedAnswer& answer) { m_script.append(answer); }
    // The requests received, oldest first; a set keeps the record it carried as a
    // body of its own (turned into text only when the log is shown).
    struct LoggedRequest
    {
        QJsonObject entry;
        QByteArray body;
    };
    QVector<LoggedRequest> requests() const { return m_requests; }
    // As the control interface shows them: one object per request, the body in base64.
    static QJsonArray requestsJson(const QVector<LoggedRequest>& requests);
    void clearRequests() { m_requests.clear(); }
    void raiseAlarm(int kind, int channel, int state);
    void dropSessions();
    // Whether digest is HMAC-SHA256 of the bytes with the device's login key.
    bool checkDigest(const QString& user, const std::vector<uint8_t>& signedBytes,
                     const QByteArray& digest) const;
    // Moves the listener to a new address (empty mask/gateway, port 0: kept);
    // false when it cannot listen there. The TCP/IP record follows.
    bool moveTo(const QString& ip, const QString& mask, const QString& gateway, int port);
    void setLivenessFault(LivenessFault fault);
    // Every logged-in connection ends the downloads it did not open (a rogue device).
    void sendForeignDownloadEnds();

    // Media: advances the cameras and sends the streams' due frames.
    void tick(qint64 nowMs, int dtMs);
    Camera* camera(int channel);
    ClipLibrary& clips() { return *m_clips; }
    const QByteArray& audioTone() const { return m_tone; }
    void setStreamFault(const StreamFault& fault) { m_fault = fault; }
    StreamFault& streamFault() { return m_fault; }
    QJsonArray streamsJson() const;
    qint64 talkBytes() const { return m_talkBytes; }
    void addTalkBytes(qint64 n) { m_talkBytes += n; }

    void logRequest(const QString& op, int channel, int type, int length, int result,
                    const QJsonObject& details, const QByteArray& body = QByteArray());

    // Used by the sessions.
    int checkLogin(const QString& user, const QByteArray& nonce, const QByteArray& digest) const;
    // The scripted answer for the next request of op, if any (consumed).
    bool takeScript(const QString& op, int type, ScriptedAnswer& out);
    void logRequest(const QString& op, int channel, int type, int length, int result);
    // Reads a request's payload; a broken one is logged and its peer dropped,
    // as a real device would.
    template <class Request>
    bool decodeRequest(DeviceSession* session, const kova::wire::FrameView& frame,
                       const QString& op, Request& request)
    {
        if (decode(frame.payload, frame.size, request))
            return true;
        logRequest(op, 0, -1, static_cast<int>(frame.size), kova::wire::ResultInvalidParam);
        session->close();
        return false;
    }
    void handleRequest(DeviceSession* session, const kova::wire::FrameView& frame);
    // Record search (EmulatedDeviceRecords.cpp).
    void handleRecordSearch(DeviceSession* session, const kova::wire::FrameView& frame);
    // Playback start and control (EmulatedDevicePlayback.cpp).
    // The answer to a playback or download of a range: -1 for an unknown channel,
    // an empty range or a used stream id, 0 when nothing is recorded in it, else 1.
    int recordedRangeResult(DeviceSession* session, int channel, qint64 from, qint64 to,
                            quint32 streamId);
    void handlePlaybackStart(DeviceSession* session, const kova::wire::FrameView& frame);
    void handlePlaybackControl(DeviceSession* session, const kova::wire::FrameView& frame);
    // Record download (EmulatedDeviceDownload.cpp).
    void handleDownloadStart(DeviceSession* session, const kova::wire::FrameView& frame);
    // Device log query (EmulatedDeviceRecords.cpp).
    void handleDeviceLog(DeviceSession* session, const kova::wire::FrameView& frame);
    // Writes an entry of what the device did into its log, stamped with its clock.
    void writeLog(int type, int subtype, const QString& user, const QString& data);
    // Type 1 from the device's state: version, counts, run time, build time, cloud ID.
    QByteArray systemInfoRecord() const;
    // Firmware upgrade (EmulatedDeviceUpgrade.cpp).
    void handleUpgradeBegin(DeviceSession* session, const kova::wire::FrameView& frame);
    void handleUpgradeData(DeviceSession* session, const kova::wire::FrameView& frame);
    QString firmwareVersion() const;

signals:
    // The address, mask, gateway or TCP port changed (the emulator keeps them).
    void addressChanged();

private:
    // A firmware arriving from one connection.
    struct FirmwareIntake
    {
        QPointer<DeviceSession> session;
        quint32 beginId = 0;
        kova::wire::FirmwareHeader header;
        QByteArray payload;
        bool applying = false;
        bool delayed = false; // a scripted delay of the applying has passed
    };
    // A TCP/IP record was set: the device takes its address as a real one does,
    // after answering (a new address or port drops every connection).
    void takeNetworkAddress(const QByteArray& tcpipRecord);
    void applyStep(int step);
    void restart();
    void loadFirmwareVersion();
    void saveFirmwareVersion();

    // One handler per request (handleRequest's table); a broken payload is logged
    // under the request's name and its peer dropped (readRequest).
    template <class Request>
    bool readRequest(DeviceSession* session, const kova::wire::FrameView& frame, Request& request);
    void handleConfigGet(DeviceSession* session, const kova::wire::FrameView& frame);
    void handleConfigSet(DeviceSession* session, const kova::wire::FrameView& frame);
    // What the device answers a set that no script answers.
    int configSetResult(const kova::wire::ConfigSetRequest& request, QString* storageCommand,
                        int* storageSubtype);
    void handleBitRate(DeviceSession* session, const kova::wire::FrameView& frame);
    void handleSetTime(DeviceSession* session, const kova::wire::FrameView& frame);
    void handleReboot(DeviceSession* session, const kova::wire::FrameView& frame);
    void handleStreamStart(DeviceSession* session, const kova::wire::FrameView& frame);
    void handleStreamStop(DeviceSession* session, const kova::wire::FrameView& frame);
    void handlePtz(DeviceSession* session, const kova::wire::FrameView& frame);
    void handleTalkStart(DeviceSession* session, const kova::wire::FrameView& frame);
    void handleTalkStop(DeviceSession* session, const kova::wire::FrameView& frame);
    void handleTalkAudio(DeviceSession* session, const kova::wire::FrameView& frame);

    // Sends the answer now, or as the script says (later, broken or not at all).
    void answer(DeviceSession* session, kova::wire::MessageType type, quint32 requestId,
                std::vector<uint8_t> payload, const ScriptedAnswer* scripted);

    const int m_index;
    DeviceIdentityData m_identity;
    ConfigStore m_store;
    RecordingStore m_recordings;
    UserAccounts m_accounts;
    QByteArray m_putUserTable;  // a hand-made table answered for types 50 and 58
    QByteArray m_putSystemInfo; // a hand-made record answered for type 1
    DeviceLog m_log;
    QString m_logUser; // the account the device log names for what clients did
    DiskModel m_disks;
    int m_reboots = 0;
    QElapsedTimer m_upSince; // restarted by a reboot: the run time of type 1
    QTcpServer m_server;
    QList<QPointer<DeviceSession>> m_sessions;
    QList<ScriptedAnswer> m_script;
    QVector<LoggedRequest> m_requests;
    QElapsedTimer m_clock;
    qint64 m_timeOffset = 0;
    QVector<Camera> m_cameras;
    ClipLibrary* m_clips;
    QByteArray m_tone; // one second of G.711 audio, sent in a loop
    StreamFault m_fault;
    qint64 m_talkBytes = 0;
    FirmwareIntake m_intake;
    QString m_firmwareVersion = QStringLiteral("V4.02.R11.KOVA-SIM");
    QString m_firmwarePath; // where the version is kept; empty without a state folder
    bool m_restarting = false;
};

} // namespace devsim
