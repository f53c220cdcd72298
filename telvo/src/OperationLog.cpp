/*
 * Keeps a log of operations in an SQLite database and searches it by time, window and code. open()
 * comes first: it makes the tables, loads the number of days to keep and deletes what is older.
 * write() adds entries and prunes now and then, setKeepIndex() changes the span, and query() and
 * backup() both go through select(), which counts the matches before it reads rows. One mutex
 * guards the database and the retention state.
 */
#include "OperationLog.h"

#include "FileModes.h"
#include "Text.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace telvo {

namespace {

// Successful writes between two prunings, so that not every write pays for a delete.
constexpr int kPruneEvery = 500;

void fillTime(Telvo_LogInfo& e, int64_t t)
{
    const time_t tt = static_cast<time_t>(t);
    struct tm tm;
    localtime_r(&tt, &tm);
    e.year = tm.tm_year + 1900;
    e.month = tm.tm_mon + 1;
    e.day = tm.tm_mday;
    e.hour = tm.tm_hour;
    e.minute = tm.tm_min;
    e.second = tm.tm_sec;
}

} // namespace

// Turns the entry's local time into seconds since 1970, or gives -1 when a field is out of range.
// Second 60 is let through for leap seconds.
int64_t OperationLog::entryTime(const Telvo_LogInfo& e)
{
    if (e.year < 1970 || e.year > 9999 || e.month < 1 || e.month > 12 || e.day < 1 || e.day > 31 ||
        e.hour < 0 || e.hour > 23 || e.minute < 0 || e.minute > 59 || e.second < 0 || e.second > 60)
        return -1;
    struct tm tm;
    std::memset(&tm, 0, sizeof(tm));
    tm.tm_year = e.year - 1900;
    tm.tm_mon = e.month - 1;
    tm.tm_mday = e.day;
    tm.tm_hour = e.hour;
    tm.tm_min = e.minute;
    tm.tm_sec = e.second;
    // A negative value lets mktime() find out whether daylight saving time applied at that moment;
    // 0 would shift summer entries by an hour.
    tm.tm_isdst = -1;
    return static_cast<int64_t>(mktime(&tm));
}

bool OperationLog::open(const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_db.open(path))
        return false;
    const bool ok =
        m_db.exec("CREATE TABLE IF NOT EXISTS log ("
                  " id INTEGER PRIMARY KEY AUTOINCREMENT,"
                  " t INTEGER NOT NULL, code INTEGER NOT NULL, window INTEGER NOT NULL,"
                  " device TEXT NOT NULL, user TEXT NOT NULL, number INTEGER NOT NULL,"
                  " text TEXT NOT NULL, state INTEGER NOT NULL)") &&
        // log_time_window serves every search by time (pruning included);
        // the narrower index older databases carry is dropped.
        m_db.exec("DROP INDEX IF EXISTS log_time") &&
        // A window's alarms of a day are picked from this index alone; only
        // the entries that match are read from the table.
        m_db.exec("CREATE INDEX IF NOT EXISTS log_time_window ON log (t, window, code)") &&
        m_db.exec("CREATE TABLE IF NOT EXISTS options ("
                  " name TEXT PRIMARY KEY, value INTEGER NOT NULL)");
    if (!ok)
        return false;
    SqliteStatement q(m_db.handle(), "SELECT value FROM options WHERE name = 'keepDays'");
    // Without a stored row the member keeps the value it had.
    if (q.step())
        m_keepDays = static_cast<int>(q.int64(0));
    pruneLocked(static_cast<int64_t>(time(nullptr)));
    return true;
}

// The caller must hold the mutex. With 30 days kept, entries more than 2592000 seconds older than
// now are deleted; the count of writes starts again at 0.
void OperationLog::pruneLocked(int64_t now)
{
    SqliteStatement del(m_db.handle(), "DELETE FROM log WHERE t < ?");
    del.bind(1, now - int64_t(m_keepDays) * 86400);
    del.run();
    m_writesSincePrune = 0;
}

