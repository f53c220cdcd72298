// The messages of the record search: a client asks a device for the
// recordings of a channel (or of all channels) that overlap a time range.
#pragma once

#include "WireCodec.h"

#include <cstdint>
#include <vector>

namespace kova::wire {

// Record types as the library names them.
enum RecordType : int32_t {
    RecordAll = 0,
    RecordIoAlarm = 1,
    RecordMotionAlarm = 2,
    RecordRegular = 3,
    RecordManual = 5,
};

// Size of one record on the wire: i32 channel, i32 type, i64 begin, i64 end, i32 size.
constexpr size_t kWireRecordSize = 28;
// A device answers at most this many records at once (the rest: ask again).
constexpr size_t kMaxRecordsPerAnswer = 65536;

struct RecordSearchRequest
{
    int32_t channel = -1; // -1: every channel
    int64_t from = 0;     // seconds since 1970 (UTC); records that end after it
    int64_t to = 0;       // and begin before it
};

// One recording a device keeps.
struct WireRecord
{
    int32_t channel = 0;
    int32_t type = RecordRegular;
    int64_t begin = 0; // seconds since 1970 (UTC)
    int64_t end = 0;
    int32_t sizeKb = 0;
    bool operator==(const WireRecord& o) const
    {
        return channel == o.channel && type == o.type && begin == o.begin && end == o.end &&
               sizeKb == o.sizeKb;
    }
};

struct RecordSearchResponse
{
    int32_t result = 0;
    std::vector<WireRecord> records; // sorted by begin
};

std::vector<uint8_t> encode(const RecordSearchRequest& m);
std::vector<uint8_t> encode(const RecordSearchResponse& m);
bool decode(const uint8_t* p, size_t n, RecordSearchRequest& m);
bool decode(const uint8_t* p, size_t n, RecordSearchResponse& m);

} // namespace kova::wire
