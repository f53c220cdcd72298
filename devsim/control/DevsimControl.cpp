/*
 * Implements the client side of the control interface: a ControlClient method builds a JSON
 * command, sends it as one line on a new connection and returns the answer or one value taken from
 * it. Every call ends in the three-argument callLine, which turns a transport failure into an
 * object with ok false, so callers handle it like a refusal. Record bytes bypass the JSON parser:
 * lineWithData splices them into the text and takeData cuts them out again. ScriptedAnswer and
 * jsonInt64 hold the conversions between C++ values and JSON.
 */
#include "DevsimControl.h"

#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QTcpSocket>

#include <limits>

namespace devsim {

// Fields left out here must be ones whose absence fromJson reads back as the same state: no
// result, no records, no log entries, or a step of -1.
QJsonObject ScriptedAnswer::toJson() const
{
    QJsonObject o;
    o["op"] = op;
    o["type"] = type;
    o["count"] = count;
    if (hasResult)
        o["result"] = result;
    o["delayMs"] = delayMs;
    o["noAnswer"] = noAnswer;
    o["lengthDelta"] = lengthDelta;
    o["close"] = close;
    o["malformed"] = malformed;
    if (!records.isEmpty())
        o["records"] = records;
    if (fullAnswerStep >= 0)
        o["fullAnswerStep"] = fullAnswerStep;
    if (!logEntries.isEmpty())
        o["logEntries"] = logEntries;
    o["paddedAddress"] = paddedAddress;
    return o;
}

// Missing fields, or fields of the wrong JSON type, take the defaults given here. A count below 1
// becomes 1 and a negative delay becomes 0.
ScriptedAnswer ScriptedAnswer::fromJson(const QJsonObject& o)
{
    ScriptedAnswer a;
    a.op = o.value("op").toString(QStringLiteral("any"));
    a.type = o.value("type").toInt(-1);
    a.count = qMax(1, o.value("count").toInt(1));
    // The key's presence alone decides this, so a result of 0 still counts as given.
    a.hasResult = o.contains("result");
    a.result = o.value("result").toInt(1);
    a.delayMs = qMax(0, o.value("delayMs").toInt(0));
    a.noAnswer = o.value("noAnswer").toBool(false);
    a.lengthDelta = o.value("lengthDelta").toInt(0);
    a.close = o.value("close").toBool(false);
    a.malformed = o.value("malformed").toBool(false);
    a.records = o.value("records").toArray();
    a.fullAnswerStep = o.value("fullAnswerStep").toInt(-1);
    a.logEntries = o.value("logEntries").toArray();
    a.paddedAddress = o.value("paddedAddress").toBool(false);
    return a;
}

// The times travel as text because a JSON number read as a double is exact only up to 2^53.
QJsonObject ScriptedAnswer::recordJson(int channel, int type, qint64 begin, qint64 end, int sizeKb)
{
    return QJsonObject{{"channel", channel},
                       {"type", type},
                       {"begin", QString::number(begin)},
                       {"end", QString::number(end)},
                       {"sizeKb", sizeKb}};
}

QJsonObject ScriptedAnswer::logEntryJson(int type, int subtype, qint64 time, const QString& user,
                                         const QString& data)
{
    return QJsonObject{{"type", type},
                       {"subtype", subtype},
                       {"time", QString::number(time)},
                       {"user", user},
                       {"data", data}};
}

// Accepts both forms of a 64-bit integer: decimal text, which keeps every digit, and a JSON
// number, which is cut toward zero (2.9 gives 2) and clamped to the range. Text that does not
// parse and values of other types give 0. The range checks must come before the cast, which is
// undefined for a double outside qint64. The first one is negated so that NaN enters it too and
// gives 0.
qint64 jsonInt64(const QJsonValue& value)
{
    if (value.isString()) {
        bool ok = false;
        const qint64 v = value.toString().toLongLong(&ok);
        return ok ? v : 0;
    }
    if (!value.isDouble())
        return 0;
    const double d = value.toDouble();
    // 2^63 is the first double past the range; -2^63 is its lowest value.
    if (!(d < 9223372036854775808.0))
        return d > 0 ? std::numeric_limits<qint64>::max() : 0;
    if (d < -9223372036854775808.0)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(d);
}

namespace {

// Matches compact JSON only, with no space after the colon; lineWithData and takeData both depend
// on this exact spelling.
const QByteArray kDataField = QByteArrayLiteral("\"data\":\"");

} // namespace

// With {"ok":true} and the bytes "AB" the result is {"ok":true,"data":"QUI="}. The caller adds the
// newline, and rest must not hold a "data" field of its own.
QByteArray lineWithData(const QJsonObject& rest, const QByteArray& data)
{
    QByteArray line = QJsonDocument(rest).toJson(QJsonDocument::Compact);
    line.chop(1); // the closing brace
    // The 16 spare bytes cover the comma (1), the field's opening (8), its end (2) and up to 3
    // from base64 rounding, so appending does not reallocate.
    line.reserve(line.size() + data.size() * 4 / 3 + 16);
    if (!rest.isEmpty())
        line += ',';
    line += kDataField + data.toBase64() + "\"}";
    return line;
}

// Works on the raw text, before any JSON parsing. When it finds no usable field, the line comes
// back unchanged and *data stays null, which is how callers tell a missing field from an empty
// one.
QByteArray takeData(const QByteArray& line, QByteArray* data)
{
    *data = QByteArray();
    const int field = line.indexOf(kDataField);
    if (field < 0)
        return line;
    const int begin = field + kDataField.size();
    const int end = line.indexOf('"', begin);
    if (end < 0)
        return line;
    // Base64 needs no escapes; a backslash means the field is some other text.
    const QByteArray encoded = line.mid(begin, end - begin);
    if (encoded.contains('\\'))
        return line;
    *data = QByteArray::fromBase64(encoded);
    if (data->isNull())
        *data = QByteArray(""); // an empty record, not a missing one
    // The field and one comma beside it go.
    int from = field;
    // One comma must go with the field or the rest is not valid JSON. In
    // {"a":1,"data":"QUI=","b":2} the one after it goes, leaving {"a":1,"b":2}; in
    // {"a":1,"data":"QUI="} a brace follows, so the one before it goes.
    int to = end + 1;
    if (to < line.size() && line.at(to) == ',')
        ++to;
    else if (from > 0 && line.at(from - 1) == ',')
        --from;
    return line.left(from) + line.mid(to);
}

QJsonObject ControlClient::call(const QJsonObject& command, int timeoutMs) const
{
    return callLine(QJsonDocument(command).toJson(QJsonDocument::Compact), timeoutMs);
}

QJsonObject ControlClient::callLine(const QByteArray& command, int timeoutMs) const
{
    return callLine(command, nullptr, timeoutMs);
}

// Blocks the calling thread until a whole line has come or the wait fails. With data null the
// answer is parsed as it is; otherwise its "data" field is moved there first.
QJsonObject ControlClient::callLine(const QByteArray& command, QByteArray* data,
                                    int timeoutMs) const
{
    // One deadline covers connecting and reading, so a slow connect leaves less time for the
    // answer.
    QDeadlineTimer deadline(timeoutMs);
    QTcpSocket socket;
    socket.connectToHost(m_host, m_port);
    auto failure = [](const QString& error) {
        QJsonObject o;
        o["ok"] = false;
        o["error"] = error;
        return o;
    };
    if (!socket.waitForConnected(static_cast<int>(deadline.remainingTime())))
        return failure(QStringLiteral("control not reachable: ") + socket.errorString());
    socket.write(command + '\n');
    QByteArray line;
    // Compact JSON escapes newlines inside strings, so the first raw one ends the answer, however
    // many reads it takes.
    while (!line.endsWith('\n')) {
        // Bytes already buffered are taken without waiting. After the deadline a wait still lasts
        // 1 ms, so the loop fails only once nothing more arrives in that time or the connection
        // closes.
        if (!socket.bytesAvailable() &&
            !socket.waitForReadyRead(static_cast<int>(qMax<qint64>(1, deadline.remainingTime()))))
            return failure(QStringLiteral("no answer from the control interface"));
        line += socket.readAll();
    }
    line.chop(1);
    if (data)
        line = takeData(line, data);
    const QJsonDocument doc = QJsonDocument::fromJson(line);
    return doc.isObject() ? doc.object() : failure(QStringLiteral("malformed answer"));
}

QJsonObject ControlClient::status() const
{
    return call({{"cmd", "status"}});
}

// Null when the call fails; a record that exists but has no bytes comes back empty and not null.
QByteArray ControlClient::record(int device, int channel, kova::wire::ConfigType type) const
{
    QByteArray data;
    const QJsonObject a = callLine(QJsonDocument(QJsonObject{{"cmd", "record"},
                                                             {"device", device},
                                                             {"channel", channel},
                                                             {"type", kova::wire::code(type)}})
                                       .toJson(QJsonDocument::Compact),
                                   &data);
    return a.value("ok").toBool() ? data : QByteArray();
}

bool ControlClient::putRecord(int device, int channel, kova::wire::ConfigType type,
                              const QByteArray& record) const
{
    return callLine(lineWithData({{"cmd", "put-record"},
                                  {"device", device},
                                  {"channel", channel},
                                  {"type", kova::wire::code(type)}},
                                 record))
        .value("ok")
        .toBool();
}

QJsonArray ControlClient::requests(int device) const
{
    return call({{"cmd", "requests"}, {"device", device}}).value("requests").toArray();
}

// Counts in the list fetched by requests(), so a failed call also gives 0.
int ControlClient::requestCount(int device, const QString& op) const
{
    int n = 0;
    for (const QJsonValue& v : requests(device)) {
        if (v.toObject().value("op").toString() == op)
            ++n;
    }
    return n;
}

// -1 marks a failed call, since 0 could be a real clock value.
qint64 ControlClient::deviceClock(int device) const
{
    const QJsonObject answer = call({{"cmd", "clock"}, {"device", device}});
    return answer.value("ok").toBool() ? qint64(answer.value("seconds").toDouble()) : -1;
}

bool ControlClient::clearRequests(int device) const
{
    return call({{"cmd", "clear-requests"}, {"device", device}}).value("ok").toBool();
}

// The command's own keys join the answer's fields in one object, so no ScriptedAnswer field may be
// named cmd or device.
bool ControlClient::script(int device, const ScriptedAnswer& answer) const
{
    QJsonObject o = answer.toJson();
    o["cmd"] = "script";
    o["device"] = device;
    return call(o).value("ok").toBool();
}

bool ControlClient::raiseAlarm(int device, int kind, int channel, int state) const
{
    return call({{"cmd", "alarm"},
                 {"device", device},
                 {"kind", kind},
                 {"channel", channel},
                 {"state", state}})
        .value("ok")
        .toBool();
}

// With an empty user the key is left out, which leaves the choice of user to the emulator.
bool ControlClient::setPassword(int device, const QString& password, const QString& user) const
{
    QJsonObject o{{"cmd", "set-password"}, {"device", device}, {"password", password}};
    if (!user.isEmpty())
        o["user"] = user;
    return call(o).value("ok").toBool();
}

QJsonObject ControlClient::users(int device) const
{
    return call({{"cmd", "users"}, {"device", device}});
}

// Reads "login" and not "ok": the command can succeed while the password is wrong. A failed call
// gives false as well.
bool ControlClient::checkLogin(int device, const QString& user, const QString& password) const
{
    return call(
               {{"cmd", "check-login"}, {"device", device}, {"user", user}, {"password", password}})
        .value("login")
        .toBool();
}

bool ControlClient::dropConnections(int device) const
{
    return call({{"cmd", "drop"}, {"device", device}}).value("ok").toBool();
}

QJsonArray ControlClient::streams(int device) const
{
    return call({{"cmd", "streams"}, {"device", device}}).value("streams").toArray();
}

QJsonObject ControlClient::ptz(int device, int channel) const
{
    return call({{"cmd", "ptz"}, {"device", device}, {"channel", channel}});
}

// The image comes in its own "png" field and passes through the JSON parser; it is empty on
// failure.
QByteArray ControlClient::picturePng(int device, int channel, int stream) const
{
    const QJsonObject a =
        call({{"cmd", "picture"}, {"device", device}, {"channel", channel}, {"stream", stream}});
    return QByteArray::fromBase64(a.value("png").toString().toLatin1());
}

QJsonObject ControlClient::clip(int device, int channel, int stream) const
{
    return call({{"cmd", "clip"}, {"device", device}, {"channel", channel}, {"stream", stream}});
}

bool ControlClient::streamFault(int device, const QString& fault, int frames, int ms) const
{
    return call({{"cmd", "stream-fault"},
                 {"device", device},
                 {"fault", fault},
                 {"frames", frames},
                 {"ms", ms}})
        .value("ok")
        .toBool();
}

// Uses the same command as streamFault, with the fault fixed to "time" and the microseconds sent
// as text to keep all digits.
bool ControlClient::wrongMediaTime(int device, qint64 us, int frames) const
{
    return call({{"cmd", "stream-fault"},
                 {"device", device},
                 {"fault", "time"},
                 {"frames", frames},
                 {"us", QString::number(us)}})
        .value("ok")
        .toBool();
}

qint64 ControlClient::talkBytes(int device) const
{
    return static_cast<qint64>(
        call({{"cmd", "talk"}, {"device", device}}).value("bytes").toDouble());
}

QJsonArray ControlClient::recordings(int device, int channel, qint64 from, qint64 to) const
{
    QJsonObject command{
        {"cmd", "recordings"}, {"device", device}, {"channel", channel}, {"from", from}};
    // The largest qint64 stands for an open end and is left out; it has no exact double, so it
    // could not be relied on as a JSON number.
    if (to != std::numeric_limits<qint64>::max())
        command.insert("to", to);
    return call(command).value("recordings").toArray();
}

bool ControlClient::seedRecording(int device, int channel, qint64 begin, qint64 end, int type) const
{
    return call(QJsonObject{{"cmd", "seed-recording"},
                            {"device", device},
                            {"channel", channel},
                            {"begin", begin},
                            {"end", end},
                            {"type", type}})
        .value("ok")
        .toBool();
}

} // namespace devsim

namespace devsim {

// An empty mask or gateway is not sent, so the emulator sees it as not given and not as an empty
// address.
bool ControlClient::setAddress(int device, const QString& ip, const QString& mask,
                               const QString& gateway) const
{
    QJsonObject command{{"cmd", "set-address"}, {"device", device}, {"ip", ip}};
    if (!mask.isEmpty())
        command.insert("mask", mask);
    if (!gateway.isEmpty())
        command.insert("gateway", gateway);
    return call(command).value("ok").toBool();
}

} // namespace devsim
