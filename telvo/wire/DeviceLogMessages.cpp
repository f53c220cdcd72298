/*
 * Turns the device log's request and answer into payload bytes and back. Each decode reads fields
 * in the order its encode writes them, so the two must change together, and it accepts only
 * payloads with nothing left over.
 */
#include "DeviceLogMessages.h"

namespace kova::wire {

std::vector<uint8_t> encode(const DeviceLogRequest& m)
{
    PayloadWriter w;
    w.i32(m.type);
    w.i64(m.begin);
    w.i64(m.end);
    w.i32(m.mode);
    return std::move(w.data());
}

bool decode(const uint8_t* p, size_t n, DeviceLogRequest& m)
{
    PayloadReader r(p, n);
    return r.i32(m.type) && r.i64(m.begin) && r.i64(m.end) && r.i32(m.mode) && r.atEnd();
}

std::vector<uint8_t> encode(const DeviceLogResponse& m)
{
    PayloadWriter w;
    w.i32(m.result);
    w.i32(m.hasPrevious);
    w.i32(m.hasNext);
    // Caps the page at what decode accepts: of 300 entries, the first 256 are written and the last
    // 44 dropped.
    const size_t count =
        m.entries.size() < kMaxLogEntriesPerAnswer ? m.entries.size() : kMaxLogEntriesPerAnswer;
    w.u32(static_cast<uint32_t>(count));
    for (size_t i = 0; i < count; ++i) {
        const DeviceLogEntry& e = m.entries[i];
        w.i32(e.type);
        w.i32(e.subtype);
        w.i64(e.time);
        w.text(e.user);
        w.text(e.data);
    }
    return std::move(w.data());
}

bool decode(const uint8_t* p, size_t n, DeviceLogResponse& m)
{
    PayloadReader r(p, n);
    uint32_t count = 0;
    // The count is bounded before the loop, so 257 fails before any entry is read.
    if (!r.i32(m.result) || !r.i32(m.hasPrevious) || !r.i32(m.hasNext) || !r.u32(count) ||
        count > kMaxLogEntriesPerAnswer)
        return false;
    // Clears what m held before; a failure below leaves the entries read so far.
    m.entries.clear();
    for (uint32_t i = 0; i < count; ++i) {
        DeviceLogEntry e;
        if (!r.i32(e.type) || !r.i32(e.subtype) || !r.i64(e.time) || !r.text(e.user) ||
            !r.text(e.data))
            return false;
        m.entries.push_back(std::move(e));
    }
    return r.atEnd();
}

} // namespace kova::wire
