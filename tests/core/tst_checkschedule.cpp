// The schedule thread's two rules, driven by a clock that the test moves: the
// scheduled restart (full date-times: later days restart, the restarted client does
// not, no restart moment twice) and the daily time synchronisation (once a day).
#include "core/CheckSchedule.h"
#include "tests/support/TimeZoneForTest.h"

#include <QtTest>

namespace {

using Moments = QList<QDateTime>;
using Instants = QList<qint64>; // whole minutes since 1970

// Local time, as the schedule sees it. The month and year are fixed, so rows give just the day and
// the time.
QDateTime at(int day, int hour, int minute, int second = 0)
{
    // December 2026: the 7th is a Monday, the 13th a Sunday.
    return QDateTime(QDate(2026, 12, day), QTime(hour, minute, second));
}

// Seconds since midnight, the unit of the reboot and sync times: 22:30 gives (22 * 60 + 30) * 60 =
// 81000.
int secondsOf(int hour, int minute)
{
    return (hour * 60 + minute) * 60;
}

// The thread checks twice a second; three checks a minute are enough to see each
// minute more than once.
constexpr int kStepSeconds = 20;

QDateTime minuteOf(const QDateTime& t)
{
    // Dropping the seconds lets a check at 03:00:19 match an expected 03:00. Two hits in one
    // minute become two equal entries, so a repeat still shows in the list.
    return QDateTime(t.date(), QTime(t.time().hour(), t.time().minute()));
}

// A minute of 2026 in UTC, as whole minutes since 1970.
qint64 utcMinute(int month, int day, int hour, int minute)
{
    // Built in UTC, so the result does not depend on the zone the test has set. The division is
    // exact because the seconds are zero.
    return QDateTime(QDate(2026, month, day), QTime(hour, minute), Qt::UTC).toSecsSinceEpoch() / 60;
}

} // namespace

class CheckScheduleTest : public QObject
{
    Q_OBJECT

private slots:
    void restart_data();
    void restart();
    void restartOnTheNightTheClockGoesBack_data();
    void restartOnTheNightTheClockGoesBack();
    void sync_data();
    void sync();
};

// The day numbers used below: 0 is no restart, 1 is Monday, 7 is Sunday and 8 is every day.
// `until` is the last moment that may be checked.
void CheckScheduleTest::restart_data()
{
    QTest::addColumn<int>("rebootDay");
    QTest::addColumn<int>("rebootTime");
    QTest::addColumn<QDateTime>("started");
    QTest::addColumn<QDateTime>("until");
    QTest::addColumn<Moments>("restarts");

    QTest::newRow("every day 03:00, started the day before: each day once")
        << 8 << secondsOf(3, 0) << at(7, 12, 0) << at(10, 12, 0)
        << Moments{at(8, 3, 0), at(9, 3, 0), at(10, 3, 0)};
    // The checks at 03:00:20 and 03:00:40 on the 8th fall in the restart minute but belong to the
    // restart that has just happened. A restart there would loop for the whole minute.
    QTest::newRow("restarted client, started in the restart minute: not again that day")
        << 8 << secondsOf(3, 0) << at(8, 3, 0, 20) << at(9, 4, 0) << Moments{at(9, 3, 0)};
    QTest::newRow("started after today's restart time: restarts on the following days")
        << 8 << secondsOf(9, 0) << at(8, 10, 0) << at(10, 10, 0)
        << Moments{at(9, 9, 0), at(10, 9, 0)};
    // Checks fall at 02:59:59, 03:00:19, 03:00:39 and 03:00:59. The last three see the restart
    // minute, and one restart is expected from them.
    QTest::newRow("started a second before the restart minute: restarts in it")
        << 8 << secondsOf(3, 0) << at(8, 2, 59, 59) << at(8, 4, 0) << Moments{at(8, 3, 0)};
    QTest::newRow("Sunday only") << 7 << secondsOf(3, 0) << at(7, 0, 0) << at(15, 0, 0)
                                 << Moments{at(13, 3, 0)};
    // The start on Monday the 7th at 23:00 is half an hour too late for that day, so the first
    // restart is a week later, on the 14th.
    QTest::newRow("Monday only, a week and a day")
        << 1 << secondsOf(22, 30) << at(7, 23, 0) << at(15, 0, 0) << Moments{at(14, 22, 30)};
    // A time of 0 is a real restart time, midnight, and does not mean that none is set.
    QTest::newRow("midnight, started the evening before")
        << 8 << 0 << at(7, 23, 0) << at(8, 23, 0) << Moments{at(8, 0, 0)};
    // The start at 00:00:10 has midnight behind it, and the run ends at 23:59 before the next one,
    // so nothing is due.
    QTest::newRow("midnight, restarted client: not again in the same minute")
        << 8 << 0 << at(8, 0, 0, 10) << at(8, 23, 59) << Moments{};
    QTest::newRow("no scheduled restart")
        << 0 << secondsOf(3, 0) << at(7, 0, 0) << at(9, 0, 0) << Moments{};
    QTest::newRow("day outside 0..8")
        << 9 << secondsOf(3, 0) << at(7, 0, 0) << at(9, 0, 0) << Moments{};
    // 24 * 3600 = 86400 is one more than the last second of a day, 86399. It must not count as
    // midnight of the next day.
    QTest::newRow("time beyond the day")
        << 8 << 24 * 3600 << at(7, 0, 0) << at(9, 0, 0) << Moments{};
}

