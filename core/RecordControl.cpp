/*
 * Switches recording on or off for all channels and prepares the record settings for it.
 * planRecordAll() works out settings, channel plans and disk state without calling the client
 * library; runRecordAll() reads the stored settings, has them planned, sends the result and picks
 * the message for the operator. runRecordNone() only sends disabled plans and leaves the record
 * settings alone.
 */
#include "core/RecordControl.h"

#include "core/DayClock.h"
#include "platform/RecordDrives.h"

#include <QCoreApplication>
#include <QDir>

#include <cstring>

namespace {

QString clean(const QString& path)
{
    return QDir::cleanPath(path);
}

// Compares cleaned paths, so "/mnt//a/" matches "/mnt/a"; letter case still counts.
bool containsPath(const QStringList& list, const QString& path)
{
    for (const QString& p : list) {
        if (clean(p) == clean(path))
            return true;
    }
    return false;
}

// Exactly the reserve is enough: 500 MB free with a reserve of 500 passes, 499 does not.
bool hasReserveFree(const kova::platform::RecordDriveSource& drives, const QString& path,
                    int reserveMB)
{
    // A disk whose free space cannot be read counts as having none.
    return drives.freeMegabytes(clean(path)).value_or(0) - reserveMB >= 0;
}

} // namespace

Telvo_RecordPlan makeRecordPlan(int channel, bool enable)
{
    // The braces zero every field, so those not set below go out as 0.
    Telvo_RecordPlan plan = {};
    plan.channel = channel;
    plan.enable = enable ? 1 : 0;
    plan.mode = kRecordAllMode;
    plan.startSecond = 0;
    plan.endSecond = dayclock::kLastSecond;
    return plan;
}

QVector<Telvo_RecordPlan> allChannelPlans(bool enable)
{
    QVector<Telvo_RecordPlan> plans;
    for (int channel = 0; channel < kRecordChannels; ++channel)
        plans.append(makeRecordPlan(channel, enable));
    return plans;
}

Telvo_RecordSettings defaultRecordSettings()
{
    Telvo_RecordSettings settings = {};
    settings.reserveMB = kDefaultReserveMB;
    settings.packMinutes = kDefaultPackMinutes;
    return settings;
}

// Repairs values below 1 and an impossible path count. The count becomes 0, which planRecordAll()
// treats as no disks chosen.
void applyRecordSettingDefaults(Telvo_RecordSettings& settings)
{
    if (settings.reserveMB < 1)
        settings.reserveMB = kDefaultReserveMB;
    if (settings.packMinutes < 1)
        settings.packMinutes = kDefaultPackMinutes;
    if (settings.pathCount < 0 || settings.pathCount > TELVO_MAX_RECORD_PATHS)
        settings.pathCount = 0;
}

QStringList recordPaths(const Telvo_RecordSettings& settings)
{
    QStringList paths;
    const int count = qBound(0, int(settings.pathCount), int(TELVO_MAX_RECORD_PATHS));
    for (int i = 0; i < count; ++i) {
        const char* path = settings.paths[i];
        // The length is bounded because a path filling its whole slot would have no terminating
        // zero.
        paths.append(QString::fromUtf8(path, int(strnlen(path, TELVO_PATH_MAX))));
    }
    return paths;
}

// Replaces the whole list. A path that does not fit is skipped while later ones may still be
// stored; false reports that at least one was left out.
bool setRecordPaths(Telvo_RecordSettings& settings, const QStringList& paths)
{
    bool all = true;
    int count = 0;
    // Also supplies the terminating zeros, since only the paths' own bytes are copied below.
    std::memset(settings.paths, 0, sizeof(settings.paths));
    for (const QString& path : paths) {
        const QByteArray bytes = path.toUtf8();
        // A cut path would name another folder: leave it out instead.
        if (count == TELVO_MAX_RECORD_PATHS || bytes.size() >= TELVO_PATH_MAX) {
            all = false;
            continue;
        }
        std::memcpy(settings.paths[count], bytes.constData(), size_t(bytes.size()));
        ++count;
    }
    settings.pathCount = count;
    return all;
}

