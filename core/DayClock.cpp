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

} // namespace dayclock