void CheckScheduleTest::restart()
{
    QFETCH(int, rebootDay);
    QFETCH(int, rebootTime);
    QFETCH(QDateTime, started);
    QFETCH(QDateTime, until);
    QFETCH(Moments, restarts);

    // The start moment goes in here because it decides whether today's restart is already past.
    // One object serves the whole run, as a new one per check could remember nothing.
    CheckSchedule schedule(started);
    Moments seen;
    for (QDateTime now = started; now <= until; now = now.addSecs(kStepSeconds)) {
        if (schedule.restartDue(rebootDay, rebootTime, now))
            seen << minuteOf(now);
    }
    // Compares the whole list in order, so a missing, extra, repeated or misplaced restart fails
    // the row.
    QCOMPARE(seen, restarts);
}

void CheckScheduleTest::restartOnTheNightTheClockGoesBack_data()
{
    // Rules rather than zone names: they need no time-zone database.
    const QByteArray europe = "CET-1CEST,M3.5.0,M10.5.0/3"; // 25 October 2026, 03:00 -> 02:00
    // No hour is given for the changes, so they take the default of 02:00 local time.
    const QByteArray newYork = "EST5EDT,M3.2.0,M11.1.0";    // 1 November 2026, 02:00 -> 01:00
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<int>("rebootTime");
    // Start and end are in UTC minutes because a local 02:30 on this night names two moments.
    QTest::addColumn<qint64>("startedMinute");
    QTest::addColumn<int>("startedSecond");
    QTest::addColumn<qint64>("untilMinute");
    QTest::addColumn<Instants>("restarts");

    // 02:30 is shown at 00:30 and again at 01:30 UTC.
    QTest::newRow("Europe, started the day before: the first 02:30 only")
        << europe << secondsOf(2, 30) << utcMinute(10, 24, 12, 0) << 0 << utcMinute(10, 25, 3, 0)
        << Instants{utcMinute(10, 25, 0, 30)};
    // The client starts at 00:30:05 UTC, five seconds into the first 02:30. The second 02:30 comes
    // an hour later, so a plain "later than the start" check on the moment would restart again.
    QTest::newRow("Europe, restarted at the first 02:30: not at the second")
        << europe << secondsOf(2, 30) << utcMinute(10, 25, 0, 30) << 5 << utcMinute(10, 25, 3, 0)
        << Instants{};
    // 01:30 is shown at 05:30 and again at 06:30 UTC.
    QTest::newRow("New York, started the day before: the first 01:30 only")
        << newYork << secondsOf(1, 30) << utcMinute(10, 31, 12, 0) << 0 << utcMinute(11, 1, 8, 0)
        << Instants{utcMinute(11, 1, 5, 30)};
    QTest::newRow("New York, restarted at the first 01:30: not at the second")
        << newYork << secondsOf(1, 30) << utcMinute(11, 1, 5, 30) << 5 << utcMinute(11, 1, 8, 0)
        << Instants{};
}

