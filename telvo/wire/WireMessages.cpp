/*
 * Converts each message struct to its payload bytes and back, without the frame header. Each
 * encode writes the fields in a fixed order through a PayloadWriter; the matching decode reads
 * them in that order and succeeds only if the payload ends exactly there. Nothing in the payload
 * names the message, so the caller must choose the decode overload from the frame's type. A failed
 * decode may leave the struct partly filled. Configuration records and media data are decoded as
 * views into the payload, so the payload must outlive them.
 */
#include "WireMessages.h"

#include <algorithm>

namespace kova::wire {

namespace {

// Six texts with their own lengths, then eight 32-bit numbers: 6 * 2 + 8 * 4 = 44 bytes when all
// texts are empty. readIdentity must keep the same order, and both LoginResponse and
// SearchResponse change with it.
void writeIdentity(PayloadWriter& w, const DeviceIdentity& d)
{
    w.text(d.serial);
    w.text(d.mac);
    w.text(d.name);
    w.text(d.ip);
    w.text(d.mask);
    w.text(d.gateway);
    w.i32(d.tcpPort);
    w.i32(d.httpPort);
    w.i32(d.lanKind);
    w.i32(d.deviceKind);
    w.i32(d.localChannels);
    w.i32(d.ipChannels);
    w.i32(d.alarmInputs);
    w.i32(d.alarmOutputs);
}

bool readIdentity(PayloadReader& r, DeviceIdentity& d)
{
    // && runs left to right and stops at the first failure, so the order of the calls is the order
    // on the wire.
    return r.text(d.serial) && r.text(d.mac) && r.text(d.name) && r.text(d.ip) && r.text(d.mask) &&
           r.text(d.gateway) && r.i32(d.tcpPort) && r.i32(d.httpPort) && r.i32(d.lanKind) &&
           r.i32(d.deviceKind) && r.i32(d.localChannels) && r.i32(d.ipChannels) &&
           r.i32(d.alarmInputs) && r.i32(d.alarmOutputs);
}

} // namespace

std::vector<uint8_t> encode(const Hello& m)
{
    PayloadWriter w;
    w.u16(m.protocolVersion);
    // The nonce goes without a length, so both ends must agree on its size.
    w.raw(m.nonce.data(), m.nonce.size());
    // data() returns a reference to the writer's member; without the move the whole vector would
    // be copied. The writer is not used afterwards.
    return std::move(w.data());
}

bool decode(const uint8_t* p, size_t n, Hello& m)
{
    PayloadReader r(p, n);
    // atEnd refuses leftover bytes, so adding a field to a message makes decoders without that
    // field reject it.
    return r.u16(m.protocolVersion) && r.raw(m.nonce.data(), m.nonce.size()) && r.atEnd();
}

std::vector<uint8_t> encode(const LoginRequest& m)
{
    PayloadWriter w;
    w.text(m.user);
    // Only the user name carries a length; the digest fills the rest of the payload at its fixed
    // size.
    w.raw(m.digest.data(), m.digest.size());
    return std::move(w.data());
}

bool decode(const uint8_t* p, size_t n, LoginRequest& m)
{
    PayloadReader r(p, n);
    return r.text(m.user) && r.raw(m.digest.data(), m.digest.size()) && r.atEnd();
}

std::vector<uint8_t> encode(const LoginResponse& m)
{
    PayloadWriter w;
    w.i32(m.result);
    writeIdentity(w, m.identity);
    return std::move(w.data());
}

bool decode(const uint8_t* p, size_t n, LoginResponse& m)
{
    PayloadReader r(p, n);
    // The identity is expected whatever the result says, so a refusal must carry one too, if only
    // with empty fields: 4 + 44 = 48 bytes at least.
    return r.i32(m.result) && readIdentity(r, m.identity) && r.atEnd();
}

std::vector<uint8_t> encode(const ConfigGetRequest& m)
{
    PayloadWriter w;
    w.i32(m.channel);
    w.i32(m.type);
    w.i32(m.extra);
    return std::move(w.data());
}

bool decode(const uint8_t* p, size_t n, ConfigGetRequest& m)
{
    PayloadReader r(p, n);
    return r.i32(m.channel) && r.i32(m.type) && r.i32(m.extra) && r.atEnd();
}

std::vector<uint8_t> encode(const ConfigGetResponse& m)
{
    PayloadWriter w;
    // 4 bytes of result and 4 of block length come before the record. Reserving them together
    // avoids regrowing the vector, as records can exceed a megabyte.
    w.data().reserve(8 + m.size);
    w.i32(m.result);
    w.bytes(m.record, m.size);
    return std::move(w.data());
}

bool decode(const uint8_t* p, size_t n, ConfigGetResponse& m)
{
    PayloadReader r(p, n);
    // m.record points into `p`; copy it before that buffer is reused.
    return r.i32(m.result) && r.bytes(m.record, m.size) && r.atEnd();
}

std::vector<uint8_t> encode(const ConfigSetRequest& m)
{
    PayloadWriter w;
    // Channel, type and block length take 4 bytes each.
    w.data().reserve(12 + m.size);
    w.i32(m.channel);
    w.i32(m.type);
    w.bytes(m.record, m.size);
    return std::move(w.data());
}

bool decode(const uint8_t* p, size_t n, ConfigSetRequest& m)
{
    PayloadReader r(p, n);
    // The record's size is not compared with its type here; that is left to the caller.
    return r.i32(m.channel) && r.i32(m.type) && r.bytes(m.record, m.size) && r.atEnd();
}

std::vector<uint8_t> encode(const BitRateRequest& m)
{
    PayloadWriter w;
    w.i32(m.channel);
    w.i32(m.stream);
    w.bytes(m.part.data(), m.part.size());
    return std::move(w.data());
}

bool decode(const uint8_t* p, size_t n, BitRateRequest& m)
{
    PayloadReader r(p, n);
    const uint8_t* part = nullptr;
    size_t size = 0;
    // The bound given to bytes refuses a longer part and the comparison after it a shorter one, so
    // only exactly kBitRatePartSize bytes pass.
    if (!(r.i32(m.channel) && r.i32(m.stream) && r.bytes(part, size, kBitRatePartSize) &&
          r.atEnd()) ||
        size != kBitRatePartSize)
        return false;
    // Copied, not viewed, so this message stays valid after the payload is gone.
    std::copy(part, part + size, m.part.begin());
    return true;
}

std::vector<uint8_t> encode(const BitRateFrameChangedRequest& m)
{
    PayloadWriter w;
    w.i32(m.channel);
    w.i32(m.stream);
    w.bytes(m.part.data(), m.part.size());
    w.bytes(m.previous.data(), m.previous.size());
    return std::move(w.data());
}

bool decode(const uint8_t* p, size_t n, BitRateFrameChangedRequest& m)
{
    PayloadReader r(p, n);
    const uint8_t* part = nullptr;
    const uint8_t* previous = nullptr;
    size_t size = 0, previousSize = 0;
    // Both parts must have the full size. They are copied only after the whole payload has been
    // accepted, so a failure leaves the two arrays as they were.
    if (!(r.i32(m.channel) && r.i32(m.stream) && r.bytes(part, size, kBitRatePartSize) &&
          r.bytes(previous, previousSize, kBitRatePartSize) && r.atEnd()) ||
        size != kBitRatePartSize || previousSize != kBitRatePartSize)
        return false;
    std::copy(part, part + size, m.part.begin());
    std::copy(previous, previous + previousSize, m.previous.begin());
    return true;
}

std::vector<uint8_t> encode(const BitRateResponse& m)
{
    PayloadWriter w;
    w.i32(m.result);
    w.i32(m.selected);
    // The decoder refuses a count above kMaxBitRates, so further values are dropped here, and the
    // count written is that of the values that follow.
    const size_t count = std::min(m.values.size(), kMaxBitRates);
    w.u32(static_cast<uint32_t>(count));
    for (size_t i = 0; i < count; ++i)
        w.i32(m.values[i]);
    return std::move(w.data());
}

bool decode(const uint8_t* p, size_t n, BitRateResponse& m)
{
    PayloadReader r(p, n);
    uint32_t count = 0;
    // The count comes from the peer and is bounded before it sizes the vector.
    if (!(r.i32(m.result) && r.i32(m.selected) && r.u32(count)) || count > kMaxBitRates)
        return false;
    // Replaces values left from an earlier decode. A count of 0 gives an empty list and is valid.
    m.values.assign(count, 0);
    for (uint32_t i = 0; i < count; ++i) {
        // The count may promise more than the payload holds: a count of 3 with 8 bytes left fails
        // at the third value.
        if (!r.i32(m.values[i]))
            return false;
    }
    return r.atEnd();
}

std::vector<uint8_t> encode(const ResultResponse& m)
{
    PayloadWriter w;
    w.i32(m.result);
    return std::move(w.data());
}

bool decode(const uint8_t* p, size_t n, ResultResponse& m)
{
    PayloadReader r(p, n);
    // Exactly 4 bytes; any result value is accepted, negative ones included.
    return r.i32(m.result) && r.atEnd();
}

std::vector<uint8_t> encode(const SetTimeRequest& m)
{
    PayloadWriter w;
    w.i64(m.time);
    return std::move(w.data());
}

bool decode(const uint8_t* p, size_t n, SetTimeRequest& m)
{
    PayloadReader r(p, n);
    return r.i64(m.time) && r.atEnd();
}

std::vector<uint8_t> encode(const AlarmEvent& m)
{
    PayloadWriter w;
    w.i32(m.kind);
    w.i32(m.channel);
    w.i32(m.state);
    w.i64(m.time);
    return std::move(w.data());
}

bool decode(const uint8_t* p, size_t n, AlarmEvent& m)
{
    PayloadReader r(p, n);
    // Three 32-bit fields and a 64-bit time, 20 bytes in all. Kind and state are not checked
    // against known values.
    return r.i32(m.kind) && r.i32(m.channel) && r.i32(m.state) && r.i64(m.time) && r.atEnd();
}

std::vector<uint8_t> encode(const SearchRequest& m)
{
    PayloadWriter w;
    w.u32(m.searchId);
    return std::move(w.data());
}

bool decode(const uint8_t* p, size_t n, SearchRequest& m)
{
    PayloadReader r(p, n);
    return r.u32(m.searchId) && r.atEnd();
}

std::vector<uint8_t> encode(const SearchResponse& m)
{
    PayloadWriter w;
    // The id travels in the payload, apart from the request id of the frame header; SearchResponse
    // carries the same field ahead of the identity.
    w.u32(m.searchId);
    writeIdentity(w, m.identity);
    return std::move(w.data());
}

bool decode(const uint8_t* p, size_t n, SearchResponse& m)
{
    PayloadReader r(p, n);
    return r.u32(m.searchId) && readIdentity(r, m.identity) && r.atEnd();
}

std::vector<uint8_t> encode(const StreamStartRequest& m)
{
    PayloadWriter w;
    w.i32(m.channel);
    w.i32(m.stream);
    w.u32(m.streamId);
    return std::move(w.data());
}

bool decode(const uint8_t* p, size_t n, StreamStartRequest& m)
{
    PayloadReader r(p, n);
    // streamId is unsigned and comes last. StreamStopRequest and MediaFrame carry a field of the
    // same name, but put it first.
    return r.i32(m.channel) && r.i32(m.stream) && r.u32(m.streamId) && r.atEnd();
}

std::vector<uint8_t> encode(const StreamStopRequest& m)
{
    PayloadWriter w;
    w.u32(m.streamId);
    return std::move(w.data());
}

bool decode(const uint8_t* p, size_t n, StreamStopRequest& m)
{
    PayloadReader r(p, n);
    return r.u32(m.streamId) && r.atEnd();
}

std::vector<uint8_t> encode(const MediaFrame& m)
{
    PayloadWriter w;
    // The fields before the data take 4 + 1 + 1 + 8 + 8 bytes and the block length 4, 26 in all,
    // so this capacity holds the payload without regrowing.
    w.data().reserve(30 + m.size);
    w.u32(m.streamId);
    w.u8(m.kind);
    w.u8(m.flags);
    w.i64(m.timestampUs);
    w.i64(m.sentUs);
    w.bytes(m.data, m.size);
    return std::move(w.data());
}

bool decode(const uint8_t* p, size_t n, MediaFrame& m)
{
    PayloadReader r(p, n);
    // The data is not copied: m.data is valid only while `p` is. A receiver that queues frames
    // must copy the bytes first.
    return r.u32(m.streamId) && r.u8(m.kind) && r.u8(m.flags) && r.i64(m.timestampUs) &&
           r.i64(m.sentUs) && r.bytes(m.data, m.size) && r.atEnd();
}

std::vector<uint8_t> encode(const PtzRequest& m)
{
    PayloadWriter w;
    w.i32(m.channel);
    w.i32(m.code);
    w.i32(m.speed);
    w.i32(m.param1);
    w.i32(m.param2);
    return std::move(w.data());
}

bool decode(const uint8_t* p, size_t n, PtzRequest& m)
{
    PayloadReader r(p, n);
    // Five signed fields, 20 bytes. No range is checked here, so code, speed and parameters arrive
    // just as the peer sent them.
    return r.i32(m.channel) && r.i32(m.code) && r.i32(m.speed) && r.i32(m.param1) &&
           r.i32(m.param2) && r.atEnd();
}

std::vector<uint8_t> encode(const TalkStartRequest& m)
{
    PayloadWriter w;
    w.i32(m.channel);
    w.u32(m.talkId);
    return std::move(w.data());
}

bool decode(const uint8_t* p, size_t n, TalkStartRequest& m)
{
    PayloadReader r(p, n);
    return r.i32(m.channel) && r.u32(m.talkId) && r.atEnd();
}

std::vector<uint8_t> encode(const TalkStopRequest& m)
{
    PayloadWriter w;
    w.u32(m.talkId);
    return std::move(w.data());
}

bool decode(const uint8_t* p, size_t n, TalkStopRequest& m)
{
    PayloadReader r(p, n);
    // The same 4-byte layout as StreamStopRequest and SearchRequest: each of the three decoders
    // would accept the others' payloads.
    return r.u32(m.talkId) && r.atEnd();
}

} // namespace kova::wire
