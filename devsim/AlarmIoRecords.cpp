/*
 * Builds start-up records by zero-filling a buffer of the layout's size and writing the fields
 * that must differ from zero. defaultAlarmIoRecord chooses the builder by type. The input and
 * exception builders share defaultLinkage, which fills one linkage block at a given byte offset,
 * while the output builder needs none.
 */
#include "AlarmIoRecords.h"

#include "telvo/wire/RecordLayouts.h"

#include <QtGlobal>

namespace devsim {

using kova::wire::Field;
using kova::wire::RecordView;
using namespace kova::layout;

namespace {

// Delays in range, PTZ links on, the whole week watched.
void defaultLinkage(RecordView& v, int at)
{
    v.setInteger(at + Linkage::recordDelay, 10);
    v.setInteger(at + Linkage::alarmOutDelay, 10);
    v.setInteger(at + Linkage::ptzEnable, 1);
    for (int day = 0; day < WeekSchedule::days; ++day) {
        // Offset of the day's first section. Only the enable flag and the end hour are written;
        // the start time relies on the buffer being zeroed, which makes the section run from 0 to
        // 24.
        const int s = at + Linkage::schedule.offset + WeekSchedule::section(day, 0);
        v.setInteger(s + TimeSection::enable, 1);
        v.setInteger(s + TimeSection::endHour, 24);
    }
}

QByteArray alarmInputRecord(const AlarmIoProfile& p)
{
    QByteArray r(AlarmInput::size, '\0');
    RecordView v(r.data(), size_t(r.size()));
    for (const Field f :
         {AlarmInput::phoneReport, AlarmInput::sourceSelector, AlarmInput::ftp,
          AlarmInput::writeLog, AlarmInput::ptz, AlarmInput::record, AlarmInput::snapshot})
        v.setInteger(f, 1);
    // Local channels are bounded first and IP channels get what is left of 32: with 20 local and
    // 20 IP channels the record says 20 and 12.
    const int local = qBound(0, p.localChannels, 32);
    v.setInteger(AlarmInput::localAlarmInputCount, local > 0 ? qBound(0, p.alarmInputs, 32) : 0);
    v.setInteger(AlarmInput::ipChannelCount, qBound(0, p.ipChannels, 32 - local));
    v.setInteger(AlarmInput::localChannelCount, local);
    v.setInteger(AlarmInput::alarmOutputCount, qBound(0, p.alarmOutputs, 32));
    // Both ends are included, so ipEntries + 1 entries get a contact type and a linkage.
    for (int n = 0; n <= AlarmInput::ipEntries; ++n) {
        const int entry = AlarmInput::ipEntry(n);
        v.setInteger(entry + AlarmInput::contactType, 1);
        defaultLinkage(v, entry + AlarmInput::linkage);
    }
    return r;
}

QByteArray alarmOutputRecord(const AlarmIoProfile& p)
{
    QByteArray r(AlarmOutput::size, '\0');
    RecordView v(r.data(), size_t(r.size()));
    // The count is enough, because the zeroed bytes already stand for Auto and status 0.
    v.setInteger(AlarmOutput::outputCount, qBound(0, p.alarmOutputs, 32));
    return r;
}

QByteArray exceptionRecord()
{
    QByteArray r(Exception::size, '\0');
    RecordView v(r.data(), size_t(r.size()));
    for (const Field f : {Exception::phoneReport, Exception::email, Exception::buzzer,
                          Exception::ipConflictSupported, Exception::networkAbortSupported,
                          Exception::storageFailureSupported, Exception::spaceLackSupported,
                          Exception::storageMissingSupported, Exception::networkAbortRecord,
                          Exception::noScreenTip})
        v.setInteger(f, 1);
    // These are entry offsets; linkageOf turns each into the offset of its linkage block.
    for (const int entry : {Exception::storageMissing, Exception::storageFailure,
                            Exception::spaceLack, Exception::networkAbort, Exception::ipConflict})
        defaultLinkage(v, Exception::linkageOf(entry));
    v.setInteger(Exception::lowerLimit, 10);
    return r;
}

} // namespace

QByteArray defaultAlarmIoRecord(kova::wire::ConfigType type, const AlarmIoProfile& profile)
{
    switch (type) {
    case kova::wire::ConfigType::AlarmInput:
        return alarmInputRecord(profile);
    case kova::wire::ConfigType::AlarmOutput:
        return alarmOutputRecord(profile);
    case kova::wire::ConfigType::ExceptionHandling:
        return exceptionRecord();
    default:
        // An empty array tells the caller that this type has no default here.
        return QByteArray();
    }
}

} // namespace devsim
