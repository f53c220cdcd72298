// Where the fields of the encode record (configuration types 37 and 64) lie:
// a device's whole encoding configuration with its encoding capabilities,
// 1,294,324 bytes, little-endian, integers signed 32-bit, flags one byte.
// The device, the library and the program read and write it through these
// offsets only; every other byte is carried unchanged.
#pragma once

#include <cstdint>

namespace kova::wire::encoderecord {

constexpr int32_t kRecordSize = 1294324;
// Channels the record has room for (stream blocks, caps, masks).
constexpr int32_t kMaxChannels = 32;
constexpr int32_t kResolutionCodes = 32;
constexpr int32_t kCompressionCodes = 9;

constexpr int32_t kPerChannelProfile = 6;    // u8: profiles per channel, else by kProfilesOffered
constexpr int32_t kExtraSumFlag = 7;         // u8
constexpr int32_t kChannelCount = 12;        // i32
constexpr int32_t kMainFrameRateMax = 24;    // i32
constexpr int32_t kExtraFrameRateMax = 28;   // i32
constexpr int32_t kTotalBudget = 626276;     // i32, pixels per second
constexpr int32_t kSharedExtraFlag = 626280; // i32
constexpr int32_t kChannelCaps = 626284;     // i32 per channel
constexpr int32_t kSnapshotResolutions = 626412; // i32 bit mask over the snapshot sizes 0-18
constexpr int32_t kSnapshotFallback = 626680;    // i32 bit mask, used when the one above is 0
// The device's extra resolutions beside each main resolution. Some descriptions
// of the record put this table at 626832 and bit 26 in the client masks of
// 1080P, 3M and 4M;
// devices, emulator, stream settings and encode page all use this offset and
// the masks of the client table in localsettings/EncodeRecord.cpp.
constexpr int32_t kExtraMasks = 627856;    // i32 per (channel, main resolution)
constexpr int32_t kStreamBlocks = 1275920; // one block per channel
constexpr int32_t kStreamBlockSize = 396;
constexpr int32_t kStreamPartSize = 132;              // main part at 0, extra part at 132
constexpr int32_t kFrameRateCapFlag = 1288708;        // i32: non-zero 30, zero 25
constexpr int32_t kStaticEncode = 1293204;            // 2 x i32 per channel, 24 bytes apart
constexpr int32_t kStaticEncodeStride = 24;           // profile 1-3 at +0, profile code at +4
constexpr int32_t kProfilesOffered = 1293972;         // i32 bit mask
constexpr int32_t kSelectedProfile = 1293976;         // i32
constexpr int32_t kMainResolutionSupport = 1293996;   // 32 x i32
constexpr int32_t kExtraResolutionSupport = 1294124;  // 32 x i32
constexpr int32_t kCompressionSupport = 1294252;      // 9 x i32
constexpr int32_t kExtraCompressionSupport = 1294288; // 9 x i32

// Fields of a stream part.
constexpr int32_t kPartCompression = 0;
constexpr int32_t kPartResolution = 4;
constexpr int32_t kPartBitRateControl = 8; // 0 CBR, 1 VBR
constexpr int32_t kPartQuality = 12;       // 1..6
constexpr int32_t kPartFrameRate = 16;
constexpr int32_t kPartBitRate = 20; // Kb/s
constexpr int32_t kPartIFrameInterval = 24;
constexpr int32_t kPartVideoEnabled = 40; // u8
constexpr int32_t kPartAudioEnabled = 41; // u8

// Pixels of each resolution code (a frame's width x height as the device
// counts it); the encoding budget is the sum over streams of pixels x frames
// per second. Codes 26-31 are reserved and count no pixels.
constexpr int64_t kResolutionPixels[kResolutionCodes] = {
    405504,  202752,  202752,  101376,  25344,   307200,  76800,   230400,
    20480,   46080,   534528,  921600,  1228800, 1920000, 2073600, 2304000,
    2635776, 3145728, 5271552, 1036800, 3939840, 6291456, 7990272, 12000000,
    8847360, 460800,  0,       0,       0,       0,       0,       0};

// The pixels of a resolution code; 0 for codes outside the table.
constexpr int64_t resolutionPixels(int32_t code)
{
    return code >= 0 && code < kResolutionCodes ? kResolutionPixels[code] : 0;
}

constexpr int32_t streamPartOffset(int32_t channel, int32_t stream)
{
    return kStreamBlocks + kStreamBlockSize * channel + kStreamPartSize * stream;
}
constexpr int32_t channelCapOffset(int32_t channel)
{
    return kChannelCaps + 4 * channel;
}
constexpr int32_t extraMaskOffset(int32_t channel, int32_t mainResolution)
{
    return kExtraMasks + 4 * (kResolutionCodes * channel + mainResolution);
}

static_assert(streamPartOffset(kMaxChannels, 0) <= kFrameRateCapFlag, "stream blocks fit");
static_assert(extraMaskOffset(kMaxChannels, 0) <= kStreamBlocks, "masks fit");
static_assert(kExtraCompressionSupport + 4 * kCompressionCodes <= kRecordSize, "tables fit");

} // namespace kova::wire::encoderecord
