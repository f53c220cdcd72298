#pragma once

#include <QDate>
#include <QDateTime>
#include <QVector>
#include <QtGlobal>

// Where a moment falls on one local day, counted as the day's time lines count: by the
// clock. On the days the clocks change, the clock time of day and the seconds since
// midnight differ by the hour the clocks moved; the time line, its cursor, a click on it
// and the alarm marks all go by the clock.
namespace dayclock {

constexpr int kLastSecond = 86399;

// The clock time of day of `time` (seconds since 1970) in seconds: 0 for a moment before
// `day`, kLastSecond for one after it.
int secondOfDay(qint64 time, const QDate& day);

// The first and the last second of `day`, in seconds since 1970: a query of the
// day's entries runs from one to the other, and the next day starts the second after
// the last. The first is 01:00 on a day whose clocks skip midnight; where they go back
// at midnight, the day holds its repeated 23:xx or 00:xx hour both times round.
qint64 dayStart(const QDate& day);
qint64 dayEnd(const QDate& day);

// The first moment of `day` whose clock time is `second` of the day or later: in the
// hour the clocks skip, the moment they skip to (a plain QDateTime there is invalid and
// falls an hour early, or on the day before); in the hour they repeat, the first time
// round. `second` is kept to 0..kLastSecond.
QDateTime momentAt(const QDate& day, int second);

// A second of the day kept to 0..kLastSecond (a time line's 24:00 is its last second).
int clampedSecond(qint64 second);

// A stretch of a day's time line, in clock seconds of the day.
struct ClockSpan
{
    int start = 0;
    int end = 0;
};

// Where a recording from `begin` to `end` (seconds since 1970) lies on `day`'s time line:
// its clock times as secondOfDay gives them. Where the clocks go back during it on that
// day, it is two spans split at the change, one up to the clock time they go back from
// and one from the time they go back to: a short recording's end would otherwise come
// before its start.
QVector<ClockSpan> clockSpans(qint64 begin, qint64 end, const QDate& day);

} // namespace dayclock
