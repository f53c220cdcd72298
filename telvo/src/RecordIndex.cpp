#include "RecordIndex.h"

#include "RecordTimes.h"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <limits>
#include <optional>
#include <thread>

namespace telvo {

using kova::wire::WireRecord;

RecordIndex::~RecordIndex()
{
    // The check of a large file is not waited for.
    m_closing = true;
    if (m_checker.joinable())
        m_checker.join();
}

void RecordIndex::setDamagedHandler(std::function<void(const std::string&)> handler)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_onDamaged = std::move(handler);
}

bool RecordIndex::open(const std::string& path)
{

    std::unique_lock<std::mutex> lock(m_mutex);
    // The whole file is checked on the checker's thread: a year of records takes
    // a second.
    if (!m_db.open(path, SqliteDb::Check::Apart))
        return false;
    SqliteStatement tables(m_db.handle(), "SELECT count(*) FROM sqlite_master"
                                          " WHERE type = 'table' AND name = 'device_records'");
    if (!tables.step())
        return false; // no database
    if (tables.int64(0) == 0) {
        // A new index: its tables, and day counts of nothing kept up to it.
        if (!makeTables() || !m_db.exec("UPDATE index_facts SET value = 0 WHERE name = 'counted'"))
            return false;
        m_dayCounts.load(DayCounts::Saved());
        m_state = State::Checking;
    } else {
        // Nothing here reads every record: an index that is not ready is made ready
        // on the checker's thread.
        m_state =
            isCurrent() && readFact("longest", &m_longest) && readDeviceKeys() && loadDayCounts()
                ? State::Checking
                : State::Preparing;
    }
    lock.unlock();
    if (m_checker.joinable())
        m_checker.join();
    m_checker = std::thread([this] { checkAndPrepare(); });
    return true;
}

bool RecordIndex::makeTables()
{
    return m_db.exec("CREATE TABLE IF NOT EXISTS device_records ("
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
           // Facts of the records, kept by the file itself whoever writes it: how
           // often records came or went, at which of those counts the day counts
           // were kept, and the longest record (a bound of every overlap search).
           m_db.exec("CREATE TABLE IF NOT EXISTS index_facts ("
                     " name TEXT PRIMARY KEY, value INTEGER NOT NULL) WITHOUT ROWID") &&
           m_db.exec("INSERT OR IGNORE INTO index_facts (name, value)"
                     " VALUES ('changes', 0), ('counted', -1), ('longest', 0)") &&
           m_db.exec("CREATE TRIGGER IF NOT EXISTS device_records_added AFTER INSERT"
                     " ON device_records BEGIN"
                     " UPDATE index_facts SET value = value + 1 WHERE name = 'changes';"
                     " UPDATE index_facts SET value = MAX(value, NEW.end_time - NEW.begin_time)"
                     " WHERE name = 'longest'; END") &&
           m_db.exec("CREATE TRIGGER IF NOT EXISTS device_records_removed AFTER DELETE"
                     " ON device_records BEGIN"
                     " UPDATE index_facts SET value = value + 1 WHERE name = 'changes'; END") &&
           // The day counts (DayCounts::Saved).
           m_db.exec("CREATE TABLE IF NOT EXISTS kept_days (day_from INTEGER NOT NULL,"
                     " day_to INTEGER NOT NULL, date INTEGER NOT NULL,"
                     " PRIMARY KEY (day_from, day_to)) WITHOUT ROWID") &&
           m_db.exec("CREATE TABLE IF NOT EXISTS day_tallies (day_from INTEGER NOT NULL,"
                     " day_to INTEGER NOT NULL, channel INTEGER NOT NULL,"
                     " device_key TEXT NOT NULL, count INTEGER NOT NULL,"
                     " PRIMARY KEY (day_from, day_to, channel, device_key)) WITHOUT ROWID") &&
           m_db.exec("CREATE TABLE IF NOT EXISTS long_records (device_key TEXT NOT NULL,"
                     " channel INTEGER NOT NULL, begin_time INTEGER NOT NULL,"
                     " end_time INTEGER NOT NULL)");
}

bool RecordIndex::isCurrent()
{
    // The day counts are kept up to the records only while no one else wrote them
    // (an earlier version of the library keeps no counts): their changes tell.
    int64_t changes = 0, counted = 0;
    SqliteStatement q(m_db.handle(), "SELECT count(*) FROM sqlite_master WHERE name IN"
                                     " ('index_facts', 'kept_days', 'day_tallies', 'long_records',"
                                     " 'device_records_added', 'device_records_removed')");
    return q.step() && q.int64(0) == 6 && readFact("changes", &changes) &&
           readFact("counted", &counted) && changes == counted;
}

bool RecordIndex::readFact(const char* name, int64_t* value)
{
    SqliteStatement q(m_db.handle(), "SELECT value FROM index_facts WHERE name = ?");
    q.bind(1, std::string(name));
    if (!q.step())
        return false;
    *value = q.int64(0);
    return true;
}

void RecordIndex::checkAndPrepare()
{
    // Through a connection of its own, giving way to the program's other threads:
    // the file is answered from meanwhile. A check that could not read the file (it
    // was busy: a library ending before this one started checkpoints it) is tried
    // again; after kCheckTries the file counts as whole, as every other store's
    // does once open, and its reads say what they find.
    using Integrity = SqliteDb::Integrity;
    Integrity integrity = Integrity::Unknown;
    for (int attempt = 0; attempt < kCheckTries && integrity == Integrity::Unknown; ++attempt) {
        if (attempt > 0) {
            for (int waited = 0; waited < kCheckRetryMs && !m_closing; waited += 50)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (m_closing)
            return; // the check was ended, not failed
        SqliteDb check;
        if (check.openReadOnly(m_db.path()))
            integrity = check.checkGivingWay(m_closing);
    }
    if (m_closing)
        return;
    const bool whole = integrity != Integrity::Damaged;
    std::function<void(const std::string&)> report;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!whole) {
            m_state = State::Damaged;
            m_dayCounts.forget();
            m_waitingAnswers.clear();
            report = m_onDamaged;
        } else {
            if (m_state == State::Preparing)
                prepare();
            m_state = State::Ready;
            // Counts made while the file was checked are kept now, and the answers
            // that came meanwhile are written.
            keepDayCounts();
            for (const Answer& a : m_waitingAnswers)
                writeAnswer(a.deviceKey, a.from, a.to, a.records);
            m_waitingAnswers.clear();
        }
        m_stateChanged.notify_all();
    }
    if (report)
        report(m_db.path());
}

