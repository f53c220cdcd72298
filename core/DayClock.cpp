#include "DayClock.h"

#include <QTime>

namespace dayclock {

namespace {

// A moment as the local clock shows it, converted once: its date, its second of that
// date and its offset from UTC (which a local QDateTime would convert again to give).
struct Reading
{
    QDate date;
    int second = 0;
    qint64 offset = 0;
};

Reading readingOf(qint64 time)
{
    const QDateTime local = QDateTime::fromSecsSinceEpoch(time);
    Reading r;
    r.date = local.date();
    r.second = local.time().msecsSinceStartOfDay() / 1000;
    r.offset = QDateTime(r.date, local.time(), Qt::UTC).toSecsSinceEpoch() - time;
    return r;
}

int secondOn(const Reading& r, const QDate& day)
{
    if (r.date < day)
        return 0;
    if (r.date > day)
        return kLastSecond;
    return r.second;
}

// The first second in [low, high) at which `reached` holds, for a condition that holds
// at every second after one where it holds (the local clock only moves on): high when
// it holds at none.
template <typename Condition> qint64 firstSecondWhere(qint64 low, qint64 high, Condition reached)
{
    while (low < high) {
        const qint64 middle = low + (high - low) / 2;
        if (reached(middle))
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

} // namespace

int secondOfDay(qint64 time, const QDate& day)
{
    return secondOn(readingOf(time), day);
}

qint64 dayStart(const QDate& day)
{
    // A moment's date goes only forward: the day's first second is the one whose date is
    // the day and whose second before is not. Qt's midnight is that second on almost every
    // day; where the clocks go back across midnight, 00:00 names two moments, and which one
    // Qt (mktime) takes depends on the conversion before it, so then it is halved down to.
    const qint64 midnight = day.startOfDay().toSecsSinceEpoch();
    if (QDateTime::fromSecsSinceEpoch(midnight).date() >= day &&
        QDateTime::fromSecsSinceEpoch(midnight - 1).date() < day)
        return midnight;
    const qint64 utcMidnight = QDateTime(day, QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
    return firstSecondWhere(utcMidnight - 86400, utcMidnight + 86400, [&day](qint64 at) {
        return QDateTime::fromSecsSinceEpoch(at).date() >= day;
    });
}

qint64 dayEnd(const QDate& day)
{
    return dayStart(day.addDays(1)) - 1;
}

QDateTime momentAt(const QDate& day, int second)
{
    const QTime clock = QTime::fromMSecsSinceStartOfDay(clampedSecond(second) * 1000);
    const QDateTime plain(day, clock);
    if (plain.isValid()) {
        // In the hour the clocks repeat, Qt may take the second time round.
        const int repeated = QDateTime::fromSecsSinceEpoch(dayStart(day)).offsetFromUtc() -
                             QDateTime::fromSecsSinceEpoch(dayEnd(day)).offsetFromUtc();
        if (repeated > 0) {
            const QDateTime first =
                QDateTime::fromSecsSinceEpoch(plain.toSecsSinceEpoch() - repeated);
            if (first.date() == day && first.time() == clock)
                return first;
        }
        return plain;
    }
    // A clock time the clocks skip. Across a skip the clock only moves on, so the day's
    // seconds can be halved down to the first one at or past it.
    return QDateTime::fromSecsSinceEpoch(
        firstSecondWhere(dayStart(day), dayStart(day.addDays(1)), [&day, &clock](qint64 second) {
            const QDateTime at = QDateTime::fromSecsSinceEpoch(second);
            return at.date() > day || (at.date() == day && at.time() >= clock);
        }));
}

int clampedSecond(qint64 second)
{
    return int(qBound<qint64>(0, second, kLastSecond));
}

QVector<ClockSpan> clockSpans(qint64 begin, qint64 end, const QDate& day)
{
    const auto offsetAt = [](qint64 time) { return readingOf(time).offset; };
    // Almost every recording keeps its offset: each end of the thousands of a day's list
    // is converted once, and the day's limits are looked for only when the clocks went back.
    const Reading first = readingOf(begin);
    const Reading last = readingOf(end);
    if (begin >= end || last.offset >= first.offset)
        return {{secondOn(first, day), secondOn(last, day)}};
    // Only a change on the day itself splits the span: outside the day it is clipped.
    const qint64 from = qMax(begin, dayStart(day));
    const qint64 to = qMin(end, dayEnd(day));
    if (from < to) {
        const qint64 offsetBefore = offsetAt(from);
        if (offsetAt(to) < offsetBefore) {
            // The first second on the smaller offset.
            const qint64 low = firstSecondWhere(
                from + 1, to, [&](qint64 at) { return offsetAt(at) < offsetBefore; });
            return {{secondOfDay(begin, day), clampedSecond(secondOfDay(low - 1, day) + 1)},
                    {secondOfDay(low, day), secondOfDay(end, day)}};
        }
    }
    return {{secondOfDay(begin, day), secondOfDay(end, day)}};
}

} // namespace dayclock
