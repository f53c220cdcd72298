// The control interface of kova-devsim, and a client for it.
//
// The emulator listens on a TCP port of its own (printed at start-up as
// "control on <address>:<port>"). Each request is one line of JSON with a
// "cmd" member; each answer is one line of JSON with "ok" (true/false) and,
// on failure, "error". Commands:
//   status                              devices, addresses, sessions
//   record      device channel type     a stored record: "size", "data" (base64)
//   put-record  device channel type data  stores the record (base64) as given, read-only
//                                       types too; refused for a wrong size or channel; of
//                                       type 1 it is answered in place of the device's own
//                                       (an empty one ends that)
//   requests    device                  requests received: "requests" [{op, channel, type, length,
//   result}] clear-requests device script      device op [type] [count] [result] [delayMs]
//   [noAnswer] [lengthDelta] [close] [malformed] [records] [fullAnswerStep] [logEntries]
//               scripts the answers to the next `count` (default 1) requests of `op`
//               ("login", "config-get", "config-set", "bit-rate" (type = stream), "set-time",
//               "reboot", "device-log", "record-search", "playback-start" or "any");
//               `records` makes a record search answer exactly these records [{channel,
//               type, begin, end, sizeKb}] in place of the store's, in the order given and
//               unchecked (a rogue device); begin and end may be decimal strings, which
//               carry any 64-bit value. [fullAnswerStep]: a record search answers the most
//               records an answer holds, each a minute long from the asked start, the last
//               one beginning this many seconds after it. [logEntries]: a device-log query
//               answers exactly these entries [{type, subtype, time, user, data}] as one
//               page, whatever the range asked (time as a decimal string: any 64-bit value)
//   alarm       device kind channel state   raises an alarm on the device's sessions
//   set-password device password [user]  changes the password of a device account (a missing
//               account is added to group "admin")
//   users       device                  the account engine: "rights", "groups" [{name, memo,
//               rights}], "users" [{name, memo, group, rights, reserved, sharable}]; never a
//               password. put-record of type 50 or 58 answers that table in place of the
//               engine's until the next successful account operation (an empty one
//               ends it)
//   check-login device user password    "login": whether the device takes that password
//   log-add     device type subtype [time] [user] [data]  adds an entry to the device log
//                                       (type 1-7, time in seconds, default now): "count";
//                                       userBase64, dataBase64: the texts as any bytes
//   log-count   device                  entries in the device log: "count"
//   log-page-size device size           entries a log page holds (default 10)
//   disks       device [sizes]          the disk model: "disks" [{partitions [{kind, totalMb,
//                                       freeMb, status, recordStart, recordEnd}],
//                                       pendingRecordMb, pendingPictureMb}]; sizes (MB
//                                       list, at most 8) replaces it with new disks
//   reboots     device                  reboot requests answered with success: "count"
//   clock       device                  the device's clock: "seconds" since 1970
//   set-password device password [user]  changes the device's login
//   drop        device                  closes the device's connections
//   streams     device                  live streams, playbacks and downloads: "streams" [{id,
//                                       channel, stream, framesSent, framesDropped, view; a
//                                       playback also playback true, position, to, speed,
//                                       paused; a download download true, position, to}]
//   ptz         device channel          the camera: pan, tilt, zoom, focus, iris, presets,
//                                       tour, tourRunning, moves, view
//   picture     device channel stream   what the camera shows now: "png" (base64)
//   clip        device channel stream   the encoded clip sent in a loop: "ready", "width",
//                                       "height", "fps", "frames" [base64 access units]
//   stream-fault device fault [frames] [ms]  the next `frames` video frames of the device's
//               streams: "truncate", "bitflip", "garbage" (damaged H.264), "huge" (1.9 MB
//               of noise), "oversized" (a header over the bound), "malformed" (a broken
//               header), "drop" (closes the connection), "foreign" (the frame again on
//               every stream id 1-64 the connection did not open), "time" (the media
//               time `us`, a number or a decimal string, in place of the right one);
//               "stall": no media for `ms`. Faults of the present logged-in connections until they
//               end: "silent" (nothing more is sent), "drip" (one byte per second), "half-frame"
//               (half of the next frame, then nothing), "no-pong" (pings go unanswered). Unknown
//               faults are refused.
// An empty line is answered with an error. A connection that has not logged
// in after 10 s is closed; one that does not read loses video beyond 2 MiB
// waiting and is closed beyond 16 MiB.
//   talk        device                  audio bytes received from talking clients: "bytes"
//   set-address device ip [mask] [gateway]  moves the device to another loopback address from
//               outside (kept in the state folder); "listening" false when it cannot listen
//               there (it still answers searches and address requests)
// The address requests of the search channel are scripted with the ops "modify-ip" and
// "auto-address" (result, delayMs, noAnswer) and logged as "modify-ip" (user, from, ip, mask,
// gateway, tcpPort; never a password) and "auto-address" (user, proposal).
//   recordings  device [channel] [from] [to]  recordings overlapping the range (seconds since
//               1970): "recordings" [{channel, type, begin, end, sizeKb}], sorted by begin
//   seed-recording device channel begin end [type] [sizeKb]  adds a recording (times between
//               1970 and 2106, the end not before the begin; without sizeKb it is listed
//               as large as what its channel's main stream sends over its length)
// The requests log also holds "stream-start" (type = stream), "stream-stop" (framesSent),
// "ptz" (type = code; code, speed, param1, param2), "talk-start", "talk-stop" and
// "bit-rate" (type = stream; values, selected).
// `device` is the device's index, 0-based in start-up order.
#pragma once