bool RecordIndex::prepare()
{
    if (!m_db.exec("BEGIN"))
        return false;
    const bool ready =
        makeTables() && dropImplausible() &&
        m_db.exec("UPDATE index_facts SET value = (SELECT COALESCE(MAX(end_time - begin_time), 0)"
                  " FROM device_records) WHERE name = 'longest'") &&
        readFact("longest", &m_longest) && readDeviceKeys();
    if (!m_db.exec(ready ? "COMMIT" : "ROLLBACK") || !ready)
        return false;
    makeDayCounts();
    return true; // the counts are kept once the file is ready
}

bool RecordIndex::readable(std::unique_lock<std::mutex>& lock)
{
    m_stateChanged.wait(lock, [this] { return m_state != State::Preparing; });
    return m_state != State::Damaged;
}

bool RecordIndex::waitUntilChecked()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_stateChanged.wait(lock,
                        [this] { return m_state == State::Ready || m_state == State::Damaged; });
    return m_state == State::Ready;
}

bool RecordIndex::dropImplausible()
{
    // Records kept before their times were checked: what cannot be a recording goes.
    SqliteStatement q(m_db.handle(), "DELETE FROM device_records WHERE begin_time < ?"
                                     " OR end_time > ? OR end_time <= begin_time");
    return q.bind(1, kEarliestRecordTime).bind(2, kLatestRecordTime).run();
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
    return !q.failed();
}

bool RecordIndex::loadDayCounts()
{
    DayCounts::Saved saved;
    SqliteStatement days(m_db.handle(), "SELECT day_from, day_to, date FROM kept_days");
    while (days.step())
        saved.days.push_back(
            DayCounts::SavedDay{days.int64(0), days.int64(1), static_cast<int>(days.int64(2))});
    SqliteStatement tallies(m_db.handle(),
                            "SELECT day_from, day_to, channel, device_key, count FROM day_tallies");
    while (tallies.step())
        saved.tallies.push_back(DayCounts::SavedTally{
            tallies.int64(0), tallies.int64(1), static_cast<int>(tallies.int64(2)), tallies.text(3),
            static_cast<int>(tallies.int64(4))});
    SqliteStatement longRecords(
        m_db.handle(), "SELECT device_key, channel, begin_time, end_time FROM long_records");
    while (longRecords.step())
        saved.longRecords.push_back(
            DayCounts::SavedLongRecord{longRecords.text(0), static_cast<int>(longRecords.int64(1)),
                                       longRecords.int64(2), longRecords.int64(3)});
    if (days.failed() || tallies.failed() || longRecords.failed())
        return false;
    m_dayCounts.load(saved);
    return true;
}

