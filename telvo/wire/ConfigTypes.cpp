/*
 * One constant table gives each configuration type its kind, exact record size and the type whose
 * record it uses; the functions look up one entry or list the types that have a record. The
 * table's order is checked at compile time, and recordTypes depends on it for its ascending
 * result. There is no mutable state, so calls from several threads need no lock.
 */
#include "ConfigTypes.h"

namespace kova::wire {

namespace {

using T = ConfigType;
constexpr ConfigKind S = ConfigKind::Stored;
constexpr ConfigKind R = ConfigKind::ReadOnly;
constexpr ConfigKind C = ConfigKind::Command;

// type, kind, size, the type whose record it shares; ascending. A type not listed
// here has no record (ConfigKind::None).
constexpr ConfigTypeInfo kTable[] = {
    {T::DeviceAbility, R, 139, T::DeviceAbility},
    {T::SystemVersion, R, 440, T::SystemVersion},
    {T::NetTCPIP, S, 2568, T::NetTCPIP},
    {T::NetDAS, S, 264, T::NetDAS},
    {T::NetTavoCloud, S, 84, T::NetTavoCloud},
    {T::NetEmail, S, 716, T::NetEmail},
    {T::NetEmailTest, C, 716, T::NetEmailTest},
    {T::NetFTP, S, 472, T::NetFTP},
    {T::NetDDNS, S, 2004, T::NetDDNS},
    {T::NetPPOE, S, 212, T::NetPPOE},
    {T::NetRTSP, S, 412, T::NetRTSP},
    {T::NetIPFiliter, S, 516, T::NetIPFiliter},
    {T::NetNTP, S, 216, T::NetNTP},
    {T::NetARSP, S, 1720, T::NetARSP},
    {T::Net3G, S, 268, T::Net3G},
    {T::NetMobile, S, 208, T::NetMobile},
    {T::NetUPNP, S, 16, T::NetUPNP},
    {T::NetWifi, S, 420, T::NetWifi},
    {T::WifiSearchResult, R, 4484, T::WifiSearchResult},
    {T::NetAlarmCenter, S, 1380, T::NetAlarmCenter},
    {T::NetPMS, S, 232, T::NetPMS},
    {T::NetPMSClearPhoneInfoNum, C, 0, T::NetPMSClearPhoneInfoNum},
    {T::NetPhone, S, 56, T::NetPhone},
    {T::NetPhoneMultiMediaMsg, S, 140, T::NetPhoneMultiMediaMsg},
    {T::NetDomainServerSet, S, 228, T::NetDomainServerSet},
    {T::NetVantor, S, 140, T::NetVantor},
    {T::NetKeyBoard, S, 2104, T::NetKeyBoard},
    {T::NetLocalSDKPlatform, S, 144, T::NetLocalSDKPlatform},
    {T::NetSPVMN, S, 4712, T::NetSPVMN},
    {T::NetVPN, S, 212, T::NetVPN},
    {T::Disk, S, 4968, T::Disk},
    {T::Record, S, 1372, T::Record},
    {T::Snap, S, 1356, T::Snap},
    {T::System, S, 8812, T::System},
    {T::ResumeDefault, S, 13, T::ResumeDefault},
    {T::EncodeMedia, S, 1294324, T::EncodeMedia},
    {T::EncodeOverlay, S, 85112, T::EncodeOverlay},
    {T::EncodeSnapShot, S, 1294324, T::EncodeSnapShot},
    {T::PTZ, S, 11796, T::PTZ},
    {T::CameraParam, S, 10036, T::CameraParam},
    {T::ExceptionHandling, S, 7828, T::ExceptionHandling},
    {T::VDMotionDetect, S, 1720, T::VDMotionDetect},
    {T::VDBlindDetect, S, 1580, T::VDBlindDetect},
    {T::VDVideoLoss, S, 1576, T::VDVideoLoss},
    {T::AlarmInput, S, 51508, T::AlarmInput},
    {T::AlarmOutput, S, 272, T::AlarmOutput},
    {T::UserManager, R, 466228, T::UserManager},
    {T::AddUser, C, 4232, T::AddUser},
    {T::AddGroup, C, 4164, T::AddGroup},
    {T::ModifyUser, C, 4232, T::ModifyUser},
    {T::ModifyGroup, C, 4196, T::ModifyGroup},
    {T::ModifyPassword, C, 96, T::ModifyPassword},
    {T::DeleteUser, C, 4232, T::DeleteUser},
    {T::DeleteGroup, C, 4164, T::DeleteGroup},
    {T::UserManagerInfo, R, 466228, T::UserManager},
    {T::Unrequested, S, 619688, T::Unrequested},
    {T::DigRemoteChannel, S, 216, T::DigRemoteChannel},
    {T::LogInfoDevice, R, 248, T::LogInfoDevice},
    {T::StreamSettings, S, 1294324, T::EncodeMedia},
};

// Compares each row with the one before. Equal codes fail too, so a type cannot be listed twice;
// gaps are fine, as between NetIPFiliter (11) and NetNTP (14).
constexpr bool ascending()
{
    for (size_t i = 1; i < sizeof(kTable) / sizeof(kTable[0]); ++i) {
        if (code(kTable[i - 1].type) >= code(kTable[i].type))
            return false;
    }
    return true;
}
// A new row in the wrong place stops the build here.
static_assert(ascending(), "one entry per type, in order");

} // namespace

ConfigTypeInfo configType(ConfigType type)
{
    // Finds the entry by its code, not by its position: the codes have gaps, so a code is no index
    // into the table.
    for (const ConfigTypeInfo& info : kTable) {
        if (info.type == type)
            return info;
    }
    // An unlisted code, such as 12, comes back with its own code as type and storageType. Callers
    // must test the kind and not the size, because the listed command NetPMSClearPhoneInfoNum has
    // size 0 as well.
    return {type, ConfigKind::None, 0, type};
}

std::vector<ConfigType> recordTypes()
{
    std::vector<ConfigType> types;
    for (const ConfigTypeInfo& info : kTable) {
        // Types that share a record are listed too: UserManagerInfo appears beside UserManager,
        // and StreamSettings beside EncodeMedia. A caller that wants one buffer per record has to
        // go by storageType.
        if (info.kind == ConfigKind::Stored || info.kind == ConfigKind::ReadOnly)
            types.push_back(info.type);
    }
    return types;
}

} // namespace kova::wire
