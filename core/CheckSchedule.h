#pragma once

#include <QDate>
#include <QDateTime>

// The two schedules of the schedule thread: the scheduled restart of the client and
// the daily synchronisation of the devices' clocks. This class only decides; the
// thread acts.
//
// Both compare whole minutes: a schedule time is seconds since midnight, a whole
// number of minutes, and is due during that minute of the day. The thread checks
// twice a second, so each minute is seen many times; each decision is taken once.
class CheckSchedule
{
public:
    // Restart days: 0 no scheduled restart, 1 to 7 Monday to Sunday, 8 every day.
    static constexpr int kNoRestart = 0;
    static constexpr int kEveryDay = 8;

    // started: when the schedule thread was made.
    explicit CheckSchedule(const QDateTime& started);

    // Whether the client restarts now. The restart moment is a date and a minute of
    // that day as the clock shows them: it is due when it lies after the minute the
    // client started in and was not acted on yet. So a client started after today's
    // restart time restarts on the following days, a client started in the restart
    // minute (the restarted one) does not restart again, and no restart moment is
    // acted on twice, not even the minute the clock shows twice when it goes back.
    bool restartDue(int rebootDay, int rebootTime, const QDateTime& now);

    // Whether the devices' clocks are set now: once a day, in the minute of syncTime.
    bool syncDue(bool syncOn, int syncTime, const QDateTime& now);

private:
    // The start minute, then the last restart acted on, as the clock showed it.
    QDate m_lastRestartDate;
    int m_lastRestartMinute = 0; // seconds since midnight
    QDate m_lastSyncDate;
};

// Seconds since midnight of the minute of t: (hour * 60 + minute) * 60.
int minuteOfDayInSeconds(const QDateTime& t);
