#include "RecordIndex.h"

#include "RecordTimes.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <optional>

namespace telvo {

using kova::wire::WireRecord;

RecordIndex::~RecordIndex()
{
    if (m_dayCountsMaker.joinable())
        m_dayCountsMaker.join();
}

bool RecordIndex::open(const std::string& path)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (!openFile(path))
        return false;
    lock.unlock();
    if (m_dayCountsMaker.joinable())
        m_dayCountsMaker.join();
    m_dayCountsMaker = std::thread([this] {
        std::lock_guard<std::mutex> making(m_mutex);
        // A count or an answer that came first may have made them already.
        if (!m_dayCounts.made())
            makeDayCounts();
    });
    return true;
}

bool RecordIndex::openFile(const std::string& path)
{
    return m_db.open(path) &&
           m_db.exec("CREATE TABLE IF NOT EXISTS device_records ("
                     " device_key TEXT NOT NULL, channel INTEGER NOT NULL,"
                     " record_type INTEGER NOT NULL, begin_time INTEGER NOT NULL,"
                     " end_time INTEGER NOT NULL, size_kb INTEGER NOT NULL)") &&
           // device_records_day serves every search by begin_time; the
           // narrower indexes older databases carry are dropped.
           m_db.exec("DROP INDEX IF EXISTS device_records_begin") &&
           m_db.exec("DROP INDEX IF EXISTS device_records_span") &&
           m_db.exec("CREATE INDEX IF NOT EXISTS device_records_key"
                     " ON device_records (device_key, begin_time)") &&
           // Counting and listing a day read this index alone, in its order: a
           // day's records lie together in it, not spread over the table.
           m_db.exec("CREATE INDEX IF NOT EXISTS device_records_day ON device_records"
                     " (begin_time, end_time, channel, device_key, record_type, size_kb)") &&
           dropImplausible() && readLongest() && readDeviceKeys();
}

bool RecordIndex::dropImplausible()
{
    // Records kept before their times were checked: what cannot be a recording goes.
    SqliteStatement q(m_db.handle(), "DELETE FROM device_records WHERE begin_time < ?"
                                     " OR end_time > ? OR end_time <= begin_time");
    return q.bind(1, kEarliestRecordTime).bind(2, kLatestRecordTime).run();
}

bool RecordIndex::readLongest()
{
    SqliteStatement q(m_db.handle(),
                      "SELECT COALESCE(MAX(end_time - begin_time), 0) FROM device_records");
    if (!q.step())
        return false;
    m_longest = q.int64(0);
    return true;
}

bool RecordIndex::readDeviceKeys()
{
    // One look-up in device_records_key per device, not a scan of every record.
    SqliteStatement q(m_db.handle(),
                      "WITH RECURSIVE k(key) AS (SELECT MIN(device_key) FROM device_records"
                      " UNION ALL SELECT (SELECT MIN(device_key) FROM device_records"
                      " WHERE device_key > k.key) FROM k WHERE k.key IS NOT NULL)"
                      " SELECT key FROM k WHERE key IS NOT NULL");
    m_deviceKeys.clear();
    while (q.step())
        m_deviceKeys.insert(q.text(0));
    return true;
}

int64_t RecordIndex::earliestBegin(int64_t from) const
{
    // m_longest is at most the span of record times; `from` is the caller's.
    if (from < std::numeric_limits<int64_t>::min() + m_longest)
        return std::numeric_limits<int64_t>::min();
    return from - m_longest;
}

namespace {

bool recordOrder(const WireRecord& a, const WireRecord& b)
{
    return std::tie(a.begin, a.end, a.channel, a.type, a.sizeKb) <
           std::tie(b.begin, b.end, b.channel, b.type, b.sizeKb);
}

} // namespace

void RecordIndex::makeDayCounts()
{
    m_dayCounts.make(
        [this](const DayCounts::RecordCounter& count) { return readEveryRecord(count); });
}

bool RecordIndex::readEveryRecord(const DayCounts::RecordCounter& count)
{
    SqliteStatement q(m_db.handle(),
                      "SELECT device_key, channel, begin_time, end_time FROM device_records");
    while (q.step())
        count(q.text(0), static_cast<int>(q.int64(1)), q.int64(2), q.int64(3));
    return !q.failed();
}

