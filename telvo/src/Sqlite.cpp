/*
 * Wraps SQLite connections and prepared statements so that handles are released by destructors and
 * errors collect in a flag or a bool instead of exceptions. A statement is prepared in its
 * constructor, takes its values through the chained bind() calls, is driven by step() or run(),
 * and has its columns read while a row is current. An error on the way sticks, so one look at
 * failed() or at run()'s result after a chain is enough. The integrity checks run through the same
 * statement class, one of them at a reduced pace under a progress handler.
 */
#include "Sqlite.h"

#include "FileModes.h"

#include <sqlite3.h>

#include <chrono>
#include <thread>

namespace telvo {

SqliteStatement::SqliteStatement(sqlite3* db, const char* sql)
{
    if (!db || sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK) {
        m_stmt = nullptr;
        m_failed = true;
    }
}

SqliteStatement::~SqliteStatement()
{
    // Finalizing null does nothing, so a statement that never prepared needs no case of its own.
    sqlite3_finalize(m_stmt);
}

SqliteStatement& SqliteStatement::bind(int index, int64_t value)
{
    if (m_stmt && sqlite3_bind_int64(m_stmt, index, value) != SQLITE_OK)
        m_failed = true;
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, const std::string& value)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once, so the caller's string may be gone
    // before step() runs.
    if (m_stmt && sqlite3_bind_text(m_stmt, index, value.data(), static_cast<int>(value.size()),
                                    SQLITE_TRANSIENT) != SQLITE_OK)
        m_failed = true;
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, const void* data, size_t size)
{
    if (m_stmt && sqlite3_bind_blob(m_stmt, index, data, static_cast<int>(size),
                                    SQLITE_TRANSIENT) != SQLITE_OK)
        m_failed = true;
    return *this;
}

bool SqliteStatement::step()
{
    // A failed bind stops the statement here, before it could run with a parameter left NULL.
    if (!m_stmt || m_failed)
        return false;
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        m_failed = true;
    return false;
}

bool SqliteStatement::run()
{
    while (step()) {
    }
    return !m_failed;
}

SqliteStatement& SqliteStatement::reset()
{
    if (m_stmt) {
        // SQLite refuses new bindings on a statement that is still mid-run, so the reset comes
        // first. A statement that never prepared keeps its failed flag.
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
        m_failed = false;
    }
    return *this;
}

int64_t SqliteStatement::int64(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

std::string SqliteStatement::text(int column) const
{
    const unsigned char* t = sqlite3_column_text(m_stmt, column);
    // Asked after the text call, the byte count is that of the UTF-8 form; it also keeps text with
    // embedded zero bytes whole.
    const int n = sqlite3_column_bytes(m_stmt, column);
    return t ? std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(n))
             : std::string();
}

std::vector<uint8_t> SqliteStatement::blob(int column) const
{
    const auto* p = static_cast<const uint8_t*>(sqlite3_column_blob(m_stmt, column));
    const int n = sqlite3_column_bytes(m_stmt, column);
    return p ? std::vector<uint8_t>(p, p + n) : std::vector<uint8_t>();
}

SqliteDb::~SqliteDb()
{
    // SQLite refuses to close a connection that still has unfinalized statements, so each
    // SqliteStatement must be destroyed before its database.
    sqlite3_close(m_db);
}

bool SqliteDb::open(const std::string& path, Check check)
{
    m_path = path;
    // Made private before SQLite writes anything; its journal files take
    // the database file's mode.
    if (!prepareFile(path, kStoreFileMode))
        return false;
    if (sqlite3_open_v2(path.c_str(), &m_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX |
                            SQLITE_OPEN_NOFOLLOW,
                        nullptr) != SQLITE_OK) {
        // SQLite usually hands out a connection even when opening fails, and it has to be closed
        // all the same.
        sqlite3_close(m_db);
        m_db = nullptr;
        return false;
    }
    sqlite3_busy_timeout(m_db, 5000);
    // A store damaged past its first page (a disk fault, a write cut short) opens like
    // a whole one, and each later read or write of it would fail on its own. It is
    // refused here instead, before anything is written to it.
    if (check == Check::Whole && !isIntact()) {
        sqlite3_close(m_db);
        m_db = nullptr;
        return false;
    }
    exec("PRAGMA journal_mode=WAL");
    exec("PRAGMA synchronous=NORMAL");
    return true;
}

bool SqliteDb::openReadOnly(const std::string& path)
{
    m_path = path;
    if (sqlite3_open_v2(path.c_str(), &m_db,
                        SQLITE_OPEN_READONLY | SQLITE_OPEN_FULLMUTEX | SQLITE_OPEN_NOFOLLOW,
                        nullptr) != SQLITE_OK) {
        sqlite3_close(m_db);
        m_db = nullptr;
        return false;
    }
    sqlite3_busy_timeout(m_db, 5000);
    return true;
}

bool SqliteDb::isIntact() const
{
    SqliteStatement check(m_db, "PRAGMA quick_check(1)");
    return check.step() && check.text(0) == "ok";
}

namespace {

struct GivingWay
{
    const std::atomic<bool>& stop;
    std::chrono::steady_clock::time_point workingSince = std::chrono::steady_clock::now();
};

// SQLite's progress handler, between the check's steps: after each 2 ms of work a
// pause as long. Non-zero ends the check.
int giveWay(void* context)
{
    constexpr auto kSlice = std::chrono::milliseconds(2);
    auto* way = static_cast<GivingWay*>(context);
    if (way->stop.load())
        return 1;
    if (std::chrono::steady_clock::now() - way->workingSince >= kSlice) {
        std::this_thread::sleep_for(kSlice);
        // Counted from after the pause, so the sleep is not taken for work.
        way->workingSince = std::chrono::steady_clock::now();
    }
    return 0;
}

} // namespace

SqliteDb::Integrity SqliteDb::checkGivingWay(const std::atomic<bool>& stop) const
{
    if (!m_db)
        return Integrity::Unknown;
    GivingWay way{stop};
    // Every thousand steps of SQLite's machine: some microseconds of work.
    sqlite3_progress_handler(m_db, 1000, giveWay, &way);
    Integrity integrity = Integrity::Unknown;
    {
        SqliteStatement check(m_db, "PRAGMA quick_check(1)");
        if (check.step()) {
            // Its one row: "ok", or the first thing found wrong.
            integrity = check.text(0) == "ok" ? Integrity::Whole : Integrity::Damaged;
        } else {
            // The low byte is the primary code: SQLITE_CORRUPT_INDEX, 779, becomes 11,
            // SQLITE_CORRUPT.
            const int error = sqlite3_errcode(m_db) & 0xff;
            if (error == SQLITE_CORRUPT || error == SQLITE_NOTADB)
                integrity = Integrity::Damaged;
        }
    }
    // The handler points at a local of this function and must be gone before it returns.
    sqlite3_progress_handler(m_db, 0, nullptr, nullptr);
    // A check that was told to stop may have ended early, so its finding is not used.
    return stop.load() ? Integrity::Unknown : integrity;
}

bool SqliteDb::exec(const char* sql)
{
    return m_db && sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

int64_t SqliteDb::lastInsertId() const
{
    return sqlite3_last_insert_rowid(m_db);
}

} // namespace telvo
