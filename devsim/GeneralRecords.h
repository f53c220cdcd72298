// The emulated recorder's system record (configuration type 35): its default,
// what a set must hold, and the device clock it carries.
#pragma once

#include "telvo/wire/ConfigTypes.h"

#include <QByteArray>
#include <QDateTime>
#include <QtGlobal>

#include <vector>

namespace devsim {

// Zone UTC+01:00, daylight saving on from the last Sunday of March to the last
// Sunday of October at 02:00 and 03:00, six known languages and one the client
// does not know, PAL and NTSC, overwrite when the disk is full, standby 10.
QByteArray defaultSystemRecord();

// A set needs a real date and time, a zone of the client's list (UTC-03:00
// too), every index inside its list and a standby of 0..60 (the capability
// bytes, counts and names are the device's: SetRules.h). False refuses it.
bool systemSettingsValid(const QByteArray& next);

// The device clock (seconds since 1970) as the device shows it: its wall time
// in the system record's zone, an hour on while the record's daylight saving
// is in force (UTC wall time for a record of another size).
QDateTime deviceWallTime(const QByteArray& systemRecord, qint64 deviceSeconds);
// Writes the device clock into the record's date and time, as its zone and
// daylight saving show it.
void stampClock(QByteArray& record, qint64 deviceSeconds);
// The device clock (seconds since 1970) that the record's date and time show
// in its zone and daylight saving; negative when they are no date and time or
// lie before 1970.
qint64 recordClock(const QByteArray& record);

// The PTZ serial record (type 40): three protocol names, channel c on the
// first at address c + 1, 9600 baud, 8 data bits, 1 stop bit, no parity.
QByteArray defaultPtzSerialRecord();
// A changed entry needs a listed protocol, baud rate, data bits, stop bits and
// parity (the protocol list is the device's: SetRules.h). Both records at the
// type's size.
bool ptzSerialEntriesValid(const QByteArray& stored, const QByteArray& next);

// The record types a restore-defaults group (0 general ... 9 camera, in the
// order of the flags) sets back to their defaults.
std::vector<kova::wire::ConfigType> restoredTypes(int group);

} // namespace devsim
