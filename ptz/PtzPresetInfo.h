#pragma once

#include <QString>

#include <cstdint>

// One row of the PTZ store in memory: a preset (PtzType 0) or a tour point
// (PtzType 1) of a device. It never travels to the device library.
struct Telvo_PTZPresetInfo
{
    int32_t id = 0; // row id; filled only where the store says so, else 0
    int32_t DeviceID = 0;
    int32_t ChannelID = 0;
    int32_t PtzType = 0;     // 0 preset, 1 tour point
    int32_t PtzPresetNo = 0; // preset index 0..254; the device's preset number is this + 1
    int32_t Time = 0;        // dwell time in seconds of a tour point, 0 for a preset
    char PtzPresetName[64] = {};
};

// The name field is text in the local 8-bit encoding, cut to the field on a character
// boundary and always terminated.
void setPresetName(Telvo_PTZPresetInfo& row, const QString& name);
QString presetName(const Telvo_PTZPresetInfo& row);

// What queryTours fills: up to kCapacity rows of one device, in store order.
struct Telvo_PTZPresetList
{
    static constexpr int kCapacity = 255;

    int32_t count = 0;
    int32_t deviceId = 0; // those of the last row appended
    int32_t channelId = 0;
    Telvo_PTZPresetInfo records[kCapacity];
};

// Preset numbers the panel offers (indexes 0..254) and the longest name the preset tab
// accepts, in bytes of the local 8-bit encoding.
constexpr int kPresetCount = 255;
constexpr int kPresetNameMaxBytes = 30;
