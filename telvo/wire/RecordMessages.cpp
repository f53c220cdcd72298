/*
 * Converts the record search request and its answer to payload bytes and back. An answer is a
 * result, a count and then that many fixed-size records.
 */
#include "RecordMessages.h"

namespace kova::wire {

std::vector<uint8_t> encode(const RecordSearchRequest& m)
{
    PayloadWriter w;
    w.i32(m.channel);
    w.i64(m.from);
    w.i64(m.to);
    return std::move(w.data());
}

bool decode(const uint8_t* p, size_t n, RecordSearchRequest& m)
{
    PayloadReader r(p, n);
    return r.i32(m.channel) && r.i64(m.from) && r.i64(m.to) && r.atEnd();
}

std::vector<uint8_t> encode(const RecordSearchResponse& m)
{
    PayloadWriter w;
    w.i32(m.result);
    w.u32(static_cast<uint32_t>(m.records.size()));
    for (const WireRecord& rec : m.records) {
        w.i32(rec.channel);
        w.i32(rec.type);
        w.i64(rec.begin);
        w.i64(rec.end);
        w.i32(rec.sizeKb);
    }
    return std::move(w.data());
}

bool decode(const uint8_t* p, size_t n, RecordSearchResponse& m)
{
    PayloadReader r(p, n);
    uint32_t count = 0;
    // The cap bounds what is reserved below. Two records need 8 + 2 * 28 = 64 bytes; with 63, the
    // next check refuses them because 55 / 28 gives 1.
    if (!r.i32(m.result) || !r.u32(count) || count > kMaxRecordsPerAnswer)
        return false;
    // The count must match the bytes that follow exactly, before anything is reserved.
    if (n < 8 || (n - 8) / kWireRecordSize != count || (n - 8) % kWireRecordSize != 0)
        return false;
    // Old records are dropped only once the sizes agree, though m.result has already been
    // overwritten by then.
    m.records.clear();
    m.records.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        WireRecord rec;
        if (!r.i32(rec.channel) || !r.i32(rec.type) || !r.i64(rec.begin) || !r.i64(rec.end) ||
            !r.i32(rec.sizeKb))
            return false;
        m.records.push_back(rec);
    }
    return r.atEnd();
}

} // namespace kova::wire
