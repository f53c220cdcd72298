// A small RAII layer over SQLite. Every value reaches SQL as a bound
// parameter; statements are plain constant texts.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace telvo {

class SqliteStatement
{
public:
    SqliteStatement(sqlite3* db, const char* sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool valid() const { return m_stmt != nullptr; }
    SqliteStatement& bind(int index, int64_t value);
    SqliteStatement& bind(int index, const std::string& value);
    SqliteStatement& bind(int index, const void* data, size_t size);
    // true while a row is available; false when done or on error (see failed()).
    bool step();
    bool run(); // step through to the end; true when no error occurred
    // Ready to run again with new values (keeps the prepared statement).
    SqliteStatement& reset();
    bool failed() const { return m_failed; }

    int64_t int64(int column) const;
    std::string text(int column) const;
    std::vector<uint8_t> blob(int column) const;

private:
    sqlite3_stmt* m_stmt = nullptr;
    bool m_failed = false;
};

class SqliteDb
{
public:
    SqliteDb() = default;
    ~SqliteDb();
    SqliteDb(const SqliteDb&) = delete;
    SqliteDb& operator=(const SqliteDb&) = delete;

    // Whether open() checks the whole file before anything is written to it (a file
    // that grows without bound is checked apart, through a connection of its own).
    enum class Check { Whole, Apart };
    bool open(const std::string& path, Check check = Check::Whole);
    // Opens an existing file for reading only, without checking it.
    bool openReadOnly(const std::string& path);
    bool exec(const char* sql);
    // SQLite's quick check of the whole file finds nothing wrong.
    bool isIntact() const;
    // The same check at half speed at most, pausing between its steps (never inside
    // one, where it may hold a lock of SQLite's) to leave the processor to others;
    // it ends once `stop` is set. Unknown: it could not read the file (busy, an
    // error of the disk, stopped), which tells nothing of damage.
    enum class Integrity { Whole, Damaged, Unknown };
    Integrity checkGivingWay(const std::atomic<bool>& stop) const;
    int64_t lastInsertId() const;
    sqlite3* handle() const { return m_db; }
    const std::string& path() const { return m_path; }

private:
    sqlite3* m_db = nullptr;
    std::string m_path;
};

} // namespace telvo
