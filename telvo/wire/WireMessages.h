// The messages of the device protocol and their payload encodings. Every
// decode function checks the payload completely (no bytes missing, none left
// over, every length bounded) and returns false for anything else.
#pragma once

#include "WireCodec.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kova::wire {

constexpr size_t kNonceSize = 16;
constexpr size_t kDigestSize = 32; // HMAC-SHA256

// Result codes a device answers with; the library's own codes.
enum DeviceResult : int32_t {
    ResultOk = 1,
    ResultFailed = 0,
    ResultInvalidParam = -1,
    ResultPasswordError = -7,
    ResultUserError = -8,
    ResultPermissionDenied = -15,
    ResultNotSupported = -25,
    ResultUserLocked = -27,
    ResultBlacklisted = -28,
    ResultNameTooLong = -40, // an overlay's channel name longer than the device takes
};

// Device -> client, first frame of every connection.
struct Hello
{
    uint16_t protocolVersion = kVersion;
    std::array<uint8_t, kNonceSize> nonce{};
};

// digest = HMAC-SHA256(key = PBKDF2 of the password (PROTOCOL.md), message = nonce || user)
struct LoginRequest
{
    std::string user;
    std::array<uint8_t, kDigestSize> digest{};
};

// What a device tells about itself (login answer and LAN search answer).
struct DeviceIdentity
{
    std::string serial;
    std::string mac;
    std::string name;
    std::string ip;
    std::string mask;
    std::string gateway;
    int32_t tcpPort = 0;
    int32_t httpPort = 0;
    int32_t lanKind = 0;    // 0 has a cloud ID, 1 none
    int32_t deviceKind = 0; // kind of the device tables
    int32_t localChannels = 0;
    int32_t ipChannels = 0;
    int32_t alarmInputs = 0;
    int32_t alarmOutputs = 0;
};

struct LoginResponse
{
    int32_t result = ResultFailed;
    DeviceIdentity identity; // meaningful when result is ResultOk
};

struct ConfigGetRequest
{
    int32_t channel = 0;
    int32_t type = 0;
    int32_t extra = -1;
};

// The record travels as a view into the frame (no copy).
struct ConfigGetResponse
{
    int32_t result = ResultFailed;
    const uint8_t* record = nullptr;
    size_t size = 0;
};

struct ConfigSetRequest
{
    int32_t channel = 0;
    int32_t type = 0;
    const uint8_t* record = nullptr;
    size_t size = 0;
};

// The bit-rate choices of one stream of the encode record: the client sends
// the stream part as it stands (132 bytes), the device answers with up to
// kMaxBitRates values in Kb/s and the one to select.
constexpr size_t kBitRatePartSize = 132;
constexpr size_t kMaxBitRates = 6;

struct BitRateRequest
{
    int32_t channel = 0;
    int32_t stream = 0; // 0 main, 1 extra
    std::array<uint8_t, kBitRatePartSize> part{};
};

// The same after a frame-rate change: also the stream part as it was before.
struct BitRateFrameChangedRequest
{
    int32_t channel = 0;
    int32_t stream = 0; // 0 main, 1 extra
    std::array<uint8_t, kBitRatePartSize> part{};
    std::array<uint8_t, kBitRatePartSize> previous{};
};

struct BitRateResponse
{
    int32_t result = ResultFailed;
    int32_t selected = 0;
    std::vector<int32_t> values; // at most kMaxBitRates
};

// Answers that carry only a result: config set, set time, reboot, error.
struct ResultResponse
{
    int32_t result = ResultFailed;
};

struct SetTimeRequest
{
    int64_t time = 0; // seconds since 1970, UTC
};

struct AlarmEvent
{
    int32_t kind = 0;
    int32_t channel = 0;
    int32_t state = 0; // 0 begins, otherwise ends
    int64_t time = 0;
};

struct SearchRequest
{
    uint32_t searchId = 0;
};

struct SearchResponse
{
    uint32_t searchId = 0;
    DeviceIdentity identity;
};

// Live media. A stream is named by the client's stream id (not 0), unique
// on its connection; the device answers the start with a ResultResponse.
enum class StreamKind : int32_t { Main = 0, Extra = 1 };

struct StreamStartRequest
{
    int32_t channel = 0;
    int32_t stream = 0; // StreamKind
    uint32_t streamId = 0;
};

