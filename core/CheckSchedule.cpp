#include "core/CheckSchedule.h"

namespace {

constexpr int kSecondsPerDay = 24 * 60 * 60;

} // namespace

int minuteOfDayInSeconds(const QDateTime& t)
{
    return (t.time().hour() * 60 + t.time().minute()) * 60;
}

CheckSchedule::CheckSchedule(const QDateTime& started)
    : m_lastRestartDate(started.date()), m_lastRestartMinute(minuteOfDayInSeconds(started))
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
    // Compared as the clock shows them: a minute rebuilt as a moment is ambiguous in the
    // hour the clock goes back, and could read as later than itself.
    const QDate day = now.date();
    if (day < m_lastRestartDate || (day == m_lastRestartDate && rebootTime <= m_lastRestartMinute))
        return false;
    m_lastRestartDate = day;
    m_lastRestartMinute = rebootTime;
    return true;
}

bool CheckSchedule::syncDue(bool syncOn, int syncTime, const QDateTime& now)
{
    if (!syncOn || minuteOfDayInSeconds(now) != syncTime || now.date() == m_lastSyncDate)
        return false;
    m_lastSyncDate = now.date();
    return true;
}
