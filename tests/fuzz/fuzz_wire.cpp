// libFuzzer target: arbitrary bytes through the stream decoder, the datagram
// decoder and every message decoder. A decoded message must encode back to a
// payload that decodes to the same message. The same bytes are also read the
// ways the library reads recorded media: as an H.264 stream split into access
// units (a record file played on this PC) and as a record file's frame marks.
#include "telvo/wire/AddressMessages.h"
#include "telvo/wire/DeviceLogMessages.h"
#include "telvo/wire/DownloadMessages.h"
#include "telvo/wire/FirmwareImage.h"
#include "telvo/wire/PlaybackMessages.h"
#include "telvo/wire/RecordMessages.h"
#include "telvo/wire/UserTableLayout.h"
#include "telvo/wire/WireMessages.h"

#include "telvo/src/InputChecks.h"
#include "telvo/src/Text.h"
#include "telvo/src/video/FrameMarks.h"
#include "telvo/src/video/LocalRecordSource.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

using namespace kova::wire;

namespace {

template <typename Message> void roundTrip(const FrameView& f)
{
    Message m;
    if (!decode(f.payload, f.size, m))
        return;
    const std::vector<uint8_t> again = encode(m);
    Message m2;
    if (!decode(again.data(), again.size(), m2))
        std::abort();
    if (encode(m2) != again)
        std::abort();
}

// A configuration answer or an account operation body read as the user
// table and each operation body: every clamped count stays inside its array,
// every name inside its 32 bytes.
void checkUserRecords(const uint8_t* data, size_t size)
{
    using namespace kova::layout;
    std::vector<uint8_t> copy(data, data + size);
    RecordView r(copy.data(), copy.size());
    const int32_t groups = tableGroupCount(r);
    const int32_t users = tableUserCount(r);
    if (tableRightCount(r) > UserTable::maxRights || groups > UserTable::maxGroups ||
        users > UserTable::maxUsers)
        std::abort();
    for (int32_t g = 0; g < groups; ++g) {
        if (groupRightCount(r, UserTable::group(g)) > UserGroup::maxRights)
            std::abort();
        if (r.text(UserTable::group(g) + UserGroup::groupName).size() > size_t(kNameSize))
            std::abort();
    }
    for (int32_t u = 0; u < users; ++u) {
        if (userRightCount(r, UserTable::user(u)) > UserAccount::maxRights)
            std::abort();
    }
    if (r.text(UserChange::oldUserName).size() > size_t(kNameSize))
        std::abort();
    if (cutName(r.text(PasswordChange::newPassword)).size() > size_t(kMaxNameBytes))
        std::abort();
}

// A payload read as a firmware file: a header that decodes encodes back to the
// same bytes, and the check never claims more payload than there is.
void checkFirmwareBytes(const uint8_t* data, size_t size)
{
    FirmwareHeader h;
    if (decodeFirmwareHeader(data, size, h)) {
        const auto again = encodeFirmwareHeader(h);
        if (std::memcmp(again.data(), data, kFirmwareHeaderSize) != 0)
            std::abort();
    }
    if (checkFirmware(data, size, h) == FirmwareCheck::Ok &&
        size != kFirmwareHeaderSize + h.payloadLength)
        std::abort();
}

// Answers whose counts have a documented cap: a decoded one stays under it.
// The texts of a device log answer reach the program as UTF-8 whatever the
// device sent, cut on a character boundary into the entry's 64-byte fields.
void checkAnswerCaps(const FrameView& f)
{
    RecordSearchResponse records;
    if (decode(f.payload, f.size, records) && records.records.size() > kMaxRecordsPerAnswer)
        std::abort();
    DeviceLogResponse log;
    if (!decode(f.payload, f.size, log))
        return;
    if (log.entries.size() > kMaxLogEntriesPerAnswer)
        std::abort();
    for (const DeviceLogEntry& e : log.entries) {
        for (const std::string* text : {&e.user, &e.data}) {
            const std::string repaired = telvo::validUtf8(*text);
            if (!telvo::isValidUtf8(repaired) || (telvo::isValidUtf8(*text) && repaired != *text))
                std::abort();
            char field[64];
            std::memset(field, 0x55, sizeof field);
            telvo::copyText(field, repaired);
            // A text that fits is kept whole; a longer one gives up at most the first
            // three bytes of the character the cut would split.
            const size_t room = sizeof field - 1;
            const size_t kept = telvo::utf8Prefix(repaired, room);
            if (kept > room ||
                (repaired.size() <= room ? kept != repaired.size() : kept + 3 < room) ||
                std::memcmp(field, repaired.data(), kept) != 0 ||
                !telvo::isValidUtf8(std::string(field, kept)))
                std::abort();
            for (size_t i = kept; i < sizeof field; ++i) {
                if (field[i] != 0)
                    std::abort();
            }
        }
    }
}

void checkAllMessages(const FrameView& f)
{
    checkAnswerCaps(f);
    ConfigSetRequest set;
    if (decode(f.payload, f.size, set))
        checkUserRecords(set.record, set.size);
    roundTrip<Hello>(f);
    roundTrip<LoginRequest>(f);
    roundTrip<LoginResponse>(f);
    roundTrip<ConfigGetRequest>(f);
    roundTrip<ConfigGetResponse>(f);
    roundTrip<ConfigSetRequest>(f);
    roundTrip<BitRateRequest>(f);
    roundTrip<BitRateResponse>(f);
    roundTrip<BitRateFrameChangedRequest>(f);
    roundTrip<ResultResponse>(f);
    roundTrip<SetTimeRequest>(f);
    roundTrip<AlarmEvent>(f);
    roundTrip<SearchRequest>(f);
    roundTrip<SearchResponse>(f);
    roundTrip<StreamStartRequest>(f);
    roundTrip<StreamStopRequest>(f);
    roundTrip<MediaFrame>(f);
    roundTrip<PtzRequest>(f);
    roundTrip<TalkStartRequest>(f);
    roundTrip<TalkStopRequest>(f);
    roundTrip<AddressChangeRequest>(f);
    roundTrip<AddressChangeResponse>(f);
    roundTrip<AutoAddressRequest>(f);
    roundTrip<AutoAddressResponse>(f);
    roundTrip<RecordSearchRequest>(f);
    roundTrip<RecordSearchResponse>(f);
    roundTrip<PlaybackStartRequest>(f);
    roundTrip<PlaybackControlRequest>(f);
    roundTrip<PlaybackEnd>(f);
    roundTrip<DownloadStartRequest>(f);
    roundTrip<DownloadEnd>(f);
    roundTrip<DeviceLogRequest>(f);
    roundTrip<DeviceLogResponse>(f);
    roundTrip<UpgradeBeginRequest>(f);
    roundTrip<UpgradeDataRequest>(f);
    roundTrip<UpgradeStatus>(f);
    checkFirmwareBytes(f.payload, f.size);
}

// Access units one after the other, and the size and key flag of each.
struct Units
{
    std::vector<uint8_t> bytes;
    std::vector<std::pair<size_t, bool>> units;
    bool operator!=(const Units& o) const { return bytes != o.bytes || units != o.units; }
};

// The bytes as a record file's H.264 stream, fed in chunks of `chunk` growing by
// ×3 + 1 after each (0: all at once), split into access units.
Units splitUnits(const uint8_t* data, size_t size, size_t chunk)
{
    Units out;
    out.bytes.reserve(size);
    telvo::AccessUnitSplitter splitter;
    const auto take = [&out](const uint8_t* d, size_t n, bool key) {
        out.bytes.insert(out.bytes.end(), d, d + n);
        out.units.emplace_back(n, key);
    };
    size_t pos = 0;
    while (pos < size) {
        const size_t n = chunk == 0 || chunk > size - pos ? size - pos : chunk;
        splitter.feed(data + pos, n, take);
        pos += n;
        chunk = chunk * 3 + 1;
    }
    splitter.finish(take);
    return out;
}

// Every access unit begins with a start code and stays within the splitter's cap;
// together they are the input's bytes in order, some left out (what lies before
// the first start code, empty NAL units, a dropped damaged run), none added. Up to
// the cap of one NAL unit (above it a unit is dropped where a chunk ends) the units
// are the same however the bytes arrive.
void checkAccessUnits(const uint8_t* data, size_t size)
{
    using telvo::AccessUnitSplitter;
    const Units whole = splitUnits(data, size, 0);
    size_t begin = 0;
    for (const auto& unit : whole.units) {
        const uint8_t* u = whole.bytes.data() + begin;
        if (unit.first < 4 || unit.first > AccessUnitSplitter::kMaxUnitBytes ||
            !(u[0] == 0 && u[1] == 0 && (u[2] == 1 || (u[2] == 0 && u[3] == 1))))
            std::abort();
        begin += unit.first;
    }
    size_t at = 0; // the units' bytes so far are a subsequence of data[0, at)
    for (uint8_t b : whole.bytes) {
        const void* found = at < size ? std::memchr(data + at, b, size - at) : nullptr;
        if (!found)
            std::abort();
        at = size_t(static_cast<const uint8_t*>(found) - data) + 1;
    }
    // Bytes without a start code hold no unit however they arrive (most inputs:
    // the second split is left out for them).
    static const uint8_t kStartCode[] = {0, 0, 1};
    if (!memmem(data, size, kStartCode, sizeof kStartCode)) {
        if (!whole.units.empty())
            std::abort();
        return;
    }
    if (size <= AccessUnitSplitter::kMaxNalBytes && splitUnits(data, size, 1) != whole)
        std::abort();
}

// The bytes as a record file: what its marks say never claims a byte the file
// lacks, damage inside it cuts nothing, and a file cut to its whole bytes (as the
// library cuts one a crash left) holds the same whole frames and nothing cut short.
telvo::FrameMarkWalk walkMarks(const uint8_t* data, size_t size)
{
    return telvo::walkFrameMarks(
        int64_t(size), [data, size](int64_t offset, uint8_t* out, size_t n) {
            if (offset < 0 || uint64_t(offset) > size || n > size - uint64_t(offset))
                std::abort(); // a read beyond the file it was told of
            std::memcpy(out, data + offset, n);
            return true;
        });
}

void checkFrameMarks(const uint8_t* data, size_t size)
{
    const telvo::FrameMarkWalk walk = walkMarks(data, size);
    if (walk.wholeBytes < 0 || uint64_t(walk.wholeBytes) > size ||
        (!walk.marked && uint64_t(walk.wholeBytes) != size) ||
        walk.followedBytes > walk.wholeBytes ||
        walk.frames * int64_t(telvo::kFrameMarkSize) > walk.followedBytes ||
        (walk.damaged && uint64_t(walk.wholeBytes) != size))
        std::abort();
    if (walk.marked && walk.wholeBytes > 0 && uint64_t(walk.wholeBytes) < size) {
        const telvo::FrameMarkWalk cut = walkMarks(data, size_t(walk.wholeBytes));
        if (!cut.marked || cut.frames != walk.frames || cut.wholeBytes != walk.wholeBytes ||
            cut.damaged)
            std::abort();
    }
    // A mark holds any size it is made for.
    if (size >= 4) {
        uint32_t value = 0;
        std::memcpy(&value, data, 4);
        uint32_t back = 0;
        if (!telvo::parseFrameMark(telvo::frameMark(value).data(), &back) || back != value)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    checkAccessUnits(data, size);
    checkFrameMarks(data, size);

    // The whole input as one datagram.
    FrameView frame;
    std::string error;
    if (decodeDatagram(data, size, frame, error))
        checkAllMessages(frame);

    // The same bytes as a stream, fed in uneven chunks.
    FrameDecoder decoder;
    size_t pos = 0;
    size_t chunk = 1;
    while (pos < size) {
        const size_t n = chunk < size - pos ? chunk : size - pos;
        decoder.feed(data + pos, n);
        pos += n;
        chunk = chunk * 3 + 1;
        for (;;) {
            FrameView f;
            const FrameDecoder::Status s = decoder.next(f);
            if (s != FrameDecoder::Status::Frame)
                break;
            if (f.size > kMaxPayload)
                std::abort();
            checkAllMessages(f);
        }
    }
    return 0;
}
