/*
 * Builds the start-up record for motion, blind or video-loss detection. The capability fields and
 * the linkage block are common to the three and are written first, the linkage at an offset that
 * depends on the type; the final switch adds the type's own fields. The buffer starts zeroed at
 * the size registered for the type, so whatever is not written stays 0.
 */
#include "AlarmRecords.h"

#include "telvo/wire/ConfigTypes.h"
#include "telvo/wire/RecordLayouts.h"

#include <QtGlobal>

namespace devsim {

using kova::wire::ConfigType;
using kova::wire::Field;
using kova::wire::RecordView;
using namespace kova::layout;

namespace {

// Any type other than motion or blind gets the video-loss offset, so the type must have passed
// isAlarmDetectType first.
int linkageOf(ConfigType type)
{
    return type == ConfigType::VDMotionDetect  ? Motion::linkage
           : type == ConfigType::VDBlindDetect ? Blind::linkage
                                               : VideoLoss::linkage;
}

constexpr int kRegionRows = 18;
constexpr int kRegionColumns = 22;

} // namespace

bool isAlarmDetectType(ConfigType type)
{
    return type == ConfigType::VDMotionDetect || type == ConfigType::VDBlindDetect ||
           type == ConfigType::VDVideoLoss;
}

QByteArray defaultAlarmRecord(ConfigType type, const AlarmProfile& p)
{
    if (!isAlarmDetectType(type))
        return QByteArray();
    QByteArray r(static_cast<int>(kova::wire::configType(type).size), '\0');
    RecordView v(r.data(), static_cast<size_t>(r.size()));
    for (const Field f : {AlarmCaps::phoneReport, AlarmCaps::record, AlarmCaps::snapshot,
                          AlarmCaps::ftp, AlarmCaps::ptz, AlarmCaps::writeLog})
        v.setInteger(f, 1);
    // No count names more than the record's 32-bit masks and 32 PTZ links hold.
    const int local = qBound(0, p.localChannels, 32);
    v.setInteger(AlarmCaps::channelCountA, local);
    // With 30 local and 8 IP channels this stores 2, so that both counts together stay within 32.
    v.setInteger(AlarmCaps::channelCountB, qBound(0, p.ipChannels, 32 - local));
    v.setInteger(AlarmCaps::alarmOutputCount, qBound(0, p.alarmOutputs, 32));

    const int at = linkageOf(type);
    v.setInteger(at + Linkage::recordDelay, 10);
    v.setInteger(at + Linkage::alarmOutDelay, 10);
    v.setInteger(at + Linkage::interval, type == ConfigType::VDMotionDetect ? 5 : 0);
    v.setInteger(at + Linkage::ptzEnable, 1);
    for (int day = 0; day < WeekSchedule::days; ++day) {
        const int s = at + Linkage::schedule.offset + WeekSchedule::section(day, 0);
        v.setInteger(s + TimeSection::enable, 1);
        v.setInteger(s + TimeSection::endHour, 24);
    }

    switch (type) {
    case ConfigType::VDMotionDetect:
        v.setInteger(Motion::enabled, 1);
        v.setInteger(Motion::sensitivity, 3);
        v.setInteger(Motion::regionRowCount, kRegionRows);
        v.setInteger(Motion::regionColumnCount, kRegionColumns);
        // Each row below is a bit mask with bit 0 as column 0: twelve ones are 0xFFF, and shifted
        // by 5 they give 0x1FFE0, bits 5 to 16. Ten rows of twelve make 120 of the 396 cells.
        v.setInteger(Motion::regionValid, 1);
        // The middle of the picture is watched: rows 4-13, columns 5-16.
        for (int row = 4; row <= 13; ++row)
            v.setInteger(Motion::regionRow(row), ((1u << 12) - 1) << 5);
        break;
    case ConfigType::VDBlindDetect:
        v.setInteger(Blind::enabled, 1);
        v.setInteger(Blind::sensitivity, 3);
        break;
    // Can only be video loss, since other types were turned away at the top.
    default:
        v.setInteger(VideoLoss::enabled, 1);
        break;
    }
    return r;
}

} // namespace devsim
