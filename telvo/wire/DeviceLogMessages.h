// The messages of the device log: a client asks a device for one page of the
// log it keeps, by type and time span; the device answers the page and
// whether a previous and a next page exist.
#pragma once

#include "WireCodec.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kova::wire {

// Log types: 0 asks for every type; entries carry 1 to 7.
enum DeviceLogType : int32_t {
    LogAll = 0,
    LogSystem = 1,
    LogConfig = 2,
    LogStorage = 3,
    LogAlarm = 4,
    LogRecord = 5,
    LogUser = 6,
    LogFileAccess = 7,
};
constexpr int32_t kMaxDeviceLogType = 7;

// 0 starts a search; 1 and 2 continue the connection's last search.
enum DeviceLogMode : int32_t { LogNewSearch = 0, LogPreviousPage = 1, LogNextPage = 2 };

// A page holds at most this many entries.
constexpr size_t kMaxLogEntriesPerAnswer = 256;

struct DeviceLogRequest
{
    int32_t type = LogAll;
    int64_t begin = 0; // seconds since 1970 (UTC), inclusive
    int64_t end = 0;   // inclusive
    int32_t mode = LogNewSearch;
};

struct DeviceLogEntry
{
    int32_t type = LogSystem;
    int32_t subtype = 0;
    int64_t time = 0; // seconds since 1970 (UTC)
    std::string user;
    std::string data;
    bool operator==(const DeviceLogEntry& o) const
    {
        return type == o.type && subtype == o.subtype && time == o.time && user == o.user &&
               data == o.data;
    }
};

struct DeviceLogResponse
{
    int32_t result = 0;
    int32_t hasPrevious = 0; // 1: a previous page exists
    int32_t hasNext = 0;     // 1: a next page exists
    std::vector<DeviceLogEntry> entries;
};

std::vector<uint8_t> encode(const DeviceLogRequest& m);
std::vector<uint8_t> encode(const DeviceLogResponse& m);
bool decode(const uint8_t* p, size_t n, DeviceLogRequest& m);
bool decode(const uint8_t* p, size_t n, DeviceLogResponse& m);

} // namespace kova::wire
