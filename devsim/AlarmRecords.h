// The emulated recorder's motion, blind and video-loss records (configuration
// types 43, 44 and 45): their defaults from the device profile. The sets it
// refuses: SetRules.h.
#pragma once

#include "telvo/wire/ConfigTypes.h"

#include <QByteArray>

namespace devsim {

struct AlarmProfile
{
    int localChannels = 4;
    int ipChannels = 0;
    int alarmOutputs = 1;
};

// True for the types this file serves.
bool isAlarmDetectType(kova::wire::ConfigType type);

// The record as the device starts: detection on, every capability byte set,
// channel and alarm-output counts from the profile (at most 32), an 18 x 22
// region grid with its middle watched, sensitivity 3, delays and interval in range, no
// PTZ links, section 1 of every day 00:00-24:00, the switches off.
QByteArray defaultAlarmRecord(kova::wire::ConfigType type, const AlarmProfile& profile);

} // namespace devsim
