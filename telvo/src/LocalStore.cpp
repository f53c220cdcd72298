/*
 * Keeps record plans, settings, named values and the list of recorded files in one SQLite
 * database. Plans and settings are stored as the raw bytes of their structs, one row per channel
 * or a single row, and go through load() and store(). Those two expect m_mutex to be held by the
 * public method calling them. The mutex is not recursive, so methods built on another public one,
 * such as text() on value() or addRecordFile() on addRecordFiles(), take no lock themselves.
 */
#include "LocalStore.h"

#include <cstring>

namespace telvo {

namespace {

// Stored rows are keyed from 0 to TELVO_MAX_LIVE_WINDOWS - 1. The -1 for all channels fails here,
// so the plan methods handle it before they ask.
bool validChannel(int channel)
{
    return channel >= 0 && channel < TELVO_MAX_LIVE_WINDOWS;
}

// The rows of a query of record_files' channel, path, begin_time, end_time, bytes,
// record_type and device_key.
std::vector<LocalStore::RecordFile> recordFilesOf(SqliteStatement& q)
{
    std::vector<LocalStore::RecordFile> out;
    // Columns are read by position: a SELECT that lists them in another order would fill the wrong
    // fields.
    while (q.step()) {
        LocalStore::RecordFile f;
        f.channel = static_cast<int>(q.int64(0));
        f.path = q.text(1);
        f.begin = q.int64(2);
        f.end = q.int64(3);
        f.bytes = q.int64(4);
        f.recordType = static_cast<int>(q.int64(5));
        f.deviceKey = q.text(6);
        out.push_back(std::move(f));
    }
    return out;
}

// A store of an earlier version lacks the columns added since.
bool hasColumn(sqlite3* db, const char* table, const std::string& column)
{
    SqliteStatement q(db, "SELECT name FROM pragma_table_info(?)");
    q.bind(1, std::string(table));
    while (q.step()) {
        if (q.text(0) == column)
            return true;
    }
    return false;
}

// Texts read back from the file are terminated whatever the file holds.
void terminate(char* text, size_t size)
{
    // The last byte is given up for the terminator, so a text that filled the whole array loses
    // its final character.
    text[size - 1] = '\0';
}

} // namespace

bool LocalStore::open(const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The chain stops at the first step that fails. The column check has to follow the creation of
    // record_files: a new table already has device_key and skips the ALTER, while an older one is
    // left alone by CREATE and gets the column here, with an empty key in its existing rows.
    return m_db.open(path) &&
           m_db.exec("CREATE TABLE IF NOT EXISTS record_plans ("
                     " channel INTEGER PRIMARY KEY, record BLOB NOT NULL)") &&
           m_db.exec("CREATE TABLE IF NOT EXISTS record_settings ("
                     " id INTEGER PRIMARY KEY, record BLOB NOT NULL)") &&
           m_db.exec("CREATE TABLE IF NOT EXISTS alarm_settings ("
                     " channel INTEGER PRIMARY KEY, record BLOB NOT NULL)") &&
           m_db.exec("CREATE TABLE IF NOT EXISTS local_values ("
                     " name TEXT PRIMARY KEY, value BLOB NOT NULL)") &&
           m_db.exec("CREATE TABLE IF NOT EXISTS record_files ("
                     " id INTEGER PRIMARY KEY AUTOINCREMENT, channel INTEGER NOT NULL,"
                     " path TEXT NOT NULL, begin_time INTEGER NOT NULL, end_time INTEGER NOT NULL,"
                     " bytes INTEGER NOT NULL, record_type INTEGER NOT NULL,"
                     " device_key TEXT NOT NULL DEFAULT '')") &&
           // Files entered before the key was kept keep their window.
           (hasColumn(m_db.handle(), "record_files", "device_key") ||
            m_db.exec("ALTER TABLE record_files ADD COLUMN device_key TEXT NOT NULL DEFAULT ''"));
}

bool LocalStore::load(const char* sql, int64_t key, void* out, size_t size)
{
    SqliteStatement q(m_db.handle(), sql);
    q.bind(1, key);
    if (!q.step())
        return false;
    // The bytes are copied straight over a struct, so a blob of any other size counts as not
    // stored and out stays untouched. Changing the size of a stored struct therefore makes its old
    // rows read as absent.
    const std::vector<uint8_t> blob = q.blob(0);
    if (blob.size() != size)
        return false;
    std::memcpy(out, blob.data(), size);
    return true;
}

bool LocalStore::store(const char* sql, int64_t key, const void* data, size_t size)
{
    SqliteStatement q(m_db.handle(), sql);
    q.bind(1, key).bind(2, data, size);
    return q.run();
}

int LocalStore::recordPlan(int channel, Telvo_RecordPlan* plan)
{
    if (!plan)
        return TELVO_ERR_INVALID_PARAM;
    // Channel -1 (every channel) reads what the first channel holds.
    const int key = channel < 0 ? 0 : channel;
    if (!validChannel(key))
        return TELVO_ERR_INVALID_PARAM;
    std::lock_guard<std::mutex> lock(m_mutex);
    Telvo_RecordPlan stored;
    if (!load("SELECT record FROM record_plans WHERE channel = ?", key, &stored, sizeof(stored)))
        return TELVO_ERR_FAILED;
    // The caller gets back the channel it asked for: a request for -1 reads row 0 but returns a
    // plan marked -1.
    stored.channel = channel;
    *plan = stored;
    return TELVO_OK;
}

int LocalStore::setRecordPlan(const Telvo_RecordPlan& plan)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    static const char* kSql = "INSERT OR REPLACE INTO record_plans (channel, record) VALUES (?, ?)";
    // Only -1 means every channel here; other negative numbers are refused below. The copies go
    // into rows 0 to TELVO_GRID_WINDOWS - 1 in one transaction, and the loop ends at the first row
    // that fails, so that the rollback takes back the rows before it.
    if (plan.channel == -1) {
        m_db.exec("BEGIN");
        bool ok = true;
        for (int c = 0; c < TELVO_GRID_WINDOWS && ok; ++c) {
            Telvo_RecordPlan p = plan;
            // The record repeats its row's key, so each copy needs its own channel instead of the
            // -1.
            p.channel = c;
            ok = store(kSql, c, &p, sizeof(p));
        }
        m_db.exec(ok ? "COMMIT" : "ROLLBACK");
        return ok ? TELVO_OK : TELVO_ERR_FAILED;
    }
    if (!validChannel(plan.channel))
        return TELVO_ERR_INVALID_PARAM;
    return store(kSql, plan.channel, &plan, sizeof(plan)) ? TELVO_OK : TELVO_ERR_FAILED;
}