bool RecordIndex::saveDayCounts()
{
    // Unmade counts keep nothing: the file's counts then lag its records, and the
    // next open makes them again.
    if (!m_dayCounts.made() || m_state != State::Ready)
        return true;
    const DayCounts::Saved saved = m_dayCounts.takeChanges();
    bool ok = !saved.whole ||
              (m_db.exec("DELETE FROM kept_days") && m_db.exec("DELETE FROM day_tallies"));
    SqliteStatement day(
        m_db.handle(),
        "INSERT OR REPLACE INTO kept_days (day_from, day_to, date) VALUES (?, ?, ?)");
    SqliteStatement clear(m_db.handle(),
                          "DELETE FROM day_tallies WHERE day_from = ? AND day_to = ?");
    for (const DayCounts::SavedDay& d : saved.days) {
        if (!ok)
            break;
        ok = day.reset().bind(1, d.from).bind(2, d.to).bind(3, int64_t(d.date)).run() &&
             clear.reset().bind(1, d.from).bind(2, d.to).run();
    }
    SqliteStatement tally(m_db.handle(), "INSERT INTO day_tallies (day_from, day_to, channel,"
                                         " device_key, count) VALUES (?, ?, ?, ?, ?)");
    for (const DayCounts::SavedTally& t : saved.tallies) {
        if (!ok)
            break;
        ok = tally.reset()
                 .bind(1, t.from)
                 .bind(2, t.to)
                 .bind(3, int64_t(t.channel))
                 .bind(4, t.deviceKey)
                 .bind(5, int64_t(t.count))
                 .run();
    }
    if (ok && saved.longRecordsChanged) {
        ok = m_db.exec("DELETE FROM long_records");
        SqliteStatement longRecord(m_db.handle(),
                                   "INSERT INTO long_records (device_key, channel, begin_time,"
                                   " end_time) VALUES (?, ?, ?, ?)");
        for (const DayCounts::SavedLongRecord& r : saved.longRecords) {
            if (!ok)
                break;
            ok = longRecord.reset()
                     .bind(1, r.deviceKey)
                     .bind(2, int64_t(r.channel))
                     .bind(3, r.begin)
                     .bind(4, r.end)
                     .run();
        }
    }
    return ok && m_db.exec("UPDATE index_facts SET value = (SELECT value FROM index_facts"
                           " WHERE name = 'changes') WHERE name = 'counted'");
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
    if (m_state == State::Ready)
        keepDayCounts();
}

void RecordIndex::keepDayCounts()
{
    if (m_dayCounts.made() && m_db.exec("BEGIN"))
        m_db.exec(saveDayCounts() ? "COMMIT" : "ROLLBACK");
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
    switch (m_state) {
    case State::Damaged:
        return false;
    case State::Checking:
    case State::Preparing:
        // Written once the file is found whole: the caller (the network thread) does
        // not wait for the check.
        m_waitingAnswers.push_back(Answer{deviceKey, from, to, records});
        return true;
    case State::Ready:
        break;
    }
    return writeAnswer(deviceKey, from, to, records);
}

bool RecordIndex::writeAnswer(const std::string& deviceKey, int64_t from, int64_t to,
                              const std::vector<WireRecord>& records)
{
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
    // The day counts change with the records, in the same transaction.
    const bool counted = ok;
    if (ok) {
        m_dayCounts.countChanges(
            deviceKey, gone, came,
            [this](int64_t dayFrom, int64_t dayTo, std::vector<DayCounts::DeviceTally>* tallies) {
                return readDayTallies(dayFrom, dayTo, tallies);
            });
        ok = saveDayCounts();
    }
    const bool ended = m_db.exec(ok ? "COMMIT" : "ROLLBACK");
    if (!ended || (counted && !ok))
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
    std::unique_lock<std::mutex> lock(m_mutex);
    std::vector<Entry> out;
    if (!readable(lock))
        return out;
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
    std::unique_lock<std::mutex> lock(m_mutex);
    if (!readable(lock))
        return 0;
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
