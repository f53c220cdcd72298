#pragma once

#include "telvo/TelvoClient.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace kova::platform {
class RecordDriveSource;
}

// Recording on the PC for all channels at once: the "record all" and "record none"
// commands of the main window. The planning is plain (settings in, settings and plans
// out) so it can be checked against any set of drives; runRecordAll / runRecordNone
// then carry a plan out through the device library and say how it went.
//
// Record all: every channel 0..35 records all day. When no record disk is configured,
// every drive that passed the write test becomes one; when disks are configured, one of
// them with less free space than the reserve sets the settings' flag. The right to
// record is the caller's to check (RightsGate, ProtectedCommand::RecordAll).

inline constexpr int kRecordChannels = 36;
inline constexpr int kDefaultReserveMB = 5000;
inline constexpr int kDefaultPackMinutes = 10;
inline constexpr quint16 kRecordAllMode = 255; // the 16-bit field the commands write

// A plan for one channel as the commands write it: all day, mode 255.
Telvo_RecordPlan makeRecordPlan(int channel, bool enable);
// Plans for channels 0..35, ascending.
QVector<Telvo_RecordPlan> allChannelPlans(bool enable);

// The settings before the library fills them: reserve 5000 MB, 10 minutes, no flag,
// no disk.
Telvo_RecordSettings defaultRecordSettings();
// Values the library gives below 1 become the defaults (reserve 5000, minutes 10).
void applyRecordSettingDefaults(Telvo_RecordSettings& settings);

// The record disk paths of the settings record, and writing them back. Paths longer
// than the record's field, or more than it holds, are left out (false then).
QStringList recordPaths(const Telvo_RecordSettings& settings);
bool setRecordPaths(Telvo_RecordSettings& settings, const QStringList& paths);

// Record all, worked out: the settings to write, the plans to store, and whether any
// record disk can take recordings (listed, writable and with the reserve free).
struct RecordAllPlan
{
    Telvo_RecordSettings settings = {};
    QVector<Telvo_RecordPlan> plans;
    QStringList writableDrives;
    bool hasUsableDisk = false;
};
RecordAllPlan planRecordAll(const Telvo_RecordSettings& current,
                            const kova::platform::RecordDriveSource& drives);

// How a command went, for the operator and the operation log.
struct RecordCommandResult
{
    bool ok = false; // every library call succeeded
    bool usableDisk = true;
    QString message; // the fading message to show
    QStringList writableDrives;
    QVector<Telvo_RecordPlan> plans;
};

// Reads the record settings, plans, writes settings and plans (channels ascending).
// Message: "Open All Channels to Record!" on success; a failure text when the library
// refused a call; a warning when no record disk was found (the library then records into
// its data folder) or when none of the listed disks is writable with the reserve free
// (the library then records nothing).
RecordCommandResult runRecordAll(const kova::platform::RecordDriveSource& drives);
// Switches every channel's plan off; the record settings stay as they are.
RecordCommandResult runRecordNone();

// Fading-message texts (translated in the main window's context).
QString recordAllSuccessText(); // "Open All Channels to Record!"
QString recordAllFailedText();
QString recordAllNoDiskText();
QString recordAllNoFreeDiskText();
QString recordNoneSuccessText(); // "Close All Channels to Record!"
QString recordNoneFailedText();
