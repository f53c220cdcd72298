// Local settings the library keeps for the program: record plans, record
// storage settings and alarm reactions per channel (SQLite).
#pragma once

#include "Sqlite.h"
#include "telvo/TelvoClient.h"

#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace telvo {

class LocalStore
{
public:
    bool open(const std::string& path);
    int recordPlan(int channel, Telvo_RecordPlan* plan);
    int setRecordPlan(const Telvo_RecordPlan& plan);
    int recordSettings(Telvo_RecordSettings* settings);
    int setRecordSettings(const Telvo_RecordSettings& settings);
    int alarmSettings(int channel, Telvo_AlarmSettings* settings);
    int setAlarmSettings(int channel, const Telvo_AlarmSettings& settings);

    // Small values by name (window settings, capture folder, round-robin time).
    bool value(const std::string& key, std::vector<uint8_t>* out);
    bool setValue(const std::string& key, const void* data, size_t size);
    std::string text(const std::string& key, const std::string& fallback);
    bool setText(const std::string& key, const std::string& text);

    // Files recorded on this PC; a regular (not alarm-started) recording has this type.
    // The device's key, when known, keeps a file with its device wherever the device
    // goes in the list; without one, the window it was recorded in stands.
    static constexpr int kRecordTypeRegular = 3;
    bool addRecordFile(int channel, const std::string& path, int64_t begin, int64_t end,
                       int64_t bytes, int recordType, const std::string& deviceKey = std::string());
    struct RecordFile
    {
        int channel = 0;       // the window it was recorded in
        std::string deviceKey; // empty: entered without it (older stores, found after a crash)
        std::string path;
        int64_t begin = 0;
        int64_t end = 0;
        int64_t bytes = 0;
        int recordType = 0;
    };
    // Enters the files in one transaction; false (and none entered) on failure.
    bool addRecordFiles(const std::vector<RecordFile>& files);
    // The paths of every file recorded on this PC that is entered.
    std::set<std::string> recordFilePaths();
    // The files recorded on this PC that overlap [from, to), sorted by begin.
    std::vector<RecordFile> recordFiles(int64_t from, int64_t to);
    // The earliest regular recordings whose path begins with the prefix, at most
    // count of them, earliest first.
    std::vector<RecordFile> earliestRecordFiles(const std::string& pathPrefix, int count);
    bool removeRecordFile(const std::string& path);

private:
    bool load(const char* sql, int64_t key, void* out, size_t size);
    bool store(const char* sql, int64_t key, const void* data, size_t size);

    std::mutex m_mutex;
    SqliteDb m_db;
};

} // namespace telvo