int LocalStore::recordSettings(Telvo_RecordSettings* settings)
{
    if (!settings)
        return TELVO_ERR_INVALID_PARAM;
    std::lock_guard<std::mutex> lock(m_mutex);
    Telvo_RecordSettings stored;
    // The settings are a single row, always under id 1; setRecordSettings() replaces that same
    // row.
    if (!load("SELECT record FROM record_settings WHERE id = ?", 1, &stored, sizeof(stored)))
        return TELVO_ERR_FAILED;
    // Callers use the count to walk the paths array, so a stored count outside it, such as -1, is
    // read as no paths. The rest of the settings is still returned.
    if (stored.pathCount < 0 || stored.pathCount > TELVO_MAX_RECORD_PATHS)
        stored.pathCount = 0;
    for (auto& path : stored.paths)
        terminate(path, sizeof(path));
    *settings = stored;
    return TELVO_OK;
}

int LocalStore::setRecordSettings(const Telvo_RecordSettings& settings)
{
    if (settings.pathCount < 0 || settings.pathCount > TELVO_MAX_RECORD_PATHS)
        return TELVO_ERR_INVALID_PARAM;
    std::lock_guard<std::mutex> lock(m_mutex);
    return store("INSERT OR REPLACE INTO record_settings (id, record) VALUES (?, ?)", 1, &settings,
                 sizeof(settings))
               ? TELVO_OK
               : TELVO_ERR_FAILED;
}

// A null pointer, a bad channel and a channel with nothing stored all give -1, and the caller's
// struct is then left unchanged.
int LocalStore::alarmSettings(int channel, Telvo_AlarmSettings* settings)
{
    if (!settings || !validChannel(channel))
        return -1;
    std::lock_guard<std::mutex> lock(m_mutex);
    Telvo_AlarmSettings stored;
    if (!load("SELECT record FROM alarm_settings WHERE channel = ?", channel, &stored,
              sizeof(stored)))
        return -1;
    for (auto& entry : stored.entries)
        terminate(entry.soundFile, sizeof(entry.soundFile));
    *settings = stored;
    return TELVO_OK;
}

int LocalStore::setAlarmSettings(int channel, const Telvo_AlarmSettings& settings)
{
    if (!validChannel(channel))
        return TELVO_ERR_INVALID_PARAM;
    // The channel argument decides the row, and the stored copy is made to agree with it whatever
    // the caller's struct says.
    Telvo_AlarmSettings copy = settings;
    copy.channel = channel;
    std::lock_guard<std::mutex> lock(m_mutex);
    return store("INSERT OR REPLACE INTO alarm_settings (channel, record) VALUES (?, ?)", channel,
                 &copy, sizeof(copy))
               ? TELVO_OK
               : TELVO_ERR_FAILED;
}

