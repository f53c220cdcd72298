#pragma once

#include "SegmentKinds.h"

#include "core/CClient.h"
#include "core/DayClock.h"

#include <QList>
#include <QVector>

// What one row of the playback time line shows for a day: the channel's recordings and
// the alarm marks that start inside one of them. Pure arithmetic, so a table can test it.
namespace playbackday {

using segmentkinds::Kind;
using segmentkinds::MotionKind;
using segmentkinds::RecordKind;
using segmentkinds::SensorKind;

constexpr qint64 kLastSecond = dayclock::kLastSecond;

struct Segment
{
    int kind = RecordKind;
    int start = 0;
    int end = 0;
    bool operator==(const Segment& o) const
    {
        return kind == o.kind && start == o.start && end == o.end;
    }
};

// The recordings of `channel` among `records` (all channels, seconds of the day): a
// span that lies wholly outside the day is dropped, the rest are clipped to the day and
// sorted by start.
QList<RecordSpan> channelRecords(const QList<RecordSpan>& records, int channel);

// Alarm marks of one kind drawn against sorted recordings: an alarm is kept when its
// start lies inside a recording (both ends included), with its own start and end. The
// alarms may come in any order.
QVector<Segment> alarmMarks(const QList<RecordSpan>& sortedRecords, QList<RecordSpan> alarms,
                            Kind kind);

// The whole row: recordings first, then motion marks, then sensor marks (an empty list
// for a kind that is not shown).
QVector<Segment> rowSegments(const QList<RecordSpan>& records, int channel,
                             const QList<RecordSpan>& motion, const QList<RecordSpan>& sensor);

} // namespace playbackday
