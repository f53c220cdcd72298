#include "DayClock.h"

#include <QDateTime>
#include <QTime>

namespace dayclock {

int secondOfDay(qint64 time, const QDate& day)
{
    const QDateTime local = QDateTime::fromSecsSinceEpoch(time);
    if (local.date() < day)
        return 0;
    if (local.date() > day)
        return kLastSecond;
    return local.time().msecsSinceStartOfDay() / 1000;
}

qint64 dayStart(const QDate& day)
{
    return day.startOfDay().toSecsSinceEpoch();
}

qint64 dayEnd(const QDate& day)
{
    return QDateTime(day, QTime(23, 59, 59)).toSecsSinceEpoch();
}

int clampedSecond(qint64 second)
{
    return int(qBound<qint64>(0, second, kLastSecond));
}

} // namespace dayclock