#include "telvo/wire/ConfigTypes.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <limits>

namespace devsim {

// A scripted answer to one request of the emulated device.
struct ScriptedAnswer
{
    QString op = QStringLiteral("any");
    int type = -1; // configuration type to match, -1 any
    int count = 1; // how many matching requests it answers
    bool hasResult = false;
    int result = 1;  // result code to answer with
    int delayMs = 0; // answer this much later
    bool noAnswer = false;
    int lengthDelta = 0;    // configuration get: record this many bytes longer (negative: shorter)
    bool close = false;     // close the connection instead of answering
    bool malformed = false; // send a frame with a broken header instead of the answer
    QJsonArray records;     // record search: answer these records (see recordJson)
    // Record search: a full answer (the most records an answer holds) of records that begin
    // at the asked start, its last one this many seconds later (a device whose search never
    // ends); -1: none.
    int fullAnswerStep = -1;
    QJsonArray logEntries;      // device log: answer these entries (see logEntryJson), one page
    bool paddedAddress = false; // automatic address: propose it with three digits a group

    QJsonObject toJson() const;
    static ScriptedAnswer fromJson(const QJsonObject& o);
    // One record of `records`, its times as decimal strings (exact for any 64-bit value).
    static QJsonObject recordJson(int channel, int type, qint64 begin, qint64 end, int sizeKb);
    // One entry of `logEntries`, its time as a decimal string.
    static QJsonObject logEntryJson(int type, int subtype, qint64 time, const QString& user,
                                    const QString& data);
};

// A command or answer line whose "data" field holds megabytes of base64 (a record) is
// put together and taken apart around that field, without turning it into JSON text:
// the rest of the line is ordinary JSON.
//   withData({"cmd":"put-record",...}, bytes) -> {"cmd":"put-record",...,"data":"<base64>"}
QByteArray lineWithData(const QJsonObject& rest, const QByteArray& data);
// The line without its "data" field, and the field's bytes decoded (null when the line
// has no such field, or when it is not a plain base64 string).
QByteArray takeData(const QByteArray& line, QByteArray* data);
// A 64-bit integer of a control command: a decimal string exactly, a number as far as a
// double carries it (clamped to the 64-bit range); 0 for anything else.
qint64 jsonInt64(const QJsonValue& value);

// Synchronous client of the control interface (blocking, with timeouts).
class ControlClient
{
public:
    ControlClient(const QString& host, quint16 port) : m_host(host), m_port(port) {}

    // Sends one command and waits for its answer; an object with ok=false and
    // an error text when the emulator cannot be reached.
    QJsonObject call(const QJsonObject& command, int timeoutMs = 10000) const;
    // Sends one line as it is (no newline in it) and waits for its answer.
    QJsonObject callLine(const QByteArray& line, int timeoutMs = 10000) const;
    // The same, with the answer's "data" field decoded into *data.
    QJsonObject callLine(const QByteArray& line, QByteArray* data, int timeoutMs = 10000) const;

    QJsonObject status() const;
    QByteArray record(int device, int channel, kova::wire::ConfigType type) const;
    bool putRecord(int device, int channel, kova::wire::ConfigType type,
                   const QByteArray& record) const;
    QJsonArray requests(int device) const;
    int requestCount(int device, const QString& op) const;
    // The device's clock in seconds since 1970; -1 when the emulator does not answer.
    qint64 deviceClock(int device) const;
    bool clearRequests(int device) const;
    bool script(int device, const ScriptedAnswer& answer) const;
    bool raiseAlarm(int device, int kind, int channel, int state) const;
    bool setPassword(int device, const QString& password, const QString& user = QString()) const;
    bool dropConnections(int device) const;
    QJsonObject users(int device) const;
    bool checkLogin(int device, const QString& user, const QString& password) const;
    QJsonArray streams(int device) const;
    QJsonObject ptz(int device, int channel) const;
    // Recordings of a channel (-1 all) overlapping [from, to).
    QJsonArray recordings(int device, int channel = -1, qint64 from = 0,
                          qint64 to = std::numeric_limits<qint64>::max()) const;
    bool seedRecording(int device, int channel, qint64 begin, qint64 end, int type = 3) const;
    QByteArray picturePng(int device, int channel, int stream) const;
    QJsonObject clip(int device, int channel, int stream) const;
    bool streamFault(int device, const QString& fault, int frames = 1, int ms = 0) const;
    // The next `frames` video frames of the device's streams carry the media time `us`.
    bool wrongMediaTime(int device, qint64 us, int frames) const;
    qint64 talkBytes(int device) const;
    bool setAddress(int device, const QString& ip, const QString& mask = QString(),
                    const QString& gateway = QString()) const;

private:
    QString m_host;
    quint16 m_port;
};

} // namespace devsim
