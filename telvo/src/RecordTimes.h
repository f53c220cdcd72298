// The times a device's record may carry. A device answers what it likes; the
// library keeps only records whose begin and end lie between 1970 and 2106
// (the range of an unsigned 32-bit count of seconds, which every recorder
// clock fits) and whose end comes after the begin. Within these bounds no sum
// or difference of record times can overflow.
#pragma once

#include "telvo/wire/RecordMessages.h"

#include <cstdint>

namespace telvo {

// 1970-01-01 00:00:00 UTC.
constexpr int64_t kEarliestRecordTime = 0;
// 2106-02-07 06:28:15 UTC.
constexpr int64_t kLatestRecordTime = 0xFFFFFFFFll;

inline bool plausibleRecordTimes(int64_t begin, int64_t end)
{
    return begin >= kEarliestRecordTime && end <= kLatestRecordTime && end > begin;
}

inline bool plausibleRecord(const kova::wire::WireRecord& r)
{
    return plausibleRecordTimes(r.begin, r.end);
}

} // namespace telvo