bool RecordIndex::readDayTallies(int64_t from, int64_t to,
                                 std::vector<DayCounts::DeviceTally>* tallies)
{
    SqliteStatement q(m_db.handle(), "SELECT channel, device_key, COUNT(*) FROM device_records"
                                     " WHERE begin_time < ? AND begin_time >= ? AND end_time > ?"
                                     " AND end_time - begin_time <= ?"
                                     " GROUP BY channel, device_key");
    q.bind(1, to).bind(2, earliestBegin(from)).bind(3, from).bind(4, DayCounts::kLongRecord);
    while (q.step())
        tallies->push_back(DayCounts::DeviceTally{static_cast<int>(q.int64(0)), q.text(1),
                                                  static_cast<int>(q.int64(2))});
    return !q.failed();
}

std::vector<WireRecord> RecordIndex::keptRecords(const std::string& deviceKey, int64_t from,
                                                 int64_t to)
{
    std::vector<WireRecord> kept;
    SqliteStatement q(m_db.handle(), "SELECT channel, record_type, begin_time, end_time, size_kb"
                                     " FROM device_records WHERE device_key = ? AND begin_time < ?"
                                     " AND begin_time >= ? AND end_time > ?");
    q.bind(1, deviceKey).bind(2, to).bind(3, earliestBegin(from)).bind(4, from);
    while (q.step()) {
        WireRecord r;
        r.channel = static_cast<int32_t>(q.int64(0));
        r.type = static_cast<int32_t>(q.int64(1));
        r.begin = q.int64(2);
        r.end = q.int64(3);
        r.sizeKb = static_cast<int32_t>(q.int64(4));
        kept.push_back(r);
    }
    std::sort(kept.begin(), kept.end(), recordOrder);
    return kept;
}

bool RecordIndex::replaceDeviceRecords(const std::string& deviceKey, int64_t from, int64_t to,
                                       const std::vector<WireRecord>& records)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A device is asked again and again for the same days; most answers repeat what is
    // kept. Only what differs is written, and only counts it can reach are forgotten.
    // What the device answered for the range asked: a record outside it is none of the
    // range's (it would never be among those kept, and would be added at every answer).
    std::vector<WireRecord> answered;
    std::copy_if(records.begin(), records.end(), std::back_inserter(answered),
                 [from, to](const WireRecord& r) {
                     return plausibleRecord(r) && r.begin < to && r.end > from;
                 });
    std::sort(answered.begin(), answered.end(), recordOrder);
    const std::vector<WireRecord> kept = keptRecords(deviceKey, from, to);
    std::vector<WireRecord> gone, came;
    std::set_difference(kept.begin(), kept.end(), answered.begin(), answered.end(),
                        std::back_inserter(gone), recordOrder);
    std::set_difference(answered.begin(), answered.end(), kept.begin(), kept.end(),
                        std::back_inserter(came), recordOrder);
    if (gone.empty() && came.empty())
        return true;

    if (!m_db.exec("BEGIN"))
        return false;
    bool ok = true;
    SqliteStatement remove(m_db.handle(),
                           "DELETE FROM device_records WHERE rowid = (SELECT rowid"
                           " FROM device_records WHERE device_key = ? AND begin_time = ?"
                           " AND end_time = ? AND channel = ? AND record_type = ?"
                           " AND size_kb = ? LIMIT 1)");
    for (const WireRecord& r : gone) {
        if (!ok)
            break;
        ok = remove.reset()
                 .bind(1, deviceKey)
                 .bind(2, r.begin)
                 .bind(3, r.end)
                 .bind(4, int64_t(r.channel))
                 .bind(5, int64_t(r.type))
                 .bind(6, int64_t(r.sizeKb))
                 .run();
    }
    SqliteStatement insert(m_db.handle(),
                           "INSERT INTO device_records (device_key, channel, record_type,"
                           " begin_time, end_time, size_kb) VALUES (?, ?, ?, ?, ?, ?)");
    for (const WireRecord& r : came) {
        if (!ok)
            break;
        ok = insert.reset()
                 .bind(1, deviceKey)
                 .bind(2, int64_t(r.channel))
                 .bind(3, int64_t(r.type))
                 .bind(4, r.begin)
                 .bind(5, r.end)
                 .bind(6, int64_t(r.sizeKb))
                 .run();
        m_longest = std::max(m_longest, r.end - r.begin);
    }
    if (!came.empty())
        m_deviceKeys.insert(deviceKey);
    std::vector<WireRecord> changed = gone;
    changed.insert(changed.end(), came.begin(), came.end());
    // Counts of ranges the records that came or went reach are stale.
    int64_t changedFrom = changed.front().begin;
    int64_t changedTo = changed.front().end;
    for (const WireRecord& r : changed) {
        changedFrom = std::min(changedFrom, r.begin);
        changedTo = std::max(changedTo, r.end);
    }
    forgetCounts(changedFrom, changedTo);
    const bool ended = m_db.exec(ok ? "COMMIT" : "ROLLBACK");
    if (ok && ended)
        m_dayCounts.countChanges(
            deviceKey, gone, came,
            [this](int64_t dayFrom, int64_t dayTo, std::vector<DayCounts::DeviceTally>* tallies) {
                return readDayTallies(dayFrom, dayTo, tallies);
            });
    else if (!ended)
        m_dayCounts.forget(); // what the file holds now is not known
    return ended && ok;
}

