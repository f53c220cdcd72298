// The sizes a device's record may carry. A device answers what it likes; a size its
// record's length cannot hold at any bit rate a recorder streams is not the record's
// size, and is reported as unknown.
#pragma once

#include "telvo/wire/RecordMessages.h"

#include <cstdint>

namespace telvo {

// The most a second of recording can take, in KB: 1 Gb/s. The library asks a device
// for the bit rates of its streams only for the stream settings, so a record's size is
// checked against the highest bit rate a recorder's stream can have: H.264's highest
// level (6.2) allows 800 Mb/s in the Main profile and 1 Gb/s in High (MaxBR x 1250),
// HEVC's high tier 800 Mb/s, and no recorder's network or disk takes more for one
// channel. At 1 Gb/s a second is 125,000,000 bytes, which this rounds up.
constexpr int64_t kMaxRecordKbPerSecond = 125000;

// Telvo_RecordInfo::sizeKB of a record whose size is not known.
constexpr int32_t kUnknownRecordSize = -1;

// Whether the size fits the record: not negative, and at most the most its length can
// hold (a second more, for begin and end rounded to whole seconds). Times as
// plausibleRecordTimes() takes them.
inline bool plausibleRecordSize(const kova::wire::WireRecord& r)
{
    return r.sizeKb >= 0 && r.sizeKb <= (r.end - r.begin + 1) * kMaxRecordKbPerSecond;
}

} // namespace telvo
