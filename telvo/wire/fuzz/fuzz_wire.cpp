// libFuzzer target: arbitrary bytes through the stream decoder, the datagram
// decoder and every message decoder. A decoded message must encode back to a
// payload that decodes to the same message.
#include "../AddressMessages.h"
#include "../DeviceLogMessages.h"
#include "../DownloadMessages.h"
#include "../FirmwareImage.h"
#include "../PlaybackMessages.h"
#include "../RecordMessages.h"
#include "../UserTableLayout.h"
#include "../WireMessages.h"

#include <cstdlib>
#include <cstring>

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

void checkAllMessages(const FrameView& f)
{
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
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
