/*
 * Builds and checks firmware containers and serialises the upgrade messages. buildFirmware
 * computes the payload's checksum, has the header encoded and joins the two; checkFirmware goes
 * the other way, decoding the header before it trusts the length and comparing the checksum last.
 * Both header functions go through one table of field offsets, so a layout change is made there.
 */
#include "FirmwareImage.h"

#include "RecordView.h"

#include <algorithm>

namespace kova::wire {

namespace {

constexpr uint8_t kFirmwareMagic[4] = {'K', 'V', 'F', 'W'};

// The header's fields.
namespace Header {
// The fields adjoin without gaps: the version starts at 12 and takes 32 bytes, so the length lies
// at 44, and the checksum at 48 ends the header at 52.
constexpr Field magic = bytes(0, int32_t(sizeof kFirmwareMagic));
constexpr Field format = u16(4);
constexpr Field reserved = u16(6);
constexpr Field hardware = u32(8);
constexpr Field version = bytes(12, int32_t(kFirmwareVersionField));
constexpr Field length = u32(44);
constexpr Field checksum = u32(48);
} // namespace Header

} // namespace

uint32_t crc32(const uint8_t* data, size_t size)
{
    // Starting from all ones and inverting at the end makes an empty input give 0.
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // One bit per round: 0 minus the low bit is all ones or zero, so the polynomial is mixed
        // in only when the bit shifted out is 1.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::array<uint8_t, kFirmwareHeaderSize> encodeFirmwareHeader(const FirmwareHeader& h)
{
    // Zero-filled first: the reserved field is never written below, and decoding insists on zeros
    // there and after the version text.
    std::array<uint8_t, kFirmwareHeaderSize> out{};
    RecordView v(out.data(), out.size());
    v.setBytes(Header::magic, kFirmwareMagic, sizeof kFirmwareMagic);
    v.setInteger(Header::format, h.format);
    v.setInteger(Header::hardware, h.hardwareId);
    // At most 31 bytes: the field keeps a terminating zero.
    v.setBytes(Header::version, h.version.data(),
               std::min(h.version.size(), kFirmwareVersionField - 1));
    v.setInteger(Header::length, h.payloadLength);
    v.setInteger(Header::checksum, h.checksum);
    return out;
}

bool decodeFirmwareHeader(const uint8_t* data, size_t size, FirmwareHeader& h)
{
    // Guarantees 52 readable bytes for the view, and lets checkFirmware subtract the header size
    // without wrapping.
    if (!data || size < kFirmwareHeaderSize)
        return false;
    // Only read through this view.
    const RecordView v(const_cast<uint8_t*>(data), kFirmwareHeaderSize);
    const std::vector<uint8_t> magic = v.bytes(Header::magic);
    if (!std::equal(magic.begin(), magic.end(), std::begin(kFirmwareMagic)))
        return false;
    h.format = uint16_t(v.integer(Header::format));
    // From here on a failure can leave h partly filled, so callers should use it only after true.
    if (h.format != kFirmwareFormat || v.integer(Header::reserved) != 0)
        return false;
    const std::vector<uint8_t> version = v.bytes(Header::version);
    // A version filling all 32 bytes without a zero is rejected, which matches the 31-byte cut in
    // encodeFirmwareHeader.
    const auto end = std::find(version.begin(), version.end(), 0);
    if (end == version.end())
        return false;
    if (std::any_of(end, version.end(), [](uint8_t b) { return b != 0; }))
        return false; // the text is zero-padded
    h.version.assign(version.begin(), end);
    h.hardwareId = uint32_t(v.integer(Header::hardware));
    h.payloadLength = uint32_t(v.integer(Header::length));
    h.checksum = uint32_t(v.integer(Header::checksum));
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
    // The payload is copied in right behind the header, at byte 52, where checkFirmware looks for
    // it.
    std::copy(header.begin(), header.end(), out.begin());
    std::copy(payload.begin(), payload.end(), out.begin() + std::ptrdiff_t(header.size()));
    return out;
}

FirmwareCheck checkFirmware(const uint8_t* data, size_t size, FirmwareHeader& h)
{
    // The decode must run first, as it fills h and proves size is at least 52. With a payload
    // length of 100 only a file of exactly 152 bytes passes; a missing or an extra byte gives
    // NotFirmware, not Damaged.
    if (!decodeFirmwareHeader(data, size, h) ||
        size - kFirmwareHeaderSize != size_t(h.payloadLength))
        return FirmwareCheck::NotFirmware;
    if (crc32(data + kFirmwareHeaderSize, h.payloadLength) != h.checksum)
        return FirmwareCheck::Damaged;
    return FirmwareCheck::Ok;
}

std::vector<uint8_t> encode(const UpgradeBeginRequest& m)
{
    // The header travels as its raw 52 bytes; neither this nor its decode looks at the content, so
    // validity has to be checked separately with decodeFirmwareHeader.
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
    // m.data points into the received frame, so p must outlive m; kFirmwareChunk is passed as the
    // limit for the piece.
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
