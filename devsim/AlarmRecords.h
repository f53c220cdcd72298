// The emulated recorder's motion, blind and video-loss records (configuration
// types 43, 44 and 45): their defaults from the device profile and the rule
// for which sets it accepts.
#pragma once

#include <QByteArray>

namespace devsim {

struct AlarmProfile
{
    int localChannels = 4;
    int ipChannels = 0;
    int alarmOutputs = 1;
};

// True for the types this file serves.
bool isAlarmDetectType(int type);

// The record as the device starts: detection on, every capability byte set,
// channel and alarm-output counts from the profile (at most 32), an 18 x 22
// region grid with its middle watched, sensitivity 3, delays and interval in range, no
// PTZ links, section 1 of every day 00:00-24:00, the switches off.
QByteArray defaultAlarmRecord(int type, const AlarmProfile& profile);

// A set may change only what the client writes: the capability header, the
// region counts and regionValid are the device's own. False refuses the set.
bool alarmSetAllowed(int type, const QByteArray& stored, const QByteArray& next);

} // namespace devsim
