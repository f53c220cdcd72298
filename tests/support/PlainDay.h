// Days of 24 hours that begin at midnight by this machine's clock. Where the clocks
// change, a day can last 23 or 25 hours, or begin at 01:00 when midnight is skipped;
// a test that counts seconds from a midnight takes its day from here, so that it holds
// on any date in any zone.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

inline bool isPlainDay(const QDate& day)
{
    // Each hour of the clock, and the next midnight, exactly so many hours after midnight.
    const QDateTime start(day, QTime(0, 0));
    if (!start.isValid() || start.time() != QTime(0, 0))
        return false;
    for (int hour = 1; hour <= 24; ++hour) {
        const QDateTime at =
            hour < 24 ? QDateTime(day, QTime(hour, 0)) : QDateTime(day.addDays(1), QTime(0, 0));
        if (!at.isValid() || start.secsTo(at) != hour * 3600)
            return false;
    }
    return true;
}

// `day`, or the latest day before it, that is plain together with the `around` days
// on either side of it.
inline QDate plainDayOnOrBefore(const QDate& day, int around = 0)
{
    QDate candidate = day;
    for (int tries = 0; tries < 400; ++tries, candidate = candidate.addDays(-1)) {
        bool plain = true;
        for (int d = -around; d <= around && plain; ++d)
            plain = isPlainDay(candidate.addDays(d));
        if (plain)
            return candidate;
    }
    return day;
}