void CheckScheduleTest::restartOnTheNightTheClockGoesBack()
{
    QFETCH(QByteArray, zone);
    QFETCH(int, rebootTime);
    QFETCH(qint64, startedMinute);
    QFETCH(int, startedSecond);
    QFETCH(qint64, untilMinute);
    QFETCH(Instants, restarts);

    // The zone has to be in place before the schedule is built, because fromSecsSinceEpoch gives
    // local times.
    TimeZoneForTest timeZone(zone);
    const qint64 from = startedMinute * 60 + startedSecond;
    CheckSchedule schedule(QDateTime::fromSecsSinceEpoch(from));
    Instants seen;
    // Counting in seconds since 1970 passes through both showings of the repeated hour, which a
    // loop over clock times could skip or merge.
    for (qint64 s = from; s <= untilMinute * 60; s += kStepSeconds) {
        // Day 8 is every day, so the outcome depends on the time alone. The moment is noted in UTC
        // minutes, which tells the first 02:30 from the second.
        if (schedule.restartDue(8, rebootTime, QDateTime::fromSecsSinceEpoch(s)))
            seen << s / 60;
    }
    QCOMPARE(seen, restarts);
}

void CheckScheduleTest::sync_data()
{
    QTest::addColumn<bool>("syncOn");
    QTest::addColumn<int>("syncTime");
    QTest::addColumn<QDateTime>("started");
    QTest::addColumn<QDateTime>("until");
    QTest::addColumn<Moments>("syncs");

    QTest::newRow("01:30: once a day, though the minute is seen three times")
        << true << secondsOf(1, 30) << at(7, 0, 0) << at(9, 12, 0)
        << Moments{at(7, 1, 30), at(8, 1, 30), at(9, 1, 30)};
    // With the time at 0 and a start at noon on the 7th, the first synchronisation is the midnight
    // that begins the 8th.
    QTest::newRow("time left at 0: at midnight")
        << true << 0 << at(7, 12, 0) << at(9, 12, 0) << Moments{at(8, 0, 0), at(9, 0, 0)};
    // Here the rule differs from the restart's: a start inside the minute, at 01:30:40, does not
    // use up the day's synchronisation.
    QTest::newRow("started within the minute: at once")
        << true << secondsOf(1, 30) << at(7, 1, 30, 40) << at(7, 12, 0) << Moments{at(7, 1, 30)};
    // The run passes 01:30 on three days, so an empty list shows that the switch decides and not
    // the time.
    QTest::newRow("off") << false << secondsOf(1, 30) << at(7, 0, 0) << at(9, 12, 0) << Moments{};
}

void CheckScheduleTest::sync()
{
    QFETCH(bool, syncOn);
    QFETCH(int, syncTime);
    QFETCH(QDateTime, started);
    QFETCH(QDateTime, until);
    QFETCH(Moments, syncs);

    CheckSchedule schedule(started);
    Moments seen;
    for (QDateTime now = started; now <= until; now = now.addSecs(kStepSeconds)) {
        // Asked three times in the set minute, syncDue must say yes once. A second yes would add
        // an equal entry and fail the comparison.
        if (schedule.syncDue(syncOn, syncTime, now))
            seen << minuteOf(now);
    }
    QCOMPARE(seen, syncs);
}

QTEST_GUILESS_MAIN(CheckScheduleTest)
#include "tst_checkschedule.moc"
