// Configuration types of the device protocol and the fixed size of each
// type's record. The same table serves the library (to bound requests) and
// the emulator (to hold one record of each type at its exact size).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kova::wire {

// The configuration types by name: each named after the page or operation
// that owns it. The values are the codes on the wire.
enum class ConfigType : int32_t {
    DeviceAbility = 0,
    SystemVersion = 1,
    NetTCPIP = 2,
    NetDAS = 3,
    NetTavoCloud = 4,
    NetEmail = 5,
    NetEmailTest = 6,
    NetFTP = 7,
    NetDDNS = 8,
    NetPPOE = 9,
    NetRTSP = 10,
    NetIPFiliter = 11,
    NetNTP = 14,
    NetARSP = 15,
    Net3G = 16,
    NetMobile = 17,
    NetUPNP = 18,
    NetWifi = 19,
    WifiSearchResult = 20,
    NetAlarmCenter = 21,
    NetPMS = 22,
    NetPMSClearPhoneInfoNum = 23,
    NetPhone = 24,
    NetPhoneMultiMediaMsg = 25,
    NetDomainServerSet = 26,
    NetVantor = 27,
    NetKeyBoard = 28,
    NetLocalSDKPlatform = 29,
    NetSPVMN = 30,
    NetVPN = 31,
    Disk = 32,
    Record = 33,
    Snap = 34,
    System = 35,
    ResumeDefault = 36,
    EncodeMedia = 37,
    EncodeOverlay = 38,
    EncodeSnapShot = 39,
    PTZ = 40,
    CameraParam = 41,
    ExceptionHandling = 42,
    VDMotionDetect = 43,
    VDBlindDetect = 44,
    VDVideoLoss = 45,
    AlarmInput = 46,
    AlarmOutput = 47,
    UserManager = 50,
    AddUser = 51,
    AddGroup = 52,
    ModifyUser = 53,
    ModifyGroup = 54,
    ModifyPassword = 55,
    DeleteUser = 56,
    DeleteGroup = 57,
    UserManagerInfo = 58,
    Unrequested = 59, // a record no page asks for; passed on when it arrives
    DigRemoteChannel = 60,
    LogInfoDevice = 63,
    StreamSettings = 64,
};

// The wire code of a named type.
constexpr int32_t code(ConfigType type)
{
    return static_cast<int32_t>(type);
}

// The type of a wire code, where a code comes in from outside (the library's C
// interface, a device's answer, the emulator's control commands): any code
// converts, and a code this table does not know has no record (ConfigKind::None).
constexpr ConfigType configTypeOf(int32_t code)
{
    return static_cast<ConfigType>(code);
}

enum class ConfigKind {
    None,     // no record of this type exists
    Stored,   // a record kept by the device, read by a get, replaced by a set
    ReadOnly, // a record the device reports but does not take
    Command,  // a set is an operation (test mail, user change ...), nothing is stored
};

struct ConfigTypeInfo
{
    ConfigType type;
    ConfigKind kind;
    uint32_t size; // exact record size; 0 for commands of any length
    // The type whose record it shares (the stream settings' the encode record, the
    // re-read user table the user table), else itself.
    ConfigType storageType;
};

// The entry of a type; kind None for unknown types.
ConfigTypeInfo configType(ConfigType type);
// Every type that has a record (Stored or ReadOnly), ascending.
std::vector<ConfigType> recordTypes();

} // namespace kova::wire
