/*
 * Builds the default record and snapshot plans with one routine, using a PlanFields table to find
 * the fields both share; the record plan's extra fields are added last.
 */
#include "PlanRecords.h"

#include "telvo/wire/PlanLayout.h"

using namespace kova::layout;

namespace devsim {

QByteArray defaultPlanRecord(kova::wire::ConfigType type)
{
    // Every type other than Record gets the snapshot layout, so the caller must pass one of the
    // two plan types.
    const PlanFields& f =
        type == kova::wire::ConfigType::Record ? RecordPlan::fields : SnapPlan::fields;
    QByteArray bytes(f.size, '\0');
    kova::wire::RecordView r(bytes.data(), size_t(bytes.size()));
    r.setInteger(f.mode, PlanAuto);
    r.setInteger(f.preRecordSeconds, 5);
    for (int day = 0; day < WeekSchedule::days; ++day) {
        const int32_t at = f.schedule.offset + WeekSchedule::section(day, 0);
        r.setInteger(at + TimeSection::enable, 1);
        // The start time stays zero from the fill, so end hour 24 makes section 0 cover the whole
        // day.
        r.setInteger(at + TimeSection::endHour, 24);
        r.setInteger(kova::wire::u32(f.types.offset + SectionTypes::at(day, 0)),
                     SectionTypes::general);
    }
    if (type == kova::wire::ConfigType::Record) {
        for (const auto field :
             {RecordPlan::alarmSupported, RecordPlan::sdSupported, RecordPlan::usbSupported})
            r.setInteger(field, 1);
        r.setInteger(RecordPlan::recordLengthMinutes, 60);
    }
    return bytes;
}

} // namespace devsim
