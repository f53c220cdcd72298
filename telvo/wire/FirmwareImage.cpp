#include "FirmwareImage.h"

#include <algorithm>
#include <cstring>

namespace kova::wire {

namespace {

constexpr uint8_t kFirmwareMagic[4] = {'K', 'V', 'F', 'W'};

void putU16(uint8_t* p, uint16_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}

void putU32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(v >> (8 * i));
}

uint16_t getU16(const uint8_t* p)
{
    return uint16_t(p[0] | (p[1] << 8));
}

uint32_t getU32(const uint8_t* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

// Offsets of the header's fields.
constexpr size_t kFormatAt = 4;
constexpr size_t kReservedAt = 6;
constexpr size_t kHardwareAt = 8;
constexpr size_t kVersionAt = 12;
constexpr size_t kLengthAt = 44;
constexpr size_t kChecksumAt = 48;

} // namespace

uint32_t crc32(const uint8_t* data, size_t size)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::array<uint8_t, kFirmwareHeaderSize> encodeFirmwareHeader(const FirmwareHeader& h)
{
    std::array<uint8_t, kFirmwareHeaderSize> out{};
    std::memcpy(out.data(), kFirmwareMagic, sizeof kFirmwareMagic);
    putU16(out.data() + kFormatAt, h.format);
    putU32(out.data() + kHardwareAt, h.hardwareId);
    const size_t n =
        h.version.size() < kFirmwareVersionField - 1 ? h.version.size() : kFirmwareVersionField - 1;
    std::memcpy(out.data() + kVersionAt, h.version.data(), n);
    putU32(out.data() + kLengthAt, h.payloadLength);
    putU32(out.data() + kChecksumAt, h.checksum);
    return out;
}

bool decodeFirmwareHeader(const uint8_t* data, size_t size, FirmwareHeader& h)
{
    if (!data || size < kFirmwareHeaderSize ||
        std::memcmp(data, kFirmwareMagic, sizeof kFirmwareMagic) != 0)
        return false;
    h.format = getU16(data + kFormatAt);
    if (h.format != kFirmwareFormat || getU16(data + kReservedAt) != 0)
        return false;
    const uint8_t* version = data + kVersionAt;
    const void* end = std::memchr(version, 0, kFirmwareVersionField);
    if (!end)
        return false;
    const size_t length = size_t(static_cast<const uint8_t*>(end) - version);
    for (size_t i = length; i < kFirmwareVersionField; ++i) {
        if (version[i] != 0)
            return false; // the text is zero-padded
    }
    h.version.assign(reinterpret_cast<const char*>(version), length);
    h.hardwareId = getU32(data + kHardwareAt);
    h.payloadLength = getU32(data + kLengthAt);
    h.checksum = getU32(data + kChecksumAt);
    return h.payloadLength <= kMaxFirmwarePayload;
}

std::vector<uint8_t> buildFirmware(uint32_t hardwareId, const std::string& version,
                                   const std::vector<uint8_t>& payload)
{
    FirmwareHeader h;
    h.hardwareId = hardwareId;
    h.version = version;
    h.payloadLength = uint32_t(payload.size());
    h.checksum = crc32(payload.data(), payload.size());
    const auto header = encodeFirmwareHeader(h);
    // Sized once: growing a vector made from the header trips a false
    // -Warray-bounds of GCC 12 at -O2 and above.
    std::vector<uint8_t> out(header.size() + payload.size());
    std::copy(header.begin(), header.end(), out.begin());
    std::copy(payload.begin(), payload.end(), out.begin() + std::ptrdiff_t(header.size()));
    return out;
}

FirmwareCheck checkFirmware(const uint8_t* data, size_t size, FirmwareHeader& h)
{
    if (!decodeFirmwareHeader(data, size, h) ||
        size - kFirmwareHeaderSize != size_t(h.payloadLength))
        return FirmwareCheck::NotFirmware;
    if (crc32(data + kFirmwareHeaderSize, h.payloadLength) != h.checksum)
        return FirmwareCheck::Damaged;
    return FirmwareCheck::Ok;
}

std::vector<uint8_t> encode(const UpgradeBeginRequest& m)
{
    return std::vector<uint8_t>(m.header.begin(), m.header.end());
}

bool decode(const uint8_t* p, size_t n, UpgradeBeginRequest& m)
{
    PayloadReader r(p, n);
    return r.raw(m.header.data(), m.header.size()) && r.atEnd();
}

std::vector<uint8_t> encode(const UpgradeDataRequest& m)
{
    PayloadWriter w;
    w.u32(m.offset);
    w.bytes(m.data, m.size);
    return std::move(w.data());
}

bool decode(const uint8_t* p, size_t n, UpgradeDataRequest& m)
{
    PayloadReader r(p, n);
    return r.u32(m.offset) && r.bytes(m.data, m.size, kFirmwareChunk) && r.atEnd();
}

std::vector<uint8_t> encode(const UpgradeStatus& m)
{
    PayloadWriter w;
    w.i32(m.stage);
    w.i32(m.percent);
    w.i32(m.result);
    return std::move(w.data());
}

bool decode(const uint8_t* p, size_t n, UpgradeStatus& m)
{
    PayloadReader r(p, n);
    return r.i32(m.stage) && r.i32(m.percent) && r.i32(m.result) && r.atEnd();
}

} // namespace kova::wire
