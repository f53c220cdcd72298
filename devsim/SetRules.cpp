#include "SetRules.h"

#include "CameraRecords.h"
#include "EncodeRecord.h"
#include "GeneralRecords.h"
#include "OverlayRecords.h"
#include "RecordFieldEdits.h"

#include "telvo/wire/ConfigTypes.h"
#include "telvo/wire/EncodeRecordLayout.h"
#include "telvo/wire/ImageRecordLayouts.h"
#include "telvo/wire/NetworkLinkLayouts.h"
#include "telvo/wire/NetworkRecordLayouts.h"
#include "telvo/wire/NetworkServiceLayouts.h"
#include "telvo/wire/RecordLayouts.h"

#include <QSet>
#include <QtEndian>

#include <algorithm>
#include <vector>

namespace devsim {

using namespace kova::layout;
using kova::wire::ConfigType;
using kova::wire::Field;
using kova::wire::RecordView;
using namespace fields;

namespace {

// A set as the device sees it: the record it holds and the one it is sent.
struct SetRequest
{
    const QByteArray& stored;
    const QByteArray& next;
    int deviceKind;
};

// One check of a field of the record a set carries.
struct FieldCheck
{
    enum Kind {
        Kept,        // the device's own bytes: as it holds them
        KeptText,    // the device's own text: the same up to its first zero
        Port,        // 1..65535
        HostAddress, // an IPv4 address, neither 0.0.0.0 nor 255.255.255.255
        NetMask,     // set bits from the top, then only clear ones
        Range,       // lo..hi
    };
    Kind kind;
    Field field;
    std::vector<Field> onlyWhen; // switches that must all be on for the check to apply
    int64_t lo = 0;
    int64_t hi = 0;
};

FieldCheck kept(Field f)
{
    return {FieldCheck::Kept, f, {}};
}

// The bytes from `from` to the record's end.
FieldCheck keptFrom(int32_t from, int32_t recordSize)
{
    return kept(kova::wire::bytes(from, recordSize - from));
}

FieldCheck keptText(Field f)
{
    return {FieldCheck::KeptText, f, {}};
}

FieldCheck port(Field f, std::vector<Field> onlyWhen = {})
{
    return {FieldCheck::Port, f, std::move(onlyWhen)};
}

FieldCheck hostAddress(Field f)
{
    return {FieldCheck::HostAddress, f, {}};
}

FieldCheck netMask(Field f)
{
    return {FieldCheck::NetMask, f, {}};
}

FieldCheck range(Field f, int64_t lo, int64_t hi, std::vector<Field> onlyWhen = {})
{
    return {FieldCheck::Range, f, std::move(onlyWhen), lo, hi};
}

bool checkHolds(const FieldCheck& check, const SetRequest& set, const RecordView& in)
{
    for (const Field on : check.onlyWhen)
        if (in.integer(on) == 0)
            return true;
    switch (check.kind) {
    case FieldCheck::Kept:
        return sameBytes(set.stored, set.next, check.field);
    case FieldCheck::KeptText:
        return viewOf(set.stored).text(check.field) == in.text(check.field);
    case FieldCheck::Port:
        return usablePort(in.integer(check.field));
    case FieldCheck::HostAddress: {
        const quint32 a = addressAt(in, check.field);
        return a != 0 && a != 0xFFFFFFFFu;
    }
    case FieldCheck::NetMask: {
        const quint32 hostBits = ~addressAt(in, check.field);
        return (hostBits & (hostBits + 1)) == 0;
    }
    case FieldCheck::Range:
        return inRange(in, check.field, check.lo, check.hi);
    }
    return false;
}

// A table of entries whose names the device owns (alarm centre protocols,
// ARSP kinds).
struct EntryList
{
    int32_t first, stride, count;
    Field name, enabled, port;
    const char* unused;
};

// Names are the device's own; an enabled entry in use needs a usable port.
bool entriesAccepted(const EntryList& list, const SetRequest& set)
{
    const RecordView in = viewOf(set.next);
    for (int i = 0; i < list.count; ++i) {
        const int32_t at = list.first + i * list.stride;
        if (!sameBytes(set.stored, set.next, at + list.name))
            return false;
        if (in.text(at + list.name) != list.unused && in.integer(at + list.enabled) != 0 &&
            !usablePort(in.integer(at + list.port)))
            return false;
    }
    return true;
}

bool listHoldsNoAddressTwice(const RecordView& in, int32_t list)
{
    QSet<int64_t> seen;
    for (int i = 0; i < IpFilter::slotCount; ++i) {
        const int64_t a = in.integer(kova::wire::u32(list + 4 * i));
        if (a == 0)
            continue;
        if (seen.contains(a))
            return false;
        seen.insert(a);
    }
    return true;
}

struct SetRule
{
    ConfigType type;
    int32_t size;
    std::vector<FieldCheck> checks;
    // What no field check says (lists, entry tables, whole-record rules); null when none.
    bool (*rule)(const SetRequest& set) = nullptr;
};

// The rules as one table, a row per configuration type whose saves the emulator
// checks: long because the types are many, with no logic of its own.
const std::vector<SetRule>& setRules()
{
    static const std::vector<SetRule> rules = {
        {ConfigType::NetTCPIP,
         Tcpip::size,
         {kept(Tcpip::dhcpAvailable), kept(Tcpip::mac), hostAddress(Tcpip::address),
          netMask(Tcpip::mask), port(Tcpip::httpPort), port(Tcpip::tcpPort)}},
        {ConfigType::NetDAS, Das::size, {port(Das::port, {Das::enabled})}},
        {ConfigType::NetTavoCloud,
         Cloud::size,
         {range(Cloud::mtu, Cloud::mtuMin, Cloud::mtuMax, {Cloud::enabled})}},
        {ConfigType::NetEmail, Email::size, {port(Email::port, {Email::enabled})}},
        {ConfigType::NetFTP, Ftp::size, {port(Ftp::port, {Ftp::enabled})}},
        {ConfigType::NetDDNS,
         Ddns::size,
         {kept(Ddns::count),
          kept(kova::wire::bytes(Ddns::names, Ddns::nameSize * Ddns::maxServices))}},
        {ConfigType::NetRTSP, Rtsp::size, {port(Rtsp::port, {Rtsp::enabled})}},
        {ConfigType::NetIPFiliter,
         IpFilter::size,
         {},
         [](const SetRequest& set) {
             const RecordView in = viewOf(set.next);
             return listHoldsNoAddressTwice(in, IpFilter::banned) &&
                    listHoldsNoAddressTwice(in, IpFilter::trusted);
         }},
        {ConfigType::NetNTP, Ntp::size, {port(Ntp::port, {Ntp::enabled})}},
        {ConfigType::NetARSP,
         Arsp::size,
         {},
         [](const SetRequest& set) {
             return entriesAccepted({Arsp::entries, Arsp::entrySize, Arsp::entryCount, Arsp::kind,
                                     Arsp::enabled, Arsp::port, "None"},
                                    set);
         }},
        {ConfigType::NetMobile, Mobile::size, {port(Mobile::port, {Mobile::enabled})}},
        // The mapping state and the mapped ports are the device's.
        {ConfigType::NetUPNP, Upnp::size, {keptFrom(1, Upnp::size)}},
        {ConfigType::NetWifi, Wifi::size, {kept(Wifi::dhcpAvailable), kept(Wifi::dhcpOn)}},
        {ConfigType::NetAlarmCenter,
         AlarmCenter::size,
         {},
         [](const SetRequest& set) {
             return entriesAccepted({AlarmCenter::entries, AlarmCenter::entrySize,
                                     AlarmCenter::entryCount, AlarmCenter::protocol,
                                     AlarmCenter::enabled, AlarmCenter::port, "NONE"},
                                    set);
         }},
        {ConfigType::NetPMS,
         Pms::size,
         {kept(Pms::showCount), kept(Pms::count), port(Pms::port, {Pms::enabled})}},
        {ConfigType::NetPhoneMultiMediaMsg,
         Mms::size,
         {port(Mms::gatewayPort, {Mms::enabled}), port(Mms::mmscPort, {Mms::enabled})}},
        {ConfigType::NetDomainServerSet,
         DomainServer::size,
         {port(DomainServer::port, {DomainServer::enabled})}},
        {ConfigType::NetVantor,
         Vantor::size,
         {port(Vantor::mainPort, {Vantor::enabled}), port(Vantor::extraPort, {Vantor::enabled})}},
        // The transfer and protocol lists are the device's.
        {ConfigType::NetKeyBoard,
         Keyboard::size,
         {keptFrom(Keyboard::transferCount.offset, Keyboard::size),
          port(Keyboard::port, {Keyboard::enabled})}},
        {ConfigType::NetLocalSDKPlatform,
         LocalPlatform::size,
         {port(LocalPlatform::port, {LocalPlatform::enabled})}},
        {ConfigType::NetSPVMN, Spvmn::size, {keptFrom(0, Spvmn::size)}},
        // The port counts only when the server is named.
        {ConfigType::NetVPN,
         Vpn::size,
         {kept(Vpn::byName), port(Vpn::port, {Vpn::enabled, Vpn::byName})}},
        // Capability bytes, counts and names are the device's.
        {ConfigType::System,
         System::size,
         {kept(kova::wire::bytes(0, 2)),
          kept(kova::wire::bytes(System::languageCount.offset,
                                 System::year.offset - System::languageCount.offset))},
         [](const SetRequest& set) { return systemSettingsValid(set.next); }},
        // The offered groups are the device's.
        {ConfigType::ResumeDefault,
         RestoreDefault::size,
         {kept(kova::wire::bytes(0, RestoreDefault::firstGroup))}},
        {ConfigType::EncodeMedia,
         kova::wire::encoderecord::kRecordSize,
         {},
         [](const SetRequest& set) { return encodeSetAllowed(set.stored, set.next); }},
        {ConfigType::EncodeOverlay,
         Overlay::size,
         {keptText(Overlay::titleText),
          range(Overlay::channelTitle + Overlay::left, 0, Overlay::unit - 1),
          range(Overlay::channelTitle + Overlay::top, 0, Overlay::unit - 1),
          range(Overlay::timeTitle + Overlay::left, 0, Overlay::unit - 1),
          range(Overlay::timeTitle + Overlay::top, 0, Overlay::unit - 1)},
         [](const SetRequest& set) { return overlayMasksValid(set.next); }},
        {ConfigType::EncodeSnapShot,
         kova::wire::encoderecord::kRecordSize,
         {},
         [](const SetRequest& set) { return snapshotSetAllowed(set.next, set.deviceKind); }},
        // The protocol list is the device's.
        {ConfigType::PTZ,
         PtzSerial::size,
         {keptFrom(PtzSerial::protocolCount.offset, PtzSerial::size)},
         [](const SetRequest& set) { return ptzSerialEntriesValid(set.stored, set.next); }},
        {ConfigType::CameraParam,
         CameraParam::size,
         {kept(CameraParam::shutterCount), range(CameraParam::dncThreshold, 10, 50),
          range(CameraParam::aeSensitivity, 1, 10), range(CameraParam::dayNtLevel, 0, 5),
          range(CameraParam::nightNtLevel, 0, 5)},
         [](const SetRequest& set) { return cameraShuttersValid(set.stored, set.next); }},
        // The alarm records' headers are the device's; so are the motion region's
        // counts and validity.
        {ConfigType::ExceptionHandling,
         Exception::size,
         {kept(kova::wire::bytes(0, Exception::headerSize))}},
        {ConfigType::VDMotionDetect,
         Motion::size,
         {kept(kova::wire::bytes(0, AlarmCaps::size)), kept(Motion::regionRowCount),
          kept(Motion::regionColumnCount), kept(Motion::regionValid)}},
        {ConfigType::VDBlindDetect, Blind::size, {kept(kova::wire::bytes(0, AlarmCaps::size))}},
        {ConfigType::VDVideoLoss, VideoLoss::size, {kept(kova::wire::bytes(0, AlarmCaps::size))}},
        {ConfigType::AlarmInput,
         AlarmInput::size,
         {kept(kova::wire::bytes(0, AlarmInput::headerSize))}},
        {ConfigType::AlarmOutput,
         AlarmOutput::size,
         {kept(kova::wire::bytes(0, AlarmOutput::headerSize))}},
    };
    return rules;
}

} // namespace

bool setAccepted(ConfigType storageType, const QByteArray& stored, const QByteArray& next,
                 int deviceKind)
{
    const std::vector<SetRule>& rules = setRules();
    const auto row = std::find_if(rules.begin(), rules.end(), [storageType](const SetRule& r) {
        return r.type == storageType;
    });
    if (row == rules.end())
        return true;
    Q_ASSERT(uint32_t(row->size) == kova::wire::configType(storageType).size);
    if (stored.size() != row->size || next.size() != row->size)
        return false;
    const SetRequest set{stored, next, deviceKind};
    const RecordView in = viewOf(next);
    for (const FieldCheck& check : row->checks)
        if (!checkHolds(check, set, in))
            return false;
    return !row->rule || row->rule(set);
}

} // namespace devsim
