// The device and channel every configuration page serves, and the device's
// ability record (configuration type 0).
//
// CurrentDevice is one process-wide record, written by the function panel
// when the configuration window is bound to a device; pages read it through
// currentDevice(). Tests may set it directly.
#pragma once

#include "telvo/wire/RecordView.h"

#include <QString>

#include <cstdint>

struct CurrentDevice
{
    long deviceId = 0;
    char serial[64] = {}; // no terminator when all 64 bytes are used
    int32_t deviceKind = 0;
    int32_t channel = 0;
    int32_t localChannels = 0;
    int32_t ipChannels = 0;
    int32_t alarmInputs = 0;
    int32_t alarmOutputs = 0;
    // The DeviceAbility record (139 bytes): the function panel's record buffer.
    const char* ability = nullptr;

    QString serialText() const;
};

CurrentDevice& currentDevice();

// The capability bytes of DeviceAbility (all zero until the first answer, or
// while no panel exists).
namespace DeviceAbility {
constexpr int size = 139;
uint8_t byte(kova::wire::Field field);
inline bool has(kova::wire::Field field)
{
    return byte(field) != 0;
}
} // namespace DeviceAbility
