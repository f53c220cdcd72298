// The record search of an emulated device (the recordings of a channel that overlap
// the asked range, from the device's recording store) and its log query.
#include "EmulatedDevice.h"
#include "RecordingStore.h"

#include "telvo/wire/DeviceLogMessages.h"
#include "telvo/wire/RecordLayouts.h"
#include "telvo/wire/RecordMessages.h"

#include <QDateTime>
#include <QHash>

#include <algorithm>
#include <limits>

namespace devsim {

using namespace kova::wire;

// The answer is built in layers, each able to replace the one before: the real search, scripted
// records, a scripted full answer, then a scripted result. The order matters, because a scripted
// failure must still empty whatever the earlier layers put in.
void EmulatedDevice::handleRecordSearch(DeviceSession* session, const FrameView& frame)
{
    const QString op = QStringLiteral("record-search");
    RecordSearchRequest req;
    if (!decodeRequest(session, frame, op, req))
        return;
    ScriptedAnswer scripted;
    const bool isScripted = takeScript(op, -1, scripted);
    RecordSearchResponse resp;
    // Channel -1 and a range of zero length pass here, while a playback start refuses both.
    if (req.channel < -1 || req.channel >= identity().channels || req.to < req.from) {
        resp.result = ResultInvalidParam;
    } else {
        resp.result = ResultOk;
        resp.records = listedRecordings(req.channel, req.from, req.to);
    }
    if (isScripted && !scripted.records.isEmpty()) {
        // A rogue device: exactly these records, whatever the range asked.
        resp.records.clear();
        for (const QJsonValue& v : scripted.records) {
            const QJsonObject o = v.toObject();
            WireRecord r;
            r.channel = o.value("channel").toInt(0);
            r.type = o.value("type").toInt(RecordRegular);
            r.begin = jsonInt64(o.value("begin"));
            r.end = jsonInt64(o.value("end"));
            // Sizes go out as scripted; sizeByStream is not run on these records.
            r.sizeKb = o.value("sizeKb").toInt(0);
            resp.records.push_back(r);
        }
    }
    if (isScripted && scripted.fullAnswerStep >= 0) {
        // A device whose search never ends: "more follow" at a second (or none) further on.
        WireRecord r;
        r.begin = req.from;
        r.end = req.from + 60;
        r.channel = req.channel;
        r.sizeKb = RecordingStore::kStreamSize;
        // Fills the answer to its limit with one and the same minute and moves only the last
        // record. With a start of 1000 and a step of 5, all are 1000 to 1060 except the last, 1005
        // to 1065. A step of 0 leaves the last one equal to the rest, so a client that continues
        // from it gets no further.
        resp.records.assign(kMaxRecordsPerAnswer, r);
        resp.records.back().begin += scripted.fullAnswerStep;
        resp.records.back().end += scripted.fullAnswerStep;
        sizeByStream(resp.records);
    }
    if (isScripted && scripted.hasResult) {
        resp.result = scripted.result;
        // A failure carries no records, and the request log below then counts none either.
        if (resp.result != ResultOk)
            resp.records.clear();
    }
    logRequest(
        op, req.channel, -1, static_cast<int>(resp.records.size()), resp.result,
        QJsonObject{{"from", static_cast<qint64>(req.from)}, {"to", static_cast<qint64>(req.to)}});
    answer(session, MessageType::RecordSearchResponse, frame.requestId, encode(resp),
           isScripted ? &scripted : nullptr);
}

// Shared by the client's record search and the control command "recordings", so both show the same
// sizes. The sizes are filled into this copy, and the records in the store keep their marker.
std::vector<WireRecord> EmulatedDevice::listedRecordings(int channel, qint64 from, qint64 to)
{
    std::vector<WireRecord> found =
        m_recordings.search(channel, from, to, QDateTime::currentSecsSinceEpoch());
    sizeByStream(found);
    return found;
}

// Replaces the marker kStreamSize with a size worked out from the channel's current clip; a record
// with a size of its own is left as it is.
void EmulatedDevice::sizeByStream(std::vector<WireRecord>& records)
{
    // Bytes per second of each channel's main stream as a download sends it now.
    QHash<int, qint64> rates;
    for (WireRecord& r : records) {
        if (r.sizeKb != RecordingStore::kStreamSize)
            continue;
        // The rate is looked up once per channel and call, so a long list of recordings does not
        // ask for the clip again for each record.
        auto rate = rates.find(r.channel);
        if (rate == rates.end()) {
            const Camera* cam = camera(r.channel);
            const ClipPtr clip = m_clips->clipNow(r.channel, 0, cam ? cam->viewKey() : ViewKey());
            // Without a clip the rate is 0 and the record gets a size of 0 KB.
            rate = rates.insert(r.channel, clip ? clip->bytesPerSecond() : 0);
        }
        // Adding 512 rounds to the nearest KB: 60 seconds at 65000 bytes per second are 3900000
        // bytes, or 3808.6 KB, which gives 3809. The product is taken in 64 bits and capped only
        // afterwards, so a long recording ends at the largest 32-bit value instead of wrapping.
        const qint64 kb = ((r.end - r.begin) * rate.value() + 512) / 1024;
        r.sizeKb = int32_t(std::min<qint64>(kb, std::numeric_limits<int32_t>::max()));
    }
}

void EmulatedDevice::handleDeviceLog(DeviceSession* session, const FrameView& frame)
{
    const QString op = QStringLiteral("device-log");
    DeviceLogRequest req;
    if (!decodeRequest(session, frame, op, req))
        return;
    ScriptedAnswer scripted;
    const bool isScripted = takeScript(op, -1, scripted);
    DeviceLogResponse resp = m_log.query(session, req);
    if (isScripted && !scripted.logEntries.isEmpty()) {
        // A rogue device: exactly these entries, whatever the range asked.
        resp.entries.clear();
        // The scripted entries stand as a single page, so the client is not led to ask for
        // neighbours from the real log.
        resp.hasPrevious = false;
        resp.hasNext = false;
        for (const QJsonValue& v : scripted.logEntries) {
            const QJsonObject o = v.toObject();
            DeviceLogEntry e;
            e.type = o.value("type").toInt(1);
            e.subtype = o.value("subtype").toInt(0);
            e.time = jsonInt64(o.value("time"));
            e.user = o.value("user").toString().toStdString();
            e.data = o.value("data").toString().toStdString();
            resp.entries.push_back(e);
        }
    }
    if (isScripted && scripted.hasResult) {
        resp.result = scripted.result;
        // The whole response is replaced, so no entries or page flags of the query remain beside a
        // failure code.
        if (resp.result != ResultOk)
            resp = DeviceLogResponse{scripted.result, 0, 0, {}};
    }
    logRequest(op, 0, req.type, static_cast<int>(resp.entries.size()), resp.result,
               QJsonObject{{"begin", static_cast<qint64>(req.begin)},
                           {"end", static_cast<qint64>(req.end)},
                           {"mode", req.mode}});
    answer(session, MessageType::DeviceLogResponse, frame.requestId, encode(resp),
           isScripted ? &scripted : nullptr);
}

// Stamps the entry with the host's current time in seconds. The upgrade uses it for its "Upgrade"
// entry; entries with a chosen time come in through the control command "log-add".
void EmulatedDevice::writeLog(int type, int subtype, const QString& user, const QString& data)
{
    DeviceLogEntry e;
    e.type = type;
    e.subtype = subtype;
    e.time = QDateTime::currentSecsSinceEpoch();
    e.user = user.toStdString();
    e.data = data.toStdString();
    m_log.add(e);
}

QByteArray EmulatedDevice::systemInfoRecord() const
{
    using namespace kova::layout;
    QByteArray r(SystemInfo::size, '\0');
    // The view writes straight into the memory of r, so r must not be resized or reassigned while
    // fields are being set. Fields not set here stay zero from the fill above.
    RecordView v(r.data(), size_t(r.size()));
    v.setText(SystemInfo::version, m_firmwareVersion.toStdString());
    v.setInteger(SystemInfo::channelCountA, m_identity.localChannels);
    v.setInteger(SystemInfo::channelCountB, m_identity.ipChannels);
    v.setInteger(SystemInfo::alarmInCount, m_identity.alarmInputs);
    v.setInteger(SystemInfo::alarmOutCount, m_identity.alarmOutputs);
    // Whole seconds since the device came up; restart() sets this clock back to zero.
    v.setInteger(SystemInfo::runTime, m_upSince.elapsed() / 1000);
    // The build stamp is fixed and does not change with an upgrade; only the version text does.
    v.setInteger(SystemInfo::buildYear, 2026);
    v.setInteger(SystemInfo::buildMonth, 3);
    v.setInteger(SystemInfo::buildDay, 14);
    v.setInteger(SystemInfo::buildHour, 9);
    v.setInteger(SystemInfo::buildMinute, 26);
    v.setInteger(SystemInfo::buildSecond, 53);
    v.setInteger(SystemInfo::natState, 3);
    v.setText(SystemInfo::cloudId, m_identity.serial.toStdString());
    v.setText(SystemInfo::cloudIdCheck, m_identity.serial.toStdString());
    return r;
}

} // namespace devsim
