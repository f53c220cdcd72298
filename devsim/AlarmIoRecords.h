// The emulated recorder's alarm-input, alarm-output and exception records
// (configuration types 46, 47 and 42): their defaults from the device profile.
// The sets it refuses: SetRules.h.
#pragma once

#include "telvo/wire/ConfigTypes.h"

#include <QByteArray>

namespace devsim {

struct AlarmIoProfile
{
    int localChannels = 4;
    int ipChannels = 0;
    int alarmInputs = 4;
    int alarmOutputs = 1;
};

// The record as the device starts.
// 46: every support byte and the source selector set; the local alarm inputs
//     (none on a device without local channels: its alarm inputs are its IP
//     channels'), IP-channel, local-channel and output counts (at most 32);
//     every entry off, normally open, with delays and interval in range and
//     section 1 of every day 00:00-24:00.
// 47: the profile's output count, every output Auto, status 0.
// 42: phone, e-mail and buzzer available, the disk and network events
//     supported, the network-abort record row offered, a 10 % lower limit.
QByteArray defaultAlarmIoRecord(kova::wire::ConfigType type, const AlarmIoProfile& profile);

} // namespace devsim
