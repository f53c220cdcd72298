// The client's operation log in SQLite, indexed by time. Every function may be
// called from several threads at once.
#pragma once

#include "Sqlite.h"
#include "telvo/TelvoClient.h"

#include <cstdint>
#include <mutex>
#include <string>

namespace telvo {

class OperationLog
{
public:
    bool open(const std::string& path);
    int write(const Telvo_LogInfo& entry);
    int query(int channel, int kind, int code, int64_t from, int64_t to, Telvo_LogInfo* out,
              int capacity);
    int backup(int64_t from, int64_t to, Telvo_LogInfo* out, int capacity, const char* textFile);
    // index 0, 1, 2: keep 30, 60 or 90 days.
    int setKeepIndex(int index);

    // Local date and time of a record as seconds since 1970; -1 when invalid.
    static int64_t entryTime(const Telvo_LogInfo& entry);

private:
    struct Filter
    {
        int channel = -1;
        int kind = 0;
        int code = -1;
        int64_t from = 0;
        int64_t to = 0;
    };
    int select(const Filter& f, Telvo_LogInfo* out, int capacity, std::string* text);
    void pruneLocked(int64_t now);

    std::mutex m_mutex;
    SqliteDb m_db;
    int m_keepDays = 30;
    int m_writesSincePrune = 0;
};

} // namespace telvo