// Stored disks are kept as they are; writable drives are filled in only when none is stored. The
// flag goes from 0 to 1 when disks are filled in or when a stored, writable disk lacks the
// reserve.
RecordAllPlan planRecordAll(const Telvo_RecordSettings& current,
                            const kova::platform::RecordDriveSource& drives)
{
    RecordAllPlan plan;
    plan.writableDrives = drives.writableDrives();
    plan.plans = allChannelPlans(true);
    plan.settings = current;
    applyRecordSettingDefaults(plan.settings);

    QStringList disks = recordPaths(plan.settings);
    if (disks.isEmpty()) {
        plan.settings.flag = 1;
        disks = plan.writableDrives;
        setRecordPaths(plan.settings, disks);
        // Read back because setRecordPaths() may have left some out; the check below must see only
        // what is really stored.
        disks = recordPaths(plan.settings);
    } else if (!plan.settings.flag) {
        for (const QString& disk : disks) {
            if (containsPath(plan.writableDrives, disk) &&
                !hasReserveFree(drives, disk, plan.settings.reserveMB))
                plan.settings.flag = 1;
        }
    }
    // One disk that is both writable and has the reserve free is enough.
    for (const QString& disk : disks) {
        if (containsPath(plan.writableDrives, disk) &&
            hasReserveFree(drives, disk, plan.settings.reserveMB))
            plan.hasUsableDisk = true;
    }
    return plan;
}

RecordCommandResult runRecordAll(const kova::platform::RecordDriveSource& drives)
{
    Telvo_RecordSettings current = defaultRecordSettings();
    // Nothing stored yet leaves the defaults in place: that is no failure.
    Telvo_Client_GetRecordSettings(&current);
    const RecordAllPlan plan = planRecordAll(current, drives);

    RecordCommandResult result;
    result.writableDrives = plan.writableDrives;
    result.plans = plan.plans;
    result.usableDisk = plan.hasUsableDisk;
    result.ok = Telvo_Client_SetRecordSettings(&plan.settings) > 0;
    // The library call stands left of &&, so every channel is sent its plan even after an earlier
    // failure.
    for (const Telvo_RecordPlan& p : plan.plans)
        result.ok = Telvo_Client_SetRecordPlan(&p) > 0 && result.ok;

    // A failed call outranks the disk messages. Those leave ok true, so callers check usableDisk
    // separately.
    if (!result.ok)
        result.message = recordAllFailedText();
    else if (recordPaths(plan.settings).isEmpty())
        result.message = recordAllNoDiskText();
    else if (!result.usableDisk)
        result.message = recordAllNoFreeDiskText();
    else
        result.message = recordAllSuccessText();
    return result;
}

RecordCommandResult runRecordNone()
{
    RecordCommandResult result;
    result.plans = allChannelPlans(false);
    result.ok = true;
    // As above, one refused channel does not keep the rest from being switched off.
    for (const Telvo_RecordPlan& p : result.plans)
        result.ok = Telvo_Client_SetRecordPlan(&p) > 0 && result.ok;
    result.message = result.ok ? recordNoneSuccessText() : recordNoneFailedText();
    return result;
}

// This and the texts below are translated at each call in the main window's context.
QString recordAllSuccessText()
{
    return QCoreApplication::translate("CMainFrame", "Open All Channels to Record!");
}

QString recordAllFailedText()
{
    return QCoreApplication::translate("CMainFrame", "Failed to open all channels to record!");
}

// Chosen when the path list is still empty after planning, so no writable drive could be entered
// either.
QString recordAllNoDiskText()
{
    return QCoreApplication::translate(
        "CMainFrame",
        "No writable record disk found: recording goes to the program's data folder!");
}

// Chosen when paths are listed but none is both writable and above the reserve.
QString recordAllNoFreeDiskText()
{
    return QCoreApplication::translate(
        "CMainFrame", "No record disk is writable with enough free space to record on!");
}

QString recordNoneSuccessText()
{
    return QCoreApplication::translate("CMainFrame", "Close All Channels to Record!");
}

QString recordNoneFailedText()
{
    return QCoreApplication::translate("CMainFrame", "Failed to close all channels to record!");
}
