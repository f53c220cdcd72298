/*
 * Turns messages into framed bytes and back, and reads and writes the little-endian fields inside
 * payloads. On the sending side encodeFrame builds on appendFrame, which leaves the header to
 * writeFrameHeader; on receipt parseHeader judges the header for both the stream decoder and the
 * single-datagram path. FrameDecoder keeps one buffer and a read offset: feed appends, next
 * advances, and the first bad header stops both until reset. The type number passes through
 * unchecked, so a caller that cares must ask isKnownMessageType. PayloadWriter and PayloadReader
 * mirror each other, and every read goes through take, where the bounds check lives.
 */
#include "WireCodec.h"

#include <cstring>

namespace kova::wire {

namespace {

uint16_t readU16(const uint8_t* p)
{
    // Both bytes are promoted to int before the shift, so the sum is at most 0xFFFF and the cast
    // loses nothing. Bytes 54 57 (hex) give 0x5754.
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t readU32(const uint8_t* p)
{
    // Each byte is widened to uint32_t first: as a plain int, a top byte of 0x80 or more shifted
    // by 24 would run into the sign bit.
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

void putU16(uint8_t* p, uint16_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

void putU32(uint8_t* p, uint32_t v)
{
    // Shifting takes the low byte first whatever the byte order of the host: 0x01020304 is stored
    // as 04 03 02 01.
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}

} // namespace

bool isKnownMessageType(uint16_t type)
{
    // The enum has a fixed underlying type, so casting any uint16_t to it is well defined, even a
    // number without an enumerator. With no default case, the compiler can warn when a new type is
    // not listed here.
    switch (static_cast<MessageType>(type)) {
    case MessageType::Hello:
    case MessageType::LoginRequest:
    case MessageType::LoginResponse:
    case MessageType::Ping:
    case MessageType::Pong:
    case MessageType::ConfigGetRequest:
    case MessageType::ConfigGetResponse:
    case MessageType::ConfigSetRequest:
    case MessageType::ConfigSetResponse:
    case MessageType::BitRateRequest:
    case MessageType::BitRateResponse:
    case MessageType::BitRateFrameChangedRequest:
    case MessageType::SetTimeRequest:
    case MessageType::SetTimeResponse:
    case MessageType::RebootRequest:
    case MessageType::RebootResponse:
    case MessageType::AlarmEvent:
    case MessageType::SearchRequest:
    case MessageType::SearchResponse:
    case MessageType::AddressChangeRequest:
    case MessageType::AddressChangeResponse:
    case MessageType::AutoAddressRequest:
    case MessageType::AutoAddressResponse:
    case MessageType::StreamStartRequest:
    case MessageType::StreamStartResponse:
    case MessageType::StreamStopRequest:
    case MessageType::StreamStopResponse:
    case MessageType::MediaFrame:
    case MessageType::PtzRequest:
    case MessageType::PtzResponse:
    case MessageType::TalkStartRequest:
    case MessageType::TalkStartResponse:
    case MessageType::TalkStopRequest:
    case MessageType::RecordSearchRequest:
    case MessageType::RecordSearchResponse:
    case MessageType::PlaybackStartRequest:
    case MessageType::PlaybackStartResponse:
    case MessageType::PlaybackControlRequest:
    case MessageType::PlaybackControlResponse:
    case MessageType::PlaybackEnd:
    case MessageType::DeviceLogRequest:
    case MessageType::DeviceLogResponse:
    case MessageType::UpgradeBeginRequest:
    case MessageType::UpgradeBeginResponse:
    case MessageType::UpgradeDataRequest:
    case MessageType::UpgradeDataResponse:
    case MessageType::UpgradeStatus:
    case MessageType::DownloadStartRequest:
    case MessageType::DownloadStartResponse:
    case MessageType::DownloadEnd:
    case MessageType::TalkStopResponse:
    case MessageType::ErrorResponse:
        return true;
    }
    // Reached by numbers between the defined ones, such as 0x0012.
    return false;
}

// One case per message type: long because the types are many. A switch without a
// default, so that the compiler names a type added without a name here.
const char* messageTypeName(uint16_t type)
{
    switch (static_cast<MessageType>(type)) {
    case MessageType::Hello:
        return "hello";
    case MessageType::LoginRequest:
        return "login";
    case MessageType::LoginResponse:
        return "login-response";
    case MessageType::Ping:
        return "ping";
    case MessageType::Pong:
        return "pong";
    case MessageType::ConfigGetRequest:
        return "config-get";
    case MessageType::ConfigGetResponse:
        return "config-get-response";
    case MessageType::ConfigSetRequest:
        return "config-set";
    case MessageType::ConfigSetResponse:
        return "config-set-response";
    case MessageType::BitRateRequest:
        return "bit-rate";
    case MessageType::BitRateResponse:
        return "bit-rate-response";
    case MessageType::BitRateFrameChangedRequest:
        return "bit-rate-frame-changed";
    case MessageType::SetTimeRequest:
        return "set-time";
    case MessageType::SetTimeResponse:
        return "set-time-response";
    case MessageType::RebootRequest:
        return "reboot";
    case MessageType::RebootResponse:
        return "reboot-response";
    case MessageType::AlarmEvent:
        return "alarm";
    case MessageType::SearchRequest:
        return "search";
    case MessageType::SearchResponse:
        return "search-response";
    case MessageType::AddressChangeRequest:
        return "modify-ip";
    case MessageType::AddressChangeResponse:
        return "modify-ip-response";
    case MessageType::AutoAddressRequest:
        return "auto-address";
    case MessageType::AutoAddressResponse:
        return "auto-address-response";
    case MessageType::StreamStartRequest:
        return "stream-start";
    case MessageType::StreamStartResponse:
        return "stream-start-response";
    case MessageType::StreamStopRequest:
        return "stream-stop";
    case MessageType::StreamStopResponse:
        return "stream-stop-response";
    case MessageType::MediaFrame:
        return "media";
    case MessageType::PtzRequest:
        return "ptz";
    case MessageType::PtzResponse:
        return "ptz-response";
    case MessageType::TalkStartRequest:
        return "talk-start";
    case MessageType::TalkStartResponse:
        return "talk-start-response";
    case MessageType::TalkStopRequest:
        return "talk-stop";
    case MessageType::RecordSearchRequest:
        return "record-search";
    case MessageType::RecordSearchResponse:
        return "record-search-response";
    case MessageType::PlaybackStartRequest:
        return "playback-start";
    case MessageType::PlaybackStartResponse:
        return "playback-start-response";
    case MessageType::PlaybackControlRequest:
        return "playback-control";
    case MessageType::PlaybackControlResponse:
        return "playback-control-response";
    case MessageType::PlaybackEnd:
        return "playback-end";
    case MessageType::DeviceLogRequest:
        return "device-log";
    case MessageType::DeviceLogResponse:
        return "device-log-response";
    case MessageType::UpgradeBeginRequest:
        return "upgrade-begin";
    case MessageType::UpgradeBeginResponse:
        return "upgrade-begin-response";
    case MessageType::UpgradeDataRequest:
        return "upgrade-data";
    case MessageType::UpgradeDataResponse:
        return "upgrade-data-response";
    case MessageType::UpgradeStatus:
        return "upgrade-status";
    case MessageType::DownloadStartRequest:
        return "download-start";
    case MessageType::DownloadStartResponse:
        return "download-start-response";
    case MessageType::DownloadEnd:
        return "download-end";
    case MessageType::TalkStopResponse:
        return "talk-stop-response";
    case MessageType::ErrorResponse:
        return "error";
    }
    // Reached only by a number that matches no enumerator. Like the names above it is a string
    // literal, so callers may keep the pointer and must not free it.
    return "unknown";
}

// Grows `out` once by header and payload, then fills the new bytes in place, so several frames can
// be laid end to end in one buffer. `payload` must not point into `out`, because the resize may
// move its storage.
void appendFrame(std::vector<uint8_t>& out, MessageType type, uint32_t requestId,
                 const uint8_t* payload, size_t size)
{
    const size_t at = out.size();
    out.resize(at + kHeaderSize + size);
    uint8_t* h = out.data() + at;
    writeFrameHeader(h, type, requestId, size);
    // An empty payload may come with a null pointer, which memcpy must not be given even for zero
    // bytes.
    if (size > 0)
        std::memcpy(h + kHeaderSize, payload, size);
}

// `h` must have room for kHeaderSize bytes. Layout by offset: magic 0, version 2, flags 3, type 4,
// reserved 6, request id 8, payload length 12, which ends at 16. parseHeader reads the same
// offsets, so the two must change together.
void writeFrameHeader(uint8_t* h, MessageType type, uint32_t requestId, size_t size)
{
    putU16(h, kMagic);
    h[2] = kVersion;
    h[3] = 0; // flags
    putU16(h + 4, static_cast<uint16_t>(type));
    putU16(h + 6, 0); // reserved
    putU32(h + 8, requestId);
    // The length field has 32 bits and a receiver refuses more than kMaxPayload, so the caller
    // must keep `size` within that bound.
    putU32(h + 12, static_cast<uint32_t>(size));
}

std::vector<uint8_t> encodeFrame(MessageType type, uint32_t requestId,
                                 const std::vector<uint8_t>& payload)
{
    std::vector<uint8_t> out;
    out.reserve(kHeaderSize + payload.size());
    appendFrame(out, type, requestId, payload.data(), payload.size());
    return out;
}

// Checks run from the most basic to the most specific, and `error` is written only on failure.
// `header` is filled before the length bound is tested, so its content counts only when the result
// is true.
bool parseHeader(const uint8_t* data, size_t size, FrameHeader& header, std::string& error)
{
    // Must come first: the reads below reach up to offset 15.
    if (size < kHeaderSize) {
        error = "short header";
        return false;
    }
    if (readU16(data) != kMagic) {
        error = "bad magic";
        return false;
    }
    if (data[2] != kVersion) {
        error = "unsupported protocol version " + std::to_string(data[2]);
        return false;
    }
    // Flags and reserved must both be zero, as writeFrameHeader leaves them. Giving either a
    // meaning makes receivers with this check refuse the frame.
    if (data[3] != 0 || readU16(data + 6) != 0) {
        error = "reserved header bits set";
        return false;
    }
    header.type = readU16(data + 4);
    header.requestId = readU32(data + 8);
    header.length = readU32(data + 12);
    // A length of exactly 2,097,152 passes, one byte more fails. Refusing it here keeps
    // FrameDecoder from waiting for, and buffering, a payload of that size.
    if (header.length > kMaxPayload) {
        error = "payload length " + std::to_string(header.length) + " over the bound";
        return false;
    }
    return true;
}

void FrameDecoder::feed(const uint8_t* data, size_t size)
{
    // After an error the position of the next frame is unknown, so later bytes are dropped instead
    // of piling up.
    if (m_failed || size == 0)
        return;
    // Drop what was consumed before growing the buffer.
    if (m_start > 0 && (m_start == m_buffer.size() || m_start > 64 * 1024)) {
        // Erasing moves the unread tail to the front, so it is done only when nothing is left to
        // move or more than 64 KiB has been consumed. With m_start at 70,000 of 70,100 bytes, 100
        // are moved; with 40 of 100 the buffer is left as it is.
        m_buffer.erase(m_buffer.begin(), m_buffer.begin() + static_cast<std::ptrdiff_t>(m_start));
        m_start = 0;
    }
    m_buffer.insert(m_buffer.end(), data, data + size);
}

// Returns at most one frame a call, so one feed may need several calls. NeedMore leaves m_start
// alone, and the same header is parsed again once more bytes have arrived.
FrameDecoder::Status FrameDecoder::next(FrameView& frame)
{
    if (m_failed)
        return Status::Error;
    const size_t available = m_buffer.size() - m_start;
    // Wrong bytes are noticed only once a whole header is there: 15 bytes of garbage still answer
    // NeedMore.
    if (available < kHeaderSize)
        return Status::NeedMore;
    const uint8_t* p = m_buffer.data() + m_start;
    FrameHeader header;
    if (!parseHeader(p, available, header, m_error)) {
        m_failed = true;
        return Status::Error;
    }
    // The subtraction cannot wrap, because at least kHeaderSize bytes are available here. With 20
    // bytes buffered and a length of 10, 4 < 10 asks for more.
    if (available - kHeaderSize < header.length)
        return Status::NeedMore;
    frame.type = header.type;
    frame.requestId = header.requestId;
    frame.payload = p + kHeaderSize;
    frame.size = header.length;
    // Only the offset moves; the bytes stay in the buffer because frame.payload points at them.
    // feed removes them later.
    m_start += kHeaderSize + header.length;
    return Status::Frame;
}

// The one way out of the failed state. It also discards unread bytes, so a new stream starts at a
// frame boundary.
void FrameDecoder::reset()
{
    m_buffer.clear();
    m_start = 0;
    m_failed = false;
    m_error.clear();
}

bool decodeDatagram(const uint8_t* data, size_t size, FrameView& frame, std::string& error)
{
    FrameHeader header;
    if (!parseHeader(data, size, header, error))
        return false;
    // parseHeader has already refused sizes below kHeaderSize, so this cannot wrap. A truncated
    // datagram and one with trailing bytes both fail.
    if (size - kHeaderSize != header.length) {
        error = "datagram length does not match its header";
        return false;
    }
    frame.type = header.type;
    frame.requestId = header.requestId;
    // Points into the caller's datagram, not a copy, so that buffer must outlive the use of
    // `frame`.
    frame.payload = data + kHeaderSize;
    frame.size = header.length;
    return true;
}

void PayloadWriter::u16(uint16_t v)
{
    uint8_t b[2];
    putU16(b, v);
    raw(b, 2);
}

void PayloadWriter::u32(uint32_t v)
{
    uint8_t b[4];
    putU32(b, v);
    raw(b, 4);
}

void PayloadWriter::i64(int64_t v)
{
    // Going through unsigned makes the shift well defined for negative values. The low half goes
    // first, so the eight bytes are little-endian as a whole: -2 becomes FE followed by seven FF.
    const uint64_t u = static_cast<uint64_t>(v);
    u32(static_cast<uint32_t>(u));
    u32(static_cast<uint32_t>(u >> 32));
}

void PayloadWriter::text(const std::string& s)
{
    // The limit counts bytes, not characters, and the length written is the one after the cut: 300
    // bytes are sent as length 255 and the first 255 bytes.
    const size_t n = s.size() < kMaxText ? s.size() : kMaxText;
    u16(static_cast<uint16_t>(n));
    raw(reinterpret_cast<const uint8_t*>(s.data()), n);
}

void PayloadWriter::bytes(const uint8_t* data, size_t size)
{
    u32(static_cast<uint32_t>(size));
    raw(data, size);
}

// Adds no length, so the reader must know the size from elsewhere.
void PayloadWriter::raw(const uint8_t* data, size_t size)
{
    if (size > 0)
        m_data.insert(m_data.end(), data, data + size);
}

// Hands out the next `n` bytes and moves past them. m_pos never exceeds m_size, so the subtraction
// cannot wrap, whereas m_pos + n could for a huge `n`. With 10 bytes and m_pos at 8, asking for 4
// fails because 4 > 2. A failure is final: later reads fail too, even those that would fit.
bool PayloadReader::take(size_t n, const uint8_t*& p)
{
    if (!m_ok || n > m_size - m_pos) {
        m_ok = false;
        return false;
    }
    p = m_data + m_pos;
    m_pos += n;
    return true;
}

bool PayloadReader::u8(uint8_t& v)
{
    const uint8_t* p = nullptr;
    if (!take(1, p))
        return false;
    v = p[0];
    return true;
}

bool PayloadReader::u16(uint16_t& v)
{
    const uint8_t* p = nullptr;
    if (!take(2, p))
        return false;
    v = readU16(p);
    return true;
}

bool PayloadReader::u32(uint32_t& v)
{
    const uint8_t* p = nullptr;
    if (!take(4, p))
        return false;
    v = readU32(p);
    return true;
}

bool PayloadReader::i32(int32_t& v)
{
    uint32_t u = 0;
    if (!u32(u))
        return false;
    // Undoes the cast in PayloadWriter::i32: FF FF FF FF reads as -1.
    v = static_cast<int32_t>(u);
    return true;
}

bool PayloadReader::i64(int64_t& v)
{
    uint32_t lo = 0, hi = 0;
    // The order matches PayloadWriter::i64. `v` is set only when both halves were there.
    if (!u32(lo) || !u32(hi))
        return false;
    v = static_cast<int64_t>((static_cast<uint64_t>(hi) << 32) | lo);
    return true;
}

bool PayloadReader::text(std::string& s, size_t maxLength)
{
    uint16_t n = 0;
    if (!u16(n))
        return false;
    // Checked apart from take, since a text can fit the payload and still be too long for the
    // field. m_ok is cleared by hand because the length has already been consumed and the reader
    // now stands in mid-field.
    if (n > maxLength) {
        m_ok = false;
        return false;
    }
    const uint8_t* p = nullptr;
    if (!take(n, p))
        return false;
    s.assign(reinterpret_cast<const char*>(p), n);
    return true;
}

bool PayloadReader::bytes(const uint8_t*& data, size_t& size, size_t maxLength)
{
    uint32_t n = 0;
    if (!u32(n))
        return false;
    // Tested before take, so a caller can set a bound tighter than the payload size.
    if (n > maxLength) {
        m_ok = false;
        return false;
    }
    const uint8_t* p = nullptr;
    if (!take(n, p))
        return false;
    // The view lasts only as long as the payload given to the constructor. For an empty block
    // `size` is 0 and `data` must not be read.
    data = p;
    size = n;
    return true;
}

bool PayloadReader::raw(uint8_t* out, size_t size)
{
    const uint8_t* p = nullptr;
    if (!take(size, p))
        return false;
    // A zero-length read succeeds on a reader that has not failed, and then neither pointer may be
    // handed to memcpy, as either may be null.
    if (size > 0)
        std::memcpy(out, p, size);
    return true;
}

} // namespace kova::wire
