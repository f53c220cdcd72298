// Firmware files and the messages that carry them to a device.
//
// A firmware file is one container: a 52-byte header, then the payload.
// ".bin" and ".zip" files carry the same container; only the content counts.
// The layout is described in PROTOCOL.md beside this file.
#pragma once

#include "WireCodec.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kova::wire {

constexpr size_t kFirmwareHeaderSize = 52;
constexpr uint16_t kFirmwareFormat = 1;
// The largest firmware file the library reads and sends.
constexpr uint32_t kMaxFirmwarePayload = 64u * 1024u * 1024u;
// Version texts hold at most 31 bytes (the field keeps a terminating zero).
constexpr size_t kFirmwareVersionField = 32;
// The hardware of the emulated recorders.
constexpr uint32_t kEmulatedHardwareId = 0x4B560001u;
// Firmware travels in pieces of at most this size.
constexpr size_t kFirmwareChunk = 32u * 1024u;

// Upgrade results a device answers with.
enum UpgradeResult : int32_t {
    UpgradeNoMemory = -11804,      // larger than the device can take
    UpgradeBadFormat = -11805,     // not a firmware container
    UpgradeDamaged = -11806,       // payload does not match its checksum
    UpgradeWrongHardware = -11807, // made for other hardware
    UpgradeUnreadable = -10008,    // the library cannot read the file
};

// Stages of an upgrade, as event 3/1 reports them.
enum UpgradeStage : int32_t {
    StageFailed = 0,
    StageDone = 1,
    StageSending = 4,
    StageApplying = 5,
};

struct FirmwareHeader
{
    uint16_t format = kFirmwareFormat;
    uint32_t hardwareId = 0;
    std::string version;
    uint32_t payloadLength = 0;
    uint32_t checksum = 0; // CRC-32 (IEEE) of the payload
};

uint32_t crc32(const uint8_t* data, size_t size);

std::array<uint8_t, kFirmwareHeaderSize> encodeFirmwareHeader(const FirmwareHeader& h);
// Reads a header: false when the bytes are no firmware header (magic, format,
// version text, payload bound).
bool decodeFirmwareHeader(const uint8_t* data, size_t size, FirmwareHeader& h);

// A whole firmware file for the given hardware and version around the payload.
std::vector<uint8_t> buildFirmware(uint32_t hardwareId, const std::string& version,
                                   const std::vector<uint8_t>& payload);

enum class FirmwareCheck { Ok, NotFirmware, Damaged };
// Checks a whole file: a valid header, exactly its payload after it, and the
// payload's checksum.
FirmwareCheck checkFirmware(const uint8_t* data, size_t size, FirmwareHeader& h);

// Client -> device: the header of the firmware that follows (request id kept
// by the device for its status messages).
struct UpgradeBeginRequest
{
    std::array<uint8_t, kFirmwareHeaderSize> header{};
};

// Client -> device: the next piece of the payload at `offset`.
struct UpgradeDataRequest
{
    uint32_t offset = 0;
    const uint8_t* data = nullptr; // points into the frame or the sender's buffer
    size_t size = 0;
};

// Device -> client, unsolicited, with the request id of the begin request:
// how far the device is in applying it, and its end.
struct UpgradeStatus
{
    int32_t stage = StageApplying; // 5 applying, 1 done, 0 failed
    int32_t percent = 0;           // 0..99 while applying
    int32_t result = 0;            // the device's result with stages 0 and 1
};

std::vector<uint8_t> encode(const UpgradeBeginRequest& m);
std::vector<uint8_t> encode(const UpgradeDataRequest& m);
std::vector<uint8_t> encode(const UpgradeStatus& m);
bool decode(const uint8_t* p, size_t n, UpgradeBeginRequest& m);
bool decode(const uint8_t* p, size_t n, UpgradeDataRequest& m);
bool decode(const uint8_t* p, size_t n, UpgradeStatus& m);

} // namespace kova::wire
