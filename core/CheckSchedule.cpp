#include "core/CheckSchedule.h"

#include <QTime>

namespace {

constexpr int kSecondsPerDay = 24 * 60 * 60;

QDateTime startOfMinute(const QDateTime& t)
{
    const QTime time = t.time();
    return QDateTime(t.date(), QTime(time.hour(), time.minute()), t.timeSpec());
}

} // namespace

int minuteOfDayInSeconds(const QDateTime& t)
{
    return (t.time().hour() * 60 + t.time().minute()) * 60;
}

CheckSchedule::CheckSchedule(const QDateTime& started) : m_lastRestartMoment(startOfMinute(started))
{
}

bool CheckSchedule::restartDue(int rebootDay, int rebootTime, const QDateTime& now)
{
    if (rebootDay <= kNoRestart || rebootDay > kEveryDay)
        return false;
    if (rebootDay != kEveryDay && now.date().dayOfWeek() != rebootDay)
        return false;
    if (rebootTime < 0 || rebootTime >= kSecondsPerDay || minuteOfDayInSeconds(now) != rebootTime)
        return false;
    const QDateTime moment = startOfMinute(now);
    if (moment <= m_lastRestartMoment)
        return false;
    m_lastRestartMoment = moment;
    return true;
}

bool CheckSchedule::syncDue(bool syncOn, int syncTime, const QDateTime& now)
{
    if (!syncOn || minuteOfDayInSeconds(now) != syncTime || now.date() == m_lastSyncDate)
        return false;
    m_lastSyncDate = now.date();
    return true;
}