int OperationLog::write(const Telvo_LogInfo& e)
{
    const int64_t t = entryTime(e);
    // An entry without a usable time is refused before the database is touched.
    if (t < 0)
        return TELVO_ERR_INVALID_PARAM;
    std::lock_guard<std::mutex> lock(m_mutex);
    SqliteStatement ins(m_db.handle(),
                        "INSERT INTO log (t, code, window, device, user, number, text, state)"
                        " VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    ins.bind(1, t)
        .bind(2, int64_t(e.code))
        .bind(3, int64_t(e.window))
        .bind(4, readText(e.deviceName))
        .bind(5, readText(e.userName))
        .bind(6, int64_t(e.number))
        .bind(7, readText(e.text))
        .bind(8, int64_t(e.state));
    if (!ins.run())
        return TELVO_ERR_FAILED;
    // Only inserts that worked are counted. Pruning goes by the system's present time, not by the
    // time of the entry just written.
    if (++m_writesSincePrune >= kPruneEvery)
        pruneLocked(static_cast<int64_t>(time(nullptr)));
    return TELVO_OK;
}

// Returns the number of all matches, even when fewer rows are copied, so a caller can ask with
// capacity 0 first and then size its array. Either output may be null.
int OperationLog::select(const Filter& f, Telvo_LogInfo* out, int capacity, std::string* text)
{
    // One statement serves every filter: a condition is switched off by its
    // own bound flag, so no SQL text is ever built from values.
    static const char* kWhere =
        " FROM log WHERE t >= ?1 AND t <= ?2"
        " AND (?3 < 0 OR window = ?3)"
        " AND ((?4 = 1 AND code >= ?6 AND code < ?6 + ?7 AND (?5 < 0 OR code = ?6 + ?5))"
        "   OR (?4 <> 1 AND (?5 <= 0 OR code = ?5)))";
    const std::string countSql = std::string("SELECT COUNT(*)") + kWhere;
    const std::string rowsSql =
        std::string("SELECT t, code, window, device, user, number, text, state") + kWhere +
        " ORDER BY t, id LIMIT ?8";
    // Both statements share these numbered values, so count and rows use the same filter. A
    // negative channel matches every window. For kind 1 the code is an offset within the alarm
    // codes: 3 means the alarm base plus 3, and a negative one means all alarms. For other kinds
    // it is the stored code itself, with 0 or less for all.
    auto bindAll = [&](SqliteStatement& s) {
        s.bind(1, f.from)
            .bind(2, f.to)
            .bind(3, int64_t(f.channel))
            .bind(4, int64_t(f.kind))
            .bind(5, int64_t(f.code))
            .bind(6, int64_t(TELVO_LOG_ALARM_CODE_BASE))
            .bind(7, int64_t(TELVO_ALARM_KINDS));
    };
    // Held across both statements, so no write or pruning through this object can come between the
    // count and the rows.
    std::lock_guard<std::mutex> lock(m_mutex);
    SqliteStatement count(m_db.handle(), countSql.c_str());
    bindAll(count);
    if (!count.step())
        return TELVO_ERR_FAILED;
    const int total = static_cast<int>(count.int64(0));
    // Text takes every match, while the array alone needs no more than its capacity: of 50 matches
    // and room for 10, 50 rows are read with text and 10 without.
    const int wanted = (out || text) ? (text ? total : capacity) : 0;
    if (wanted <= 0)
        return total;
    SqliteStatement rows(m_db.handle(), rowsSql.c_str());
    bindAll(rows);
    rows.bind(8, int64_t(wanted));
    int i = 0;
    while (rows.step()) {
        Telvo_LogInfo e;
        std::memset(&e, 0, sizeof(e));
        fillTime(e, rows.int64(0));
        e.code = static_cast<int32_t>(rows.int64(1));
        e.window = static_cast<int32_t>(rows.int64(2));
        copyText(e.deviceName, rows.text(3));
        copyText(e.userName, rows.text(4));
        e.number = static_cast<int32_t>(rows.int64(5));
        copyText(e.text, rows.text(6));
        e.state = static_cast<int32_t>(rows.int64(7));
        // When text is wanted too, there can be more rows than the array holds; the rest go to the
        // text only.
        if (out && i < capacity)
            out[i] = e;
        if (text) {
            char line[512];
            std::snprintf(line, sizeof(line), "%04d-%02d-%02d %02d:%02d:%02d\t%d\t%d\t%s\t%s\t%s\n",
                          e.year, e.month, e.day, e.hour, e.minute, e.second, e.code, e.window,
                          readText(e.deviceName).c_str(), readText(e.userName).c_str(),
                          readText(e.text).c_str());
            text->append(line);
        }
        ++i;
    }
    // The loop also ends when a step fails, so the statement is asked whether it broke off early.
    return rows.failed() ? TELVO_ERR_FAILED : total;
}

int OperationLog::query(int channel, int kind, int code, int64_t from, int64_t to,
                        Telvo_LogInfo* out, int capacity)
{
    Filter f;
    f.channel = channel;
    f.kind = kind;
    f.code = code;
    f.from = from;
    f.to = to;
    return select(f, out, capacity, nullptr);
}

// Filters by time only and leaves the other conditions at their defaults. Without a file name it
// just fills the array; with one, the file gets every match whatever the capacity is.
int OperationLog::backup(int64_t from, int64_t to, Telvo_LogInfo* out, int capacity,
                         const char* textFile)
{
    Filter f;
    f.from = from;
    f.to = to;
    std::string text;
    const int n = select(f, out, capacity, textFile ? &text : nullptr);
    // A failed search returns here, before any file is made, so an earlier backup of that name
    // stays as it was.
    if (n < 0 || !textFile)
        return n;
    const std::string header = "# time\tcode\twindow\tdevice\tuser\ttext\n";
    // The log tells what the operators did: the text is the user's alone.
    // Written new beside the file asked for, in a folder of this user, and put in its
    // place when whole: what has the name is replaced, a link there never followed.
    std::string temporary;
    const int fd = createTemporaryBeside(textFile, ".part", &temporary, kStoreFileMode);
    if (fd < 0)
        return TELVO_ERR_INVALID_PARAM;
    FILE* file = ::fdopen(fd, "w");
    // Until fdopen() succeeds the descriptor has to be closed by hand; afterwards fclose() does
    // that.
    if (!file) {
        ::close(fd);
        ::unlink(temporary.c_str());
        return TELVO_ERR_INVALID_PARAM;
    }
    const bool ok = std::fwrite(header.data(), 1, header.size(), file) == header.size() &&
                    std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // Buffered text may reach the disk only on closing, so a full disk can show up here first. The
    // result counts as much as that of the writes.
    const bool closed = std::fclose(file) == 0;
    if (!ok || !closed || ::rename(temporary.c_str(), textFile) != 0) {
        ::unlink(temporary.c_str());
        return TELVO_ERR_INVALID_PARAM;
    }
    return n;
}

// Index 0, 1 or 2 keeps 30, 60 or 90 days. The choice is stored for the next open(), and a shorter
// span deletes the older entries at once.
int OperationLog::setKeepIndex(int index)
{
    if (index < 0 || index > 2)
        return TELVO_ERR_INVALID_PARAM;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_keepDays = 30 * (index + 1);
    SqliteStatement q(m_db.handle(),
                      "INSERT OR REPLACE INTO options (name, value) VALUES ('keepDays', ?)");
    q.bind(1, int64_t(m_keepDays));
    if (!q.run())
        return TELVO_ERR_FAILED;
    pruneLocked(static_cast<int64_t>(time(nullptr)));
    return TELVO_OK;
}

} // namespace telvo