void RecordIndex::forgetCounts(int64_t from, int64_t to)
{
    const auto reached = [from, to](const CountKey& key) {
        return std::get<1>(key) < to && std::get<2>(key) > from;
    };
    for (auto it = m_counts.begin(); it != m_counts.end();)
        it = reached(it->first) ? m_counts.erase(it) : std::next(it);
    for (auto it = m_totals.begin(); it != m_totals.end();)
        it = reached(it->first) ? m_totals.erase(it) : std::next(it);
}

std::vector<RecordIndex::Entry> RecordIndex::overlapping(int64_t from, int64_t to)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<Entry> out;
    SqliteStatement q(m_db.handle(),
                      "SELECT device_key, channel, record_type, begin_time, end_time, size_kb"
                      " FROM device_records WHERE begin_time < ? AND begin_time >= ?"
                      " AND end_time > ? ORDER BY begin_time, end_time, channel, device_key,"
                      " record_type, size_kb");
    q.bind(1, to).bind(2, earliestBegin(from)).bind(3, from);
    while (q.step()) {
        Entry e;
        e.deviceKey = q.text(0);
        e.record.channel = static_cast<int32_t>(q.int64(1));
        e.record.type = static_cast<int32_t>(q.int64(2));
        e.record.begin = q.int64(3);
        e.record.end = q.int64(4);
        e.record.sizeKb = static_cast<int32_t>(q.int64(5));
        out.push_back(std::move(e));
    }
    return out;
}

int RecordIndex::countOverlapping(int channel, int64_t from, int64_t to,
                                  const std::set<std::string>& listedKeys)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Day counts serve the days they were made for; when they cannot be trusted, or
    // the time zone has moved day boundaries since, they are made again.
    if (m_dayCounts.needMakingFor(from, to))
        makeDayCounts();
    if (const std::optional<int> ofDay = m_dayCounts.countOfDay(channel, from, to, listedKeys))
        return *ofDay;

    const CountKey key{channel, from, to};
    if (std::includes(listedKeys.begin(), listedKeys.end(), m_deviceKeys.begin(),
                      m_deviceKeys.end())) {
        auto total = m_totals.find(key);
        if (total == m_totals.end()) {
            SqliteStatement q(m_db.handle(),
                              "SELECT COUNT(*) FROM device_records WHERE begin_time < ?"
                              " AND begin_time >= ? AND end_time > ? AND channel = ?");
            q.bind(1, to).bind(2, earliestBegin(from)).bind(3, from).bind(4, int64_t(channel));
            const int count = q.step() ? static_cast<int>(q.int64(0)) : 0;
            if (m_totals.size() >= kMaxKeptCounts)
                m_totals.clear();
            total = m_totals.emplace(key, count).first;
        }
        return total->second;
    }
    auto kept = m_counts.find(key);
    if (kept == m_counts.end()) {
        std::map<std::string, int> perDevice;
        SqliteStatement q(m_db.handle(),
                          "SELECT device_key, COUNT(*) FROM device_records"
                          " WHERE begin_time < ? AND begin_time >= ? AND end_time > ?"
                          " AND channel = ? GROUP BY device_key");
        q.bind(1, to).bind(2, earliestBegin(from)).bind(3, from).bind(4, int64_t(channel));
        while (q.step())
            perDevice[q.text(0)] = static_cast<int>(q.int64(1));
        if (m_counts.size() >= kMaxKeptCounts)
            m_counts.clear();
        kept = m_counts.emplace(key, std::move(perDevice)).first;
    }
    int count = 0;
    for (const auto& device : kept->second) {
        if (listedKeys.count(device.first))
            count += device.second;
    }
    return count;
}

} // namespace telvo
