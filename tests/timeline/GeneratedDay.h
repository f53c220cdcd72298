#pragma once

// A made-up day for the time line harness, its screenshot test and its benchmark:
// recordings in files of one minute with a few pauses, and short motion and sensor
// alarm marks inside them, in the playback dialog's colours. Deterministic per seed.

#include "playback/SegmentKinds.h"
#include "timeline/CTimeBar.h"

#include <QDate>
#include <QRandomGenerator>

namespace generatedday {

constexpr int kRecordKind = segmentkinds::RecordKind;
constexpr int kSensorKind = segmentkinds::SensorKind;
constexpr int kMotionKind = segmentkinds::MotionKind;

inline void setColors(CTimeBar* bar, int rows)
{
    segmentkinds::setColours(bar, rows);
}

// Per row: `files` recordings of 60 s (a pause of a few minutes now and then, so the
// day shows gaps; without pauses they fill the day from midnight) and `alarms` alarm
// marks of 3 s, alternately motion and sensor.
inline void fill(CTimeBar* bar, int rows, int files, int alarms, quint32 seed = 1)
{
    QRandomGenerator random(seed);
    for (int row = 0; row < rows; ++row) {
        int t = int(random.bounded(0, 3600 * (row + 1)));
        for (int i = 0; i < files && t < 86400; ++i) {
            bar->addRecordSegment(row, kRecordKind, t, std::min(t + 60, 86400));
            t += 60;
            if (files < 1440 && random.bounded(100) < 6)
                t += int(random.bounded(600, 5400));
        }
        for (int i = 0; i < alarms; ++i) {
            const int start = int(random.bounded(0, 86400 - 3));
            bar->addRecordSegment(row, i % 2 ? kSensorKind : kMotionKind, start, start + 3);
        }
    }
}

// A made-up record count: about one day in three has recordings; the 13th of a
// month answers an error (-4), which marks nothing.
inline int recordCount(const QDate& day)
{
    if (day.day() == 13)
        return -4;
    return (day.toJulianDay() * 7) % 3 == 0 ? int(day.day() % 5) + 1 : 0;
}

} // namespace generatedday
