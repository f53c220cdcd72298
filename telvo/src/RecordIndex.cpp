#include "RecordIndex.h"

#include <algorithm>

namespace telvo {

using kova::wire::WireRecord;

bool RecordIndex::open(const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_db.open(path) &&
           m_db.exec("CREATE TABLE IF NOT EXISTS device_records ("
                     " device_key TEXT NOT NULL, channel INTEGER NOT NULL,"
                     " record_type INTEGER NOT NULL, begin_time INTEGER NOT NULL,"
                     " end_time INTEGER NOT NULL, size_kb INTEGER NOT NULL)") &&
           m_db.exec("CREATE INDEX IF NOT EXISTS device_records_begin"
                     " ON device_records (begin_time)") &&
           m_db.exec("CREATE INDEX IF NOT EXISTS device_records_key"
                     " ON device_records (device_key, begin_time)") &&
           // Counting a day reads this index alone.
           m_db.exec("CREATE INDEX IF NOT EXISTS device_records_span"
                     " ON device_records (begin_time, end_time, channel, device_key)") &&
           readLongest();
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

int64_t RecordIndex::earliestBegin(int64_t from) const
{
    return from - m_longest;
}

bool RecordIndex::replaceDeviceRecords(const std::string& deviceKey, int64_t from, int64_t to,
                                       const std::vector<WireRecord>& records)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_db.exec("BEGIN"))
        return false;
    bool ok = SqliteStatement(m_db.handle(), "DELETE FROM device_records WHERE device_key = ?"
                                             " AND begin_time < ? AND end_time > ?")
                  .bind(1, deviceKey)
                  .bind(2, to)
                  .bind(3, from)
                  .run();
    for (const WireRecord& r : records) {
        if (!ok)
            break;
        SqliteStatement insert(m_db.handle(),
                               "INSERT INTO device_records (device_key, channel, record_type,"
                               " begin_time, end_time, size_kb) VALUES (?, ?, ?, ?, ?, ?)");
        ok = insert.bind(1, deviceKey)
                 .bind(2, int64_t(r.channel))
                 .bind(3, int64_t(r.type))
                 .bind(4, r.begin)
                 .bind(5, r.end)
                 .bind(6, int64_t(r.sizeKb))
                 .run();
        m_longest = std::max(m_longest, r.end - r.begin);
    }
    // Counts of ranges these records (or the ones they replace) can reach are stale.
    for (auto it = m_counts.begin(); it != m_counts.end();) {
        const int64_t countFrom = std::get<1>(it->first);
        const int64_t countTo = std::get<2>(it->first);
        if (countFrom < to + m_longest && countTo > from - m_longest)
            it = m_counts.erase(it);
        else
            ++it;
    }
    return m_db.exec(ok ? "COMMIT" : "ROLLBACK") && ok;
}

std::vector<RecordIndex::Entry> RecordIndex::overlapping(int64_t from, int64_t to)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<Entry> out;
    SqliteStatement q(m_db.handle(),
                      "SELECT device_key, channel, record_type, begin_time, end_time, size_kb"
                      " FROM device_records WHERE begin_time < ? AND begin_time >= ?"
                      " AND end_time > ? ORDER BY begin_time, device_key, channel");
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
    const CountKey key{channel, from, to};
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
