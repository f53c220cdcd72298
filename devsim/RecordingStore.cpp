/*
 * Holds finished recordings in one list sorted by begin and channel, and beside it one open
 * segment per channel that grows with the clock. No timer drives this: search() and markAlarm()
 * first call advance(), which moves segments that have run their full length into the finished
 * list. search() then adds what is still open. The caller passes in the time as seconds since
 * 1970. The finished list is written whole to recordings.json when recordings are added or closed,
 * while open segments stay in memory. startRecording() has to run before alarms and searches find
 * any open segment.
 */
#include "RecordingStore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QSaveFile>

#include <algorithm>

namespace devsim {

using kova::wire::WireRecord;

namespace {

// The channel breaks ties, because startRecording() gives all channels the same begin and their
// order in an answer would otherwise not be fixed.
bool byBegin(const WireRecord& a, const WireRecord& b)
{
    return a.begin != b.begin ? a.begin < b.begin : a.channel < b.channel;
}

QJsonObject toJsonObject(const WireRecord& r)
{
    QJsonObject o{{"channel", r.channel},
                  {"type", r.type},
                  {"begin", static_cast<qint64>(r.begin)},
                  {"end", static_cast<qint64>(r.end)}};
    // The default size is left out of the JSON; load() puts kStreamSize back when the key is
    // missing.
    if (r.sizeKb != RecordingStore::kStreamSize)
        o.insert(QStringLiteral("sizeKb"), r.sizeKb);
    return o;
}

} // namespace

RecordingStore::RecordingStore(int deviceIndex, int channels, const QString& stateFolder)
    : m_deviceIndex(deviceIndex), m_channels(channels),
      m_file(stateFolder.isEmpty() ? QString() : stateFolder + QStringLiteral("/recordings.json"))
{
}

void RecordingStore::load(int days, qint64 now)
{
    m_records.clear();
    // A file that opens settles the matter, even if it yields no recording; history is made up
    // just when there is no file to open.
    if (!m_file.isEmpty()) {
        QFile file(m_file);
        if (file.open(QIODevice::ReadOnly)) {
            for (const QJsonValue& v : QJsonDocument::fromJson(file.readAll()).array()) {
                const QJsonObject o = v.toObject();
                WireRecord r;
                r.channel = o.value("channel").toInt(-1);
                r.type = o.value("type").toInt(kova::wire::RecordRegular);
                // Read as 64 bits, because toInt() would fall back to its default for times past
                // January 2038.
                r.begin = o.value("begin").toVariant().toLongLong();
                r.end = o.value("end").toVariant().toLongLong();
                r.sizeKb = std::max(o.value("sizeKb").toInt(kStreamSize), kStreamSize);
                if (r.channel >= 0 && r.channel < m_channels && r.end >= r.begin)
                    m_records.push_back(r);
            }
            // search() stops at the first begin that is too late and add() inserts by binary
            // search, so both need this order whatever the file held.
            std::sort(m_records.begin(), m_records.end(), byBegin);
            return;
        }
    }
    if (days > 0) {
        makeHistory(days, now);
        save();
    }
}

void RecordingStore::makeHistory(int days, qint64 now)
{
    // Four of the six entries are Regular, so about two thirds of the segments are Regular and one
    // sixth falls to each alarm type.
    static const int kTypes[] = {kova::wire::RecordRegular,     kova::wire::RecordRegular,
                                 kova::wire::RecordRegular,     kova::wire::RecordRegular,
                                 kova::wire::RecordMotionAlarm, kova::wire::RecordIoAlarm};
    for (int channel = 0; channel < m_channels; ++channel) {
        // The same history for the same device and channel on every machine.
        QRandomGenerator random(quint32(m_deviceIndex * 1000 + channel + 1));
        qint64 t = now - qint64(days) * 86400 + random.bounded(3600);
        while (t < now - 60) {
            WireRecord r;
            r.channel = channel;
            r.type = kTypes[random.bounded(int(std::size(kTypes)))];
            r.begin = t;
            // Lasts 600 to 3599 seconds, or less where `now` cuts it off; the loop's condition
            // leaves the last one more than 60 seconds.
            r.end = std::min<qint64>(t + random.bounded(600, 3600), now);
            r.sizeKb = kStreamSize;
            m_records.push_back(r);
            // Mostly back to back (a new file), now and then a pause, but never
            // over midnight: each day's boundary falls inside a recording, whatever
            // the time of day the history is made at.
            qint64 pause = random.bounded(100) < 70 ? 0 : random.bounded(60, 7200);
            // A segment that ends at 23:30 with a pause of 3600 would resume at 00:30 on another
            // date, so the pause is dropped and the next segment begins at 23:30.
            if (QDateTime::fromSecsSinceEpoch(r.end - 1).date() !=
                QDateTime::fromSecsSinceEpoch(r.end + pause).date())
                pause = 0;
            t = r.end + pause;
        }
    }
    std::sort(m_records.begin(), m_records.end(), byBegin);
}

bool RecordingStore::add(const WireRecord& record)
{
    if (record.channel < 0 || record.channel >= m_channels || record.end < record.begin)
        return false;
    // An equal begin and channel goes in after the ones already there, so duplicates are kept in
    // the order they were added.
    m_records.insert(std::upper_bound(m_records.begin(), m_records.end(), record, byBegin), record);
    save();
    return true;
}

void RecordingStore::startRecording(qint64 now)
{
    m_open.clear();
    for (int channel = 0; channel < m_channels; ++channel) {
        WireRecord r;
        r.channel = channel;
        r.type = kova::wire::RecordRegular;
        r.begin = now;
        r.end = now;
        r.sizeKb = kStreamSize;
        m_open.push_back(r);
    }
}

// Catches up on any time since the last call. With a segment begun at 1000 and `now` at 2500 it
// keeps 1000 to 1600 and 1600 to 2200, and leaves 2200 to 2500 open. An alarm type stays with the
// first piece, since the rest restart as Regular. The file is written once at the end, and not at
// all when nothing closed.
void RecordingStore::advance(qint64 now)
{
    bool closed = false;
    for (WireRecord& open : m_open) {
        while (now - open.begin >= kSegmentSeconds) {
            WireRecord done = open;
            done.end = open.begin + kSegmentSeconds;
            done.sizeKb = kStreamSize;
            m_records.insert(std::upper_bound(m_records.begin(), m_records.end(), done, byBegin),
                             done);
            open.begin = done.end;
            open.type = kova::wire::RecordRegular;
            closed = true;
        }
        open.end = now;
    }
    if (closed)
        save();
}

void RecordingStore::markAlarm(int channel, int alarmKind, qint64 now)
{
    // Without this the alarm could mark a segment that was already complete before it came.
    advance(now);
    if (channel < 0 || channel >= int(m_open.size()))
        return;
    // Motion outranks the sensor: a later sensor alarm does not change a MotionAlarm segment, but
    // motion does replace IOAlarm.
    if (alarmKind == 2)
        m_open[size_t(channel)].type = kova::wire::RecordMotionAlarm;
    else if (alarmKind == 1 && m_open[size_t(channel)].type != kova::wire::RecordMotionAlarm)
        m_open[size_t(channel)].type = kova::wire::RecordIoAlarm;
}

std::vector<WireRecord> RecordingStore::search(int channel, qint64 from, qint64 to, qint64 now)
{
    advance(now);
    std::vector<WireRecord> found;
    for (const WireRecord& r : m_records) {
        if (r.begin >= to)
            break;
        if (r.end > from && (channel < 0 || r.channel == channel)) {
            found.push_back(r);
            if (found.size() == kMaxAnswerRecords)
                return found;
        }
    }
    // The segments being recorded, up to now.
    for (const WireRecord& r : m_open) {
        // A segment has no length in the second it was opened and is left out until time has
        // passed.
        if (r.end > r.begin && r.begin < to && r.end > from &&
            (channel < 0 || r.channel == channel) && found.size() < kMaxAnswerRecords)
            found.push_back(r);
    }
    // Open segments were appended last but may begin before a kept recording, so the order is
    // restored here.
    std::stable_sort(found.begin(), found.end(), byBegin);
    return found;
}

QJsonArray RecordingStore::toJson(const std::vector<WireRecord>& records)
{
    QJsonArray out;
    for (const WireRecord& r : records)
        out.append(toJsonObject(r));
    return out;
}

void RecordingStore::save() const
{
    if (m_file.isEmpty())
        return;
    QDir().mkpath(QFileInfo(m_file).absolutePath());
    // The new content replaces the old file at commit(), so an interrupted write leaves the
    // previous list in place.
    QSaveFile file(m_file);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(QJsonDocument(toJson(m_records)).toJson(QJsonDocument::Compact));
    file.commit();
}

} // namespace devsim