struct StreamStopRequest
{
    uint32_t streamId = 0;
};

enum class MediaKind : uint8_t { Video = 1, Audio = 2 };
enum MediaFlags : uint8_t { MediaKeyFrame = 0x01 };

// One access unit of H.264 (Annex B, start codes included) or one block of
// G.711 mu-law audio (8 kHz, mono). The data is a view into the frame.
struct MediaFrame
{
    uint32_t streamId = 0;
    uint8_t kind = static_cast<uint8_t>(MediaKind::Video);
    uint8_t flags = 0;
    int64_t timestampUs = 0; // media time, advancing
    int64_t sentUs = 0;      // when the sender sent it, microseconds since 1970
    const uint8_t* data = nullptr;
    size_t size = 0;
};

struct PtzRequest
{
    int32_t channel = 0;
    int32_t code = 0;
    int32_t speed = 0;
    int32_t param1 = 0;
    int32_t param2 = 0;
};

struct TalkStartRequest
{
    int32_t channel = 0;
    uint32_t talkId = 0; // the client's audio goes out as MediaFrames of this id
};

struct TalkStopRequest
{
    uint32_t talkId = 0;
};

std::vector<uint8_t> encode(const Hello& m);
std::vector<uint8_t> encode(const LoginRequest& m);
std::vector<uint8_t> encode(const LoginResponse& m);
std::vector<uint8_t> encode(const ConfigGetRequest& m);
std::vector<uint8_t> encode(const ConfigGetResponse& m);
std::vector<uint8_t> encode(const ConfigSetRequest& m);
std::vector<uint8_t> encode(const BitRateRequest& m);
std::vector<uint8_t> encode(const BitRateResponse& m);
std::vector<uint8_t> encode(const BitRateFrameChangedRequest& m);
std::vector<uint8_t> encode(const ResultResponse& m);
std::vector<uint8_t> encode(const SetTimeRequest& m);
std::vector<uint8_t> encode(const AlarmEvent& m);
std::vector<uint8_t> encode(const SearchRequest& m);
std::vector<uint8_t> encode(const SearchResponse& m);
std::vector<uint8_t> encode(const StreamStartRequest& m);
std::vector<uint8_t> encode(const StreamStopRequest& m);
std::vector<uint8_t> encode(const MediaFrame& m);
std::vector<uint8_t> encode(const PtzRequest& m);
std::vector<uint8_t> encode(const TalkStartRequest& m);
std::vector<uint8_t> encode(const TalkStopRequest& m);

bool decode(const uint8_t* p, size_t n, Hello& m);
bool decode(const uint8_t* p, size_t n, LoginRequest& m);
bool decode(const uint8_t* p, size_t n, LoginResponse& m);
bool decode(const uint8_t* p, size_t n, ConfigGetRequest& m);
bool decode(const uint8_t* p, size_t n, ConfigGetResponse& m);
bool decode(const uint8_t* p, size_t n, ConfigSetRequest& m);
bool decode(const uint8_t* p, size_t n, BitRateRequest& m);
bool decode(const uint8_t* p, size_t n, BitRateResponse& m);
bool decode(const uint8_t* p, size_t n, BitRateFrameChangedRequest& m);
bool decode(const uint8_t* p, size_t n, ResultResponse& m);
bool decode(const uint8_t* p, size_t n, SetTimeRequest& m);
bool decode(const uint8_t* p, size_t n, AlarmEvent& m);
bool decode(const uint8_t* p, size_t n, SearchRequest& m);
bool decode(const uint8_t* p, size_t n, SearchResponse& m);
bool decode(const uint8_t* p, size_t n, StreamStartRequest& m);
bool decode(const uint8_t* p, size_t n, StreamStopRequest& m);
bool decode(const uint8_t* p, size_t n, MediaFrame& m);
bool decode(const uint8_t* p, size_t n, PtzRequest& m);
bool decode(const uint8_t* p, size_t n, TalkStartRequest& m);
bool decode(const uint8_t* p, size_t n, TalkStopRequest& m);

// Convenience: a whole frame of one message.
template <typename Message>
std::vector<uint8_t> frameOf(MessageType type, uint32_t requestId, const Message& m)
{
    return encodeFrame(type, requestId, encode(m));
}

} // namespace kova::wire
