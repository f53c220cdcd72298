/*
 * Turns the playback messages into payload bytes and back. Each encode writes its fields in a
 * fixed order and the matching decode reads them in that order, so the two must change together.
 */
#include "PlaybackMessages.h"

namespace kova::wire {

bool isPlaybackSpeed(int32_t speed)
{
    // Doubling from 0x80 to 0x2000 visits seven speeds, so 0x800 is accepted and 0x300 is not,
    // though it lies in range.
    for (int32_t s = PlaybackSlowest; s <= PlaybackFastest; s *= 2) {
        if (s == speed)
            return true;
    }
    return false;
}

std::vector<uint8_t> encode(const PlaybackStartRequest& m)
{
    PayloadWriter w;
    w.i32(m.channel);
    w.i64(m.from);
    w.i64(m.to);
    w.u32(m.streamId);
    w.i32(m.speed);
    return std::move(w.data());
}

bool decode(const uint8_t* p, size_t n, PlaybackStartRequest& m)
{
    PayloadReader r(p, n);
    // Fields land in m as they are read, so a false result can leave it partly filled.
    return r.i32(m.channel) && r.i64(m.from) && r.i64(m.to) && r.u32(m.streamId) &&
           r.i32(m.speed) && r.atEnd();
}

std::vector<uint8_t> encode(const PlaybackControlRequest& m)
{
    PayloadWriter w;
    w.u32(m.streamId);
    w.i32(m.action);
    w.i32(m.value);
    return std::move(w.data());
}

bool decode(const uint8_t* p, size_t n, PlaybackControlRequest& m)
{
    PayloadReader r(p, n);
    return r.u32(m.streamId) && r.i32(m.action) && r.i32(m.value) && r.atEnd();
}

std::vector<uint8_t> encode(const PlaybackEnd& m)
{
    PayloadWriter w;
    w.u32(m.streamId);
    w.i64(m.time);
    return std::move(w.data());
}

bool decode(const uint8_t* p, size_t n, PlaybackEnd& m)
{
    PayloadReader r(p, n);
    return r.u32(m.streamId) && r.i64(m.time) && r.atEnd();
}

} // namespace kova::wire
