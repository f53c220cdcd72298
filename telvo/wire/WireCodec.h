// Frame codec of the device protocol spoken between TelvoClient and the
// devices (see PROTOCOL.md beside this file). Shared by the library and the
// emulator; plain C++17, no Qt.
//
// Every length that arrives is checked against a bound before anything is
// allocated or read, so a hostile or broken peer can make a decoder fail, but
// never make it read out of bounds or allocate more than kMaxPayload.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kova::wire {

constexpr uint16_t kMagic = 0x5754; // "TW" on the wire
constexpr uint8_t kVersion = 1;
constexpr size_t kHeaderSize = 16;
// The largest configuration record is 1,294,324 bytes; 2 MiB leaves room for
// every message and refuses anything absurd before it is buffered.
constexpr uint32_t kMaxPayload = 2u * 1024u * 1024u;
// Longest text field on the wire (names, users, addresses).
constexpr size_t kMaxText = 255;

enum class MessageType : uint16_t {
    Hello = 0x0001,
    LoginRequest = 0x0002,
    LoginResponse = 0x0003,
    Ping = 0x0010,
    Pong = 0x0011,
    ConfigGetRequest = 0x0020,
    ConfigGetResponse = 0x0021,
    ConfigSetRequest = 0x0022,
    ConfigSetResponse = 0x0023,
    BitRateRequest = 0x0024,
    BitRateResponse = 0x0025,
    BitRateFrameChangedRequest = 0x00D0, // answered by BitRateResponse
    SetTimeRequest = 0x0030,
    SetTimeResponse = 0x0031,
    RebootRequest = 0x0032,
    RebootResponse = 0x0033,
    AlarmEvent = 0x0040,
    SearchRequest = 0x0050,
    SearchResponse = 0x0051,
    AddressChangeRequest = 0x0052, // UDP, see AddressMessages.h
    AddressChangeResponse = 0x0053,
    AutoAddressRequest = 0x0054,
    AutoAddressResponse = 0x0055,
    StreamStartRequest = 0x0060,
    StreamStartResponse = 0x0061,
    StreamStopRequest = 0x0062,
    StreamStopResponse = 0x0063,
    MediaFrame = 0x0064,
    PtzRequest = 0x0070,
    PtzResponse = 0x0071,
    TalkStartRequest = 0x0072,
    TalkStartResponse = 0x0073,
    TalkStopRequest = 0x0074,
    TalkStopResponse = 0x0075,
    RecordSearchRequest = 0x0080,
    RecordSearchResponse = 0x0081,
    PlaybackStartRequest = 0x0090,
    PlaybackStartResponse = 0x0091,
    PlaybackControlRequest = 0x0092,
    PlaybackControlResponse = 0x0093,
    PlaybackEnd = 0x0094,
    DeviceLogRequest = 0x00A0, // see DeviceLogMessages.h
    DeviceLogResponse = 0x00A1,
    UpgradeBeginRequest = 0x00C0, // see FirmwareImage.h
    UpgradeBeginResponse = 0x00C1,
    UpgradeDataRequest = 0x00C2,
    UpgradeDataResponse = 0x00C3,
    UpgradeStatus = 0x00C4,
    DownloadStartRequest = 0x00B0, // see DownloadMessages.h
    DownloadStartResponse = 0x00B1,
    DownloadEnd = 0x00B2,
    ErrorResponse = 0x00FF,
};

bool isKnownMessageType(uint16_t type);
const char* messageTypeName(uint16_t type);

// A decoded frame. `payload` points into the decoder's buffer and stays valid
// until the next call of FrameDecoder::feed or FrameDecoder::next.
struct FrameView
{
    uint16_t type = 0;
    uint32_t requestId = 0;
    const uint8_t* payload = nullptr;
    size_t size = 0;
};

// Writes one frame: header followed by the payload.
std::vector<uint8_t> encodeFrame(MessageType type, uint32_t requestId,
                                 const std::vector<uint8_t>& payload);
void appendFrame(std::vector<uint8_t>& out, MessageType type, uint32_t requestId,
                 const uint8_t* payload, size_t size);
// Writes the kHeaderSize bytes of a frame header for a payload of `size` bytes
// (the payload follows it), for a sender that lays frames out itself.
void writeFrameHeader(uint8_t* out, MessageType type, uint32_t requestId, size_t size);

// Parses a frame header; false with a reason when it is not a valid header.
struct FrameHeader
{
    uint16_t type = 0;
    uint32_t requestId = 0;
    uint32_t length = 0;
};
bool parseHeader(const uint8_t* data, size_t size, FrameHeader& header, std::string& error);

// Incremental decoder for a byte stream (TCP). Feed what arrives, then take
// frames with next() until it answers NeedMore. After Error the stream is
// unusable: the connection must be closed.
class FrameDecoder
{
public:
    enum class Status { NeedMore, Frame, Error };

    void feed(const uint8_t* data, size_t size);
    Status next(FrameView& frame);
    const std::string& error() const { return m_error; }
    // Bytes buffered but not yet returned as frames.
    size_t pending() const { return m_buffer.size() - m_start; }
    void reset();

private:
    std::vector<uint8_t> m_buffer;
    size_t m_start = 0;
    bool m_failed = false;
    std::string m_error;
};

// Decodes exactly one frame from a datagram (UDP): the datagram must hold the
// whole frame and nothing else.
bool decodeDatagram(const uint8_t* data, size_t size, FrameView& frame, std::string& error);

// Little-endian payload builder.
class PayloadWriter
{
public:
    void u8(uint8_t v) { m_data.push_back(v); }
    void u16(uint16_t v);
    void u32(uint32_t v);
    void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
    void i64(int64_t v);
    // A text: u16 length, then the bytes (no terminator). Cut at kMaxText.
    void text(const std::string& s);
    // A byte block: u32 length, then the bytes.
    void bytes(const uint8_t* data, size_t size);
    void raw(const uint8_t* data, size_t size);
    std::vector<uint8_t>& data() { return m_data; }

private:
    std::vector<uint8_t> m_data;
};

// Bounds-checked payload reader. Every read fails (returns false and leaves
// the reader failed) when the payload holds too few bytes or a length exceeds
// its bound; nothing is allocated beyond what the payload really holds.
class PayloadReader
{
public:
    PayloadReader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    bool u8(uint8_t& v);
    bool u16(uint16_t& v);
    bool u32(uint32_t& v);
    bool i32(int32_t& v);
    bool i64(int64_t& v);
    bool text(std::string& s, size_t maxLength = kMaxText);
    // A byte block as a view into the payload (no copy).
    bool bytes(const uint8_t*& data, size_t& size, size_t maxLength = kMaxPayload);
    bool raw(uint8_t* out, size_t size);
    bool ok() const { return m_ok; }
    bool atEnd() const { return m_ok && m_pos == m_size; }

private:
    bool take(size_t n, const uint8_t*& p);
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
    bool m_ok = true;
};

} // namespace kova::wire