bool LocalStore::value(const std::string& key, std::vector<uint8_t>* out)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    SqliteStatement q(m_db.handle(), "SELECT value FROM local_values WHERE name = ?");
    q.bind(1, key);
    if (!q.step())
        return false;
    *out = q.blob(0);
    return true;
}

bool LocalStore::setValue(const std::string& key, const void* data, size_t size)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    SqliteStatement q(m_db.handle(),
                      "INSERT OR REPLACE INTO local_values (name, value) VALUES (?, ?)");
    q.bind(1, key).bind(2, data, size);
    return q.run();
}

std::string LocalStore::text(const std::string& key, const std::string& fallback)
{
    std::vector<uint8_t> v;
    if (!value(key, &v))
        return fallback;
    // Built from the blob's length, not up to a terminator, so a zero byte inside the text
    // survives.
    return std::string(v.begin(), v.end());
}

bool LocalStore::setText(const std::string& key, const std::string& text)
{
    return setValue(key, text.data(), text.size());
}

bool LocalStore::addRecordFile(int channel, const std::string& path, int64_t begin, int64_t end,
                               int64_t bytes, int recordType, const std::string& deviceKey)
{
    RecordFile f;
    f.channel = channel;
    f.path = path;
    f.begin = begin;
    f.end = end;
    f.bytes = bytes;
    f.recordType = recordType;
    f.deviceKey = deviceKey;
    return addRecordFiles({f});
}

bool LocalStore::addRecordFiles(const std::vector<RecordFile>& files)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // One transaction for the whole list keeps it all or nothing. The statement is prepared once
    // and reset before each file, as a statement that has run must be reset before it takes new
    // values.
    if (!m_db.exec("BEGIN"))
        return false;
    SqliteStatement q(m_db.handle(),
                      "INSERT INTO record_files (channel, path, begin_time, end_time, bytes,"
                      " record_type, device_key) VALUES (?, ?, ?, ?, ?, ?, ?)");
    bool ok = true;
    for (const RecordFile& f : files) {
        if (!ok)
            break;
        ok = q.reset()
                 .bind(1, int64_t(f.channel))
                 .bind(2, f.path)
                 .bind(3, f.begin)
                 .bind(4, f.end)
                 .bind(5, f.bytes)
                 .bind(6, int64_t(f.recordType))
                 .bind(7, f.deviceKey)
                 .run();
    }
    // True needs both a COMMIT that worked and every insert before it; the trailing ok keeps a
    // successful ROLLBACK from being reported as success.
    return m_db.exec(ok ? "COMMIT" : "ROLLBACK") && ok;
}

std::set<std::string> LocalStore::recordFilePaths()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::set<std::string> paths;
    // A path entered in several rows comes out once, as the set drops repeats.
    SqliteStatement q(m_db.handle(), "SELECT path FROM record_files");
    while (q.step())
        paths.insert(q.text(0));
    return paths;
}

std::vector<LocalStore::RecordFile> LocalStore::recordFiles(int64_t from, int64_t to)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    SqliteStatement q(m_db.handle(),
                      "SELECT channel, path, begin_time, end_time, bytes, record_type,"
                      " device_key FROM record_files WHERE begin_time < ? AND end_time > ?"
                      " ORDER BY begin_time, channel");
    // The end of the range is bound first, to match the order in the query. Both comparisons are
    // strict: a file from 100 to 200 is found for the range 150 to 300, but not for 200 to 300 or
    // 50 to 100.
    q.bind(1, to).bind(2, from);
    return recordFilesOf(q);
}

std::vector<LocalStore::RecordFile> LocalStore::earliestRecordFiles(const std::string& pathPrefix,
                                                                    int count)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A plain comparison of the path's beginning: the prefix holds no pattern.
    SqliteStatement q(m_db.handle(),
                      "SELECT channel, path, begin_time, end_time, bytes, record_type,"
                      " device_key FROM record_files WHERE record_type = ?1"
                      " AND substr(path, 1, length(?2)) = ?2"
                      " ORDER BY begin_time, id LIMIT ?3");
    // The prefix is bound once and used twice through ?2. It is compared as characters, not as a
    // folder: /rec also matches /record/a, so a caller that means one folder has to end the prefix
    // with a slash. Files with the same begin come in the order they were entered.
    q.bind(1, int64_t(kRecordTypeRegular)).bind(2, pathPrefix).bind(3, int64_t(count));
    return recordFilesOf(q);
}

// Paths are not unique in the table, so every row with this path goes. Only the entry is removed
// here, not the file on disk.
bool LocalStore::removeRecordFile(const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    SqliteStatement q(m_db.handle(), "DELETE FROM record_files WHERE path = ?");
    q.bind(1, path);
    return q.run();
}

} // namespace telvo
