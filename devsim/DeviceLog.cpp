/*
 * Keeps a device's log in memory, mirrors it in a JSON file and answers searches page by page. The
 * constructor loads the file and seeds sample entries only if that gave none. Adding an entry
 * rewrites the whole file. A query stores just the search and page number for its session and
 * filters m_entries afresh each time, so entries added between two requests can shift what the
 * next page shows.
 */
#include "DeviceLog.h"

#include "telvo/wire/WireMessages.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <algorithm>

namespace devsim {

using namespace kova::wire;

namespace {

DeviceLogEntry entry(int type, int subtype, qint64 time, const char* user, const char* data)
{
    DeviceLogEntry e;
    e.type = type;
    e.subtype = subtype;
    e.time = time;
    e.user = user;
    e.data = data;
    return e;
}

} // namespace

DeviceLog::DeviceLog(int deviceIndex, const QString& stateFolder)
{
    if (!stateFolder.isEmpty())
        m_path = stateFolder + QStringLiteral("/device-log-%1.json").arg(deviceIndex);
    load();
    // Also the case when the file is missing or does not hold a JSON array.
    if (m_entries.isEmpty())
        seed();
}

void DeviceLog::seed()
{
    // Every type with its subtypes, known and unknown data texts; timed below.
    const int before = m_entries.size();
    // The times depend on how many entries there are, so each starts at 0 and the loop at the end
    // sets it.
    auto at = [] { return qint64(0); };
    // Indexed by subtype: the table needs one text for each of the 12 rounds of the loop below.
    static const char* const kSystemData[] = {"", "TimeChanged", "", "", "ServerError", "",
                                              "", "V1.0",        "", "", "Nat",         "State"};
    for (int sub = 0; sub < 12; ++sub)
        m_entries.append(entry(LogSystem, sub, at(), "admin", kSystemData[sub]));
    m_entries.append(entry(LogSystem, 1, at(), "admin", "Manual"));
    m_entries.append(entry(LogConfig, 0, at(), "admin", "Encode"));
    m_entries.append(entry(LogConfig, 0, at(), "admin", "NetCommon"));
    m_entries.append(entry(LogConfig, 0, at(), "admin", "SomethingNew"));
    for (int sub = 0; sub < 5; ++sub)
        m_entries.append(entry(LogStorage, sub, at(), "system", sub == 2 ? "" : "Disk1-1"));
    // Alarms: subtype = state * 12 + kind; every kind, in turn started, stopped, latched.
    for (int kind = 0; kind < 12; ++kind)
        m_entries.append(entry(LogAlarm, (kind % 3) * 12 + kind, at(), "system", "1"));
    for (int sub = 0; sub < 4; ++sub)
        m_entries.append(entry(LogRecord, sub, at(), "system", ""));
    for (int sub = 0; sub < 10; ++sub)
        m_entries.append(entry(LogUser, sub, at(), "admin", sub == 0 ? "admin" : "guest"));
    for (int sub = 0; sub < 3; ++sub)
        m_entries.append(entry(LogFileAccess, sub, at(), "admin", ""));
    // Today, up to a minute apart, ending before the device starts: a search of
    // today finds them, after what the device does from now on.
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const qint64 midnight = QDateTime(QDate::currentDate(), QTime(0, 0)).toSecsSinceEpoch();
    const int n = m_entries.size() - before;
    // The 50 entries are spread over the part of today that has passed. At 00:10 that is 600 / 51
    // = 11 seconds apart, the oldest at 00:00:50; from 00:51 on the step stays at 60. In the first
    // 50 seconds of a day it is 0 and they all carry the current time.
    const qint64 step = std::clamp<qint64>((now - midnight) / (n + 1), 0, 60);
    for (int i = 0; i < n; ++i)
        m_entries[before + i].time = now - (n - i) * step;
    save();
}

void DeviceLog::add(const DeviceLogEntry& e)
{
    m_entries.append(e);
    save();
}

DeviceLogResponse DeviceLog::query(const void* session, const DeviceLogRequest& request)
{
    DeviceLogResponse resp;
    Cursor cursor;
    if (request.mode == LogNewSearch) {
        if (request.type < LogAll || request.type > kMaxDeviceLogType ||
            request.end < request.begin) {
            resp.result = ResultInvalidParam;
            return resp;
        }
        cursor.search = request;
    } else {
        const auto it = m_cursors.constFind(session);
        if (it == m_cursors.constEnd() ||
            (request.mode != LogPreviousPage && request.mode != LogNextPage)) {
            resp.result = ResultInvalidParam;
            return resp;
        }
        // A copy: a refused move returns before the insert below, so the session stays on the page
        // it had.
        cursor = *it;
        cursor.page += request.mode == LogNextPage ? 1 : -1;
    }
    QVector<DeviceLogEntry> found;
    for (const DeviceLogEntry& e : m_entries) {
        // Both ends of the span are included.
        if ((cursor.search.type == LogAll || e.type == cursor.search.type) &&
            e.time >= cursor.search.begin && e.time <= cursor.search.end)
            found.append(e);
    }
    // Newest first (the later written of two in one second first): the first
    // page shows what the device did last.
    std::stable_sort(
        found.begin(), found.end(),
        [](const DeviceLogEntry& a, const DeviceLogEntry& b) { return a.time < b.time; });
    // The stable sort keeps entries of the same second in written order, and reversing the whole
    // list then puts the later one first. Sorting in descending order instead would leave such
    // entries the wrong way round.
    std::reverse(found.begin(), found.end());
    const int first = cursor.page * m_pageSize;
    // The first page is valid even when nothing matches and is answered with no entries. A later
    // page needs at least one: with 20 matches at 10 a page, page 2 would start at 20 and is
    // refused.
    if (cursor.page < 0 || (cursor.page > 0 && first >= found.size())) {
        resp.result = ResultInvalidParam;
        return resp;
    }
    m_cursors.insert(session, cursor);
    resp.result = ResultOk;
    for (int i = first; i < found.size() && i < first + m_pageSize; ++i)
        resp.entries.push_back(found.at(i));
    resp.hasPrevious = cursor.page > 0 ? 1 : 0;
    resp.hasNext = first + m_pageSize < found.size() ? 1 : 0;
    return resp;
}

void DeviceLog::load()
{
    if (m_path.isEmpty())
        return;
    QFile f(m_path);
    if (!f.open(QIODevice::ReadOnly))
        return;
    for (const QJsonValue& v : QJsonDocument::fromJson(f.readAll()).array()) {
        const QJsonObject o = v.toObject();
        DeviceLogEntry e;
        e.type = o.value("type").toInt();
        e.subtype = o.value("subtype").toInt();
        // JSON numbers are doubles, which hold whole seconds exactly far beyond any date used
        // here.
        e.time = static_cast<int64_t>(o.value("time").toDouble());
        e.user = o.value("user").toString().toStdString();
        e.data = o.value("data").toString().toStdString();
        m_entries.append(e);
    }
}

void DeviceLog::save() const
{
    if (m_path.isEmpty())
        return;
    QJsonArray all;
    for (const DeviceLogEntry& e : m_entries)
        all.append(QJsonObject{{"type", e.type},
                               {"subtype", e.subtype},
                               {"time", static_cast<double>(e.time)},
                               {"user", QString::fromStdString(e.user)},
                               {"data", QString::fromStdString(e.data)}});
    QSaveFile f(m_path);
    // When the file cannot be opened, the log simply goes on in memory.
    if (f.open(QIODevice::WriteOnly)) {
        f.write(QJsonDocument(all).toJson(QJsonDocument::Compact));
        f.commit();
    }
}

} // namespace devsim
