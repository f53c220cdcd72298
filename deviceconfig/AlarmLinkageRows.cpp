/*
 * Turns a capability header and a block offset into the rows of an alarm linkage block.
 * alarmCapsShape reads nothing itself: it builds counts and conditions that look into a record
 * when they are called with a Scope. alarmLinkage wraps a shape in a RowGroup, and the rows come
 * into being when that group is run on a RecordBinding. The order of the calls in the group is the
 * order of the rows.
 */
#include "AlarmLinkageRows.h"

#include "telvo/wire/RecordLayouts.h"

using namespace binding;
namespace L = kova::layout::Linkage;
namespace Caps = kova::layout::AlarmCaps;

LinkageShape alarmCapsShape(int32_t caps)
{
    LinkageShape s;
    // The two counts are added: 16 in one and 8 in the other give lists of 24 channels.
    s.channels = countOf(caps + Caps::channelCountA, caps + Caps::channelCountB);
    s.alarmOutputs = countOf(caps + Caps::alarmOutputCount);
    s.record = nonZero(caps + Caps::record);
    s.snapshot = nonZero(caps + Caps::snapshot);
    s.ptz = nonZero(caps + Caps::ptz);
    s.writeLog = nonZero(caps + Caps::writeLog);
    s.phoneReport = nonZero(caps + Caps::phoneReport);
    s.ftp = nonZero(caps + Caps::ftp);
    return s;
}

RowGroup alarmLinkage(int32_t at, const LinkageShape& shape)
{
    // The shape is captured by value because the group runs after alarmLinkage has returned, when
    // a reference to the caller's shape could be dangling.
    return [at, shape](RecordBinding& f) {
        const ValueTable onOff = {{0, "OFF"}, {1, "ON"}};
        // Shared by the alarm output list and its delay, so a device with 0 outputs hides both
        // together.
        const Condition outputs = countAbove(shape.alarmOutputs, 0);
        // An unset condition is replaced by one that answers true, so a page may fill in just the
        // conditions it has.
        auto when = [](const Condition& c) {
            return c ? c : Condition([](const Scope&) { return true; });
        };

        // The enable field follows the mask and has no control of its own: channels 1 and 3 ticked
        // make mask 5 and enable 1, no channel ticked makes 0 and 0.
        f.channelList("comboBoxAlarmOutChannel", "checkBoxEnableAlarmOut", at + L::alarmOutMask,
                      shape.alarmOutputs)
            .alsoWrite(at + L::alarmOutEnable, nonZeroFlag())
            .labels({"labelAlarmOut"})
            .shownWhen(outputs);
        f.number("lineEditAlarmOutDelay", at + L::alarmOutDelay)
            .range(10, 3000, "The time of alarmout delay must be more than the 10!",
                   "The time of alarmout delay must be less than the 3000!")
            .labels({"labelDelayAlarmOut", shape.names.secondsAlarmOut})
            .shownWhen(outputs);
        f.channelList("comboBoxRecordChannel", "checkBoxEnableRecord", at + L::recordMask,
                      shape.channels)
            .alsoWrite(at + L::recordEnable, nonZeroFlag())
            .labels({"labelRecord"})
            .shownWhen(when(shape.record));
        f.number("lineEditRecordDelay", at + L::recordDelay)
            .range(10, 300, "The time of record delay must be more than the 10!",
                   "The time of record delay must be less than the 300!")
            .labels({"labelDelayRecord", shape.names.secondsRecord})
            .shownWhen(when(shape.record));
        f.channelList("comboBoxSnapshotChannel", "checkBoxEnableSnapshot", at + L::snapshotMask,
                      shape.channels)
            .alsoWrite(at + L::snapshotEnable, nonZeroFlag())
            .labels({"labelSnapshot"})
            .shownWhen(when(shape.snapshot));
        // Tour has no capability flag in the shape; its row depends on the channel count and
        // appears from 2 channels up.
        f.channelList("comboBoxTourChannel", "checkBoxEnableTour", at + L::tourMask, shape.channels)
            .alsoWrite(at + L::tourEnable, nonZeroFlag())
            .labels({"labelTour"})
            .shownWhen(countAbove(shape.channels, 1));
        f.ptzList("comboBoxPTZActivitionChannel", "comboBoxPTZActionOpr",
                  "lineEditPTZActivitionParam", at + L::ptzLinks, shape.channels)
            .labels({"labelPTZLink"})
            .shownWhen(when(shape.ptz));
        // No control is named here, so links cannot be switched off as a whole; each channel's own
        // kind tells whether it has one.
        f.constant(at + L::ptzEnable, 1);
        // This condition asks the current device and not the record, unlike the ones taken from
        // the shape.
        f.choice("comboBoxShowMessage", at + L::showMessage, onOff)
            .labels({"labelShowMessage"})
            .shownWhen(deviceKindIsNot(2));
        f.choice("comboBoxSendEmail", at + L::sendEmail, onOff).labels({"labelSendEmail"});
        f.choice("comboBoxWriteLog", at + L::writeLog, onOff)
            .labels({"labelWriteLog"})
            .shownWhen(when(shape.writeLog));
        f.choice("comboBoxPhoneReport", at + L::phoneReport, onOff)
            .labels({"labelPMS"})
            .shownWhen(when(shape.phoneReport));
        f.choice("comboBoxFTP", at + L::ftpUpload, onOff)
            .labels({"labelFTP"})
            .shownWhen(when(shape.ftp));
        f.choice("comboBoxBuzzer", at + L::buzzer, onOff).labels({"labelBuzzer"});
        f.weekSchedule(shape.names.periodButton, at + L::schedule, shape.scheduleEditor)
            .labels({shape.names.periodLabel});
    };
}
