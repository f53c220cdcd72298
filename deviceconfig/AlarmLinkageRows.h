// The rows of the alarm linkage block, written once for every page that
// carries the block (motion, blind, video loss, alarm input, exceptions):
//
//     f.group(alarmLinkage(Motion::linkage, alarmCapsShape(Motion::caps)));
//
// The controls keep the object names of the alarm pages' forms
// (comboBoxRecordChannel, lineEditRecordDelay, comboBoxShowMessage ...).
#pragma once

#include "RecordBinding.h"

// The object names that differ between the alarm pages' forms.
struct LinkageNames
{
    const char* secondsAlarmOut = "labelSecondAlarmOut";
    const char* secondsRecord = "labelSecondRecord";
    const char* periodButton = "toolButtonPeriodSetting";
    const char* periodLabel = "label_2";
};

// What decides the block's lists and rows on a page.
struct LinkageShape
{
    LinkageNames names;
    binding::Count channels;     // record, snapshot, tour and PTZ lists
    binding::Count alarmOutputs; // alarm-output list
    binding::Condition record;   // rows shown (empty: always)
    binding::Condition snapshot;
    binding::Condition ptz;
    binding::Condition writeLog;
    binding::Condition phoneReport;
    binding::Condition ftp;
    binding::ScheduleEditor scheduleEditor;
};

// The shape from the 20-byte capability header at `caps` (records 43, 44, 45).
LinkageShape alarmCapsShape(int32_t caps);

// The block at `linkage`, in the save order: alarm output list and delay,
// record list and delay, snapshot, tour, PTZ, the six switches, the schedule.
binding::RowGroup alarmLinkage(int32_t linkage, const LinkageShape& shape);
