/*
 * Builds one row of the time line by filtering and sorting the channel's recordings, then walking
 * each alarm list against them. The walk relies on both sides being sorted by byStart.
 */
#include "PlaybackDay.h"

#include <algorithm>

namespace playbackday {

namespace {

bool byStart(const RecordSpan& a, const RecordSpan& b)
{
    return a.start < b.start || (a.start == b.start && a.end < b.end);
}

} // namespace

QList<RecordSpan> channelRecords(const QList<RecordSpan>& records, int channel)
{
    QList<RecordSpan> own;
    if (channel < 0)
        return own;
    for (const RecordSpan& span : records) {
        if (span.channel != channel || span.end < 0 || span.start > kLastSecond ||
            span.end < span.start)
            continue;
        RecordSpan kept = span;
        // A recording that runs over midnight keeps its part inside the day: -100 to 50 becomes 0
        // to 50.
        kept.start = dayclock::clampedSecond(span.start);
        kept.end = dayclock::clampedSecond(span.end);
        own.append(kept);
    }
    std::stable_sort(own.begin(), own.end(), byStart);
    return own;
}

QVector<Segment> alarmMarks(const QList<RecordSpan>& sortedRecords, QList<RecordSpan> alarms,
                            Kind kind)
{
    std::stable_sort(alarms.begin(), alarms.end(), byStart);
    QVector<Segment> marks;
    // r never moves back: alarms come in ascending order, so a recording that ended before one
    // alarm also ended before the next. With recordings 100-200 and 300-400, an alarm at 150 is
    // marked, one at 250 moves r on and is dropped, and one at 300 is marked.
    int r = 0;
    for (const RecordSpan& alarm : alarms) {
        if (alarm.start < 0 || alarm.start > kLastSecond)
            continue;
        while (r < sortedRecords.size()) {
            const RecordSpan& record = sortedRecords.at(r);
            if (alarm.start < record.start)
                break; // before the current recording: not shown
            if (record.end >= alarm.start) {
                // The mark may outlast its recording; its end is limited only to the day.
                marks.append({kind, int(alarm.start), dayclock::clampedSecond(alarm.end)});
                break;
            }
            ++r; // this recording ended before the alarm
        }
    }
    return marks;
}

QVector<Segment> rowSegments(const QList<RecordSpan>& records, int channel,
                             const QList<RecordSpan>& motion, const QList<RecordSpan>& sensor)
{
    // Only the recordings are filtered by channel; alarms are matched by time alone, whatever
    // channel they carry.
    const QList<RecordSpan> own = channelRecords(records, channel);
    QVector<Segment> row;
    for (const RecordSpan& span : own)
        row.append({RecordKind, int(span.start), int(span.end)});
    if (own.isEmpty())
        return row;
    row += alarmMarks(own, motion, MotionKind);
    row += alarmMarks(own, sensor, SensorKind);
    return row;
}

} // namespace playbackday
