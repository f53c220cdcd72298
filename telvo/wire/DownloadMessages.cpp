/*
 * Serialises the download's start request and end notice field by field; each decode mirrors its
 * encode's order and demands that the payload end there.
 */
#include "DownloadMessages.h"

namespace kova::wire {

std::vector<uint8_t> encode(const DownloadStartRequest& m)
{
    PayloadWriter w;
    w.i32(m.channel);
    w.i64(m.from);
    w.i64(m.to);
    w.u32(m.streamId);
    return std::move(w.data());
}

bool decode(const uint8_t* p, size_t n, DownloadStartRequest& m)
{
    PayloadReader r(p, n);
    // Reading stops at the first failure; the fields after it keep their old values.
    return r.i32(m.channel) && r.i64(m.from) && r.i64(m.to) && r.u32(m.streamId) && r.atEnd();
}

std::vector<uint8_t> encode(const DownloadEnd& m)
{
    PayloadWriter w;
    w.u32(m.streamId);
    w.i64(m.time);
    w.u32(m.frames);
    return std::move(w.data());
}

bool decode(const uint8_t* p, size_t n, DownloadEnd& m)
{
    PayloadReader r(p, n);
    return r.u32(m.streamId) && r.i64(m.time) && r.u32(m.frames) && r.atEnd();
}

} // namespace kova::wire
