/*
 * Keeps an index of picture files in a SQLite table and answers searches over it, while the files
 * themselves stay where they were written. A picture enters as a row through a single insert or a
 * bulk transaction. Searches select rows by time span, channel and type and turn the stored
 * seconds into local calendar fields. Deleting looks the path up first, then removes the file and
 * last the row. The public methods hold one mutex for their whole database work, so calls from
 * several threads run one after another.
 */
#include "PictureStore.h"

#include "Text.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <set>
#include <sys/stat.h>

namespace telvo {

namespace {

constexpr int kPlaybackKind = 2;

// The search's parameters 1 to 9: span, channel (0 every one) and type (0 every kind,
// 1 every kind but playback, 2 playback).
void bindFilter(SqliteStatement& q, int channel, int64_t from, int64_t to, int type)
{
    // The numbers follow the question marks of both statements in query(), so a change to their
    // WHERE clause must be matched here. With type 1 the last condition reads (1 = 0 OR (1 = 1 AND
    // kind <> 2) OR (1 = 2 AND kind = 2)), which leaves the kinds other than 2. A type outside 0
    // to 2 matches no row.
    q.bind(1, from)
        .bind(2, to)
        .bind(3, int64_t(channel))
        .bind(4, int64_t(channel))
        .bind(5, int64_t(type))
        .bind(6, int64_t(type))
        .bind(7, int64_t(kPlaybackKind))
        .bind(8, int64_t(type))
        .bind(9, int64_t(kPlaybackKind));
}

} // namespace

int64_t pictureTakenAt(const std::string& path, int64_t now)
{
    struct stat info;
    // A folder, a missing file or a modification time at or before 1970 gives no usable capture
    // time.
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_mtime <= 0)
        return now;
    return static_cast<int64_t>(info.st_mtime);
}

bool PictureStore::open(const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_db.open(path) &&
           m_db.exec("CREATE TABLE IF NOT EXISTS pictures ("
                     " id INTEGER PRIMARY KEY AUTOINCREMENT, time INTEGER NOT NULL,"
                     " channel INTEGER NOT NULL, kind INTEGER NOT NULL,"
                     " device_name TEXT NOT NULL, path TEXT NOT NULL)") &&
           // Searches are by time span, deletions by path.
           m_db.exec("CREATE INDEX IF NOT EXISTS pictures_time ON pictures (time)") &&
           m_db.exec("CREATE INDEX IF NOT EXISTS pictures_path ON pictures (path)");
}

int PictureStore::add(int channel, const std::string& deviceName, const std::string& path, int kind,
                      int64_t time)
{
    // The path must fit the fixed array of Telvo_PictureInfo with its closing zero. Cut short
    // there, it would no longer equal the stored path that remove() looks for.
    if (path.empty() || path.size() >= sizeof(Telvo_PictureInfo::path))
        return TELVO_ERR_INVALID_PARAM;
    std::lock_guard<std::mutex> lock(m_mutex);
    SqliteStatement q(m_db.handle(), "INSERT INTO pictures (time, channel, kind, device_name,"
                                     " path) VALUES (?, ?, ?, ?, ?)");
    // A negative channel is stored as 0, which a search reads as every channel; such a picture is
    // therefore found only when no channel is chosen.
    q.bind(1, time)
        .bind(2, int64_t(channel < 0 ? 0 : channel))
        .bind(3, int64_t(kind))
        .bind(4, deviceName)
        .bind(5, path);
    return q.run() ? TELVO_OK : TELVO_ERR_FAILED;
}

int PictureStore::addMany(const Telvo_PictureInfo* pictures, const int64_t* times, int count)
{
    if (!pictures || !times || count < 0)
        return TELVO_ERR_INVALID_PARAM;
    std::lock_guard<std::mutex> lock(m_mutex);
    // Without the transaction SQLite would commit each insert by itself, which is slow for many
    // rows.
    if (!m_db.exec("BEGIN"))
        return TELVO_ERR_FAILED;
    int added = 0;
    for (int i = 0; i < count; ++i) {
        const Telvo_PictureInfo& p = pictures[i];
        const std::string path = readText(p.path);
        if (path.empty())
            continue;
        SqliteStatement q(m_db.handle(), "INSERT INTO pictures (time, channel, kind, device_name,"
                                         " path) VALUES (?, ?, ?, ?, ?)");
        q.bind(1, times[i])
            .bind(2, int64_t(p.channel))
            .bind(3, int64_t(p.kind))
            .bind(4, readText(p.deviceName))
            .bind(5, path);
        if (q.run())
            ++added;
    }
    return m_db.exec("COMMIT") ? added : TELVO_ERR_FAILED;
}

int PictureStore::query(int channel, int64_t from, int64_t to, Telvo_PictureInfo* out, int capacity,
                        int type)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Both ends of the span are included, here and in the search below.
    if (!out || capacity <= 0) {
        // Only the number: no record is filled.
        SqliteStatement count(m_db.handle(),
                              "SELECT COUNT(*) FROM pictures"
                              " WHERE time BETWEEN ? AND ? AND (? = 0 OR channel = ?)"
                              " AND (? = 0 OR (? = 1 AND kind <> ?) OR (? = 2 AND kind = ?))");
        bindFilter(count, channel, from, to, type);
        return count.step() ? static_cast<int>(count.int64(0)) : 0;
    }
    SqliteStatement q(m_db.handle(),
                      "SELECT id, time, channel, kind, device_name, path FROM pictures"
                      " WHERE time BETWEEN ? AND ? AND (? = 0 OR channel = ?)"
                      " AND (? = 0 OR (? = 1 AND kind <> ?) OR (? = 2 AND kind = ?))"
                      " ORDER BY time, id");
    bindFilter(q, channel, from, to, type);
    int n = 0;
    while (q.step()) {
        // Rows beyond the capacity are still counted but not copied. With 250 matches and room for
        // 100, the 100 earliest are filled and 250 is returned, so the caller must not take the
        // result as the number of filled records.
        if (out && n < capacity) {
            Telvo_PictureInfo& p = out[n];
            std::memset(&p, 0, sizeof(p));
            const time_t t = static_cast<time_t>(q.int64(1));
            struct tm local;
            localtime_r(&t, &local);
            p.id = static_cast<int32_t>(q.int64(0));
            p.year = local.tm_year + 1900;
            p.month = local.tm_mon + 1;
            p.day = local.tm_mday;
            p.hour = local.tm_hour;
            p.minute = local.tm_min;
            p.second = local.tm_sec;
            p.channel = static_cast<int32_t>(q.int64(2));
            p.kind = static_cast<int32_t>(q.int64(3));
            copyText(p.deviceName, q.text(4));
            copyText(p.path, q.text(5));
        }
        ++n;
    }
    return n;
}

int PictureStore::remove(const std::vector<std::string>& paths)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    int removed = 0;
    // The set drops repeated paths, so that a path given twice is counted once.
    for (const std::string& path : std::set<std::string>(paths.begin(), paths.end())) {
        SqliteStatement known(m_db.handle(), "SELECT 1 FROM pictures WHERE path = ? LIMIT 1");
        known.bind(1, path);
        if (!known.step())
            continue; // not a picture of the store: its file is left alone
        // The file goes before the row: if the removal fails, the row still lists the picture and
        // a later call can try again.
        if (std::remove(path.c_str()) != 0 && errno != ENOENT)
            continue; // the file stays, and so does its record
        SqliteStatement q(m_db.handle(), "DELETE FROM pictures WHERE path = ?");
        q.bind(1, path);
        if (q.run())
            ++removed;
    }
    return removed;
}

} // namespace telvo
