// A moment's place on a day's time line, by the clock, on ordinary days and on the two
// days a year the clocks change (this test runs in Europe/Berlin: 23 hours on
// 29 March 2026, 25 on 25 October 2026), and the moment a clock time on the time line
// stands for. The moments are given in UTC.
#include "core/DayClock.h"
#include "core/TimeTexts.h"

#include "tests/support/TimeZoneForTest.h"

#include <QDateTime>
#include <QtTest>

namespace {

// Seconds since 1970 for a UTC moment of 2026, the form in which secondOfDay takes its time.
qint64 utc(int month, int day, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(2026, month, day), QTime(hour, minute, second), Qt::UTC)
        .toSecsSinceEpoch();
}

} // namespace

class DayClockTest : public QObject
{
    Q_OBJECT

private slots:
    void zoneHasItsClockChanges();
    void secondOfDay_data();
    void secondOfDay();
    void momentAt_data();
    void momentAt();
    void dayLimitsWhereClocksGoBackAtMidnight_data();
    void dayLimitsWhereClocksGoBackAtMidnight();
    void recordingAcrossTheClocksGoingBack_data();
    void recordingAcrossTheClocksGoingBack();
};

// Checks the zone the process runs in, on which the secondOfDay rows depend. The later tests set a
// zone of their own for each row.
void DayClockTest::zoneHasItsClockChanges()
{
    // Without it the rows below would prove nothing.
    const auto length = [](const QDate& day) {
        // Both midnights are local, and secsTo counts the seconds that really pass between them,
        // so a clock change shows in the result.
        return QDateTime(day, QTime(0, 0)).secsTo(QDateTime(day.addDays(1), QTime(0, 0)));
    };
    QCOMPARE(length(QDate(2026, 3, 29)), 23 * 3600);
    QCOMPARE(length(QDate(2026, 10, 25)), 25 * 3600);
}

// The expected value is what the clock shows, in seconds, and not the time elapsed since midnight.
// The two differ after a clock change.
void DayClockTest::secondOfDay_data()
{
    QTest::addColumn<qint64>("time");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<int>("expected");
    const QDate summer(2026, 6, 10);
    const QDate spring(2026, 3, 29);
    const QDate autumn(2026, 10, 25);
    // Berlin is two hours ahead of UTC in summer, so 10:00 UTC is 12:00 there, or 43200.
    QTest::newRow("an ordinary day, 12:00") << utc(6, 10, 10, 0) << summer << 12 * 3600;
    QTest::newRow("an ordinary day, midnight") << utc(6, 9, 22, 0) << summer << 0;
    QTest::newRow("an ordinary day, its last second") << utc(6, 10, 21, 59, 59) << summer << 86399;
    // A time outside the day is held at the nearer end of the line: 0 before it, 86399 after it.
    QTest::newRow("before the day") << utc(6, 9, 21, 59, 59) << summer << 0;
    QTest::newRow("after the day") << utc(6, 10, 22, 0) << summer << 86399;
    QTest::newRow("23-hour day, 01:30 before the change") << utc(3, 29, 0, 30) << spring << 5400;
    // 09:00 UTC is 11:00 in Berlin, 39600 by the clock, though ten hours, 36000 seconds, have
    // passed since midnight.
    QTest::newRow("23-hour day, 11:00 after the change") << utc(3, 29, 9, 0) << spring << 11 * 3600;
    QTest::newRow("23-hour day, 23:30") << utc(3, 29, 21, 30) << spring << 84600;
    // This row and the next are an hour apart and share one place, 2.5 * 3600 = 9000, since the
    // clock shows 02:30 both times.
    QTest::newRow("25-hour day, 02:30 the first time") << utc(10, 25, 0, 30) << autumn << 9000;
    QTest::newRow("25-hour day, 02:30 the second time") << utc(10, 25, 1, 30) << autumn << 9000;
    QTest::newRow("25-hour day, 10:00 after the change") << utc(10, 25, 9, 0) << autumn << 36000;
    // By now 24.5 hours, 88200 seconds, have passed since midnight. Counting elapsed time would
    // run past the end of the line and be held at 86399.
    QTest::newRow("25-hour day, 23:30 in its last hour") << utc(10, 25, 22, 30) << autumn << 84600;
    QTest::newRow("25-hour day, the next day") << utc(10, 25, 23, 0) << autumn << 86399;
}

void DayClockTest::secondOfDay()
{
    QFETCH(qint64, time);
    QFETCH(QDate, day);
    QFETCH(int, expected);
    QCOMPARE(dayclock::secondOfDay(time, day), expected);
}

void DayClockTest::momentAt_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<int>("second");
    QTest::addColumn<QDateTime>("expected");
    // Hides the file's own utc here: these rows need other years and a QDateTime.
    const auto utc = [](const QDate& day, int hour, int minute, int second = 0) {
        return QDateTime(day, QTime(hour, minute, second), Qt::UTC);
    };
    // 12 * 3600 + 34 * 60 + 56 = 45296.
    QTest::newRow("an ordinary day, 12:34:56") << QByteArray("Europe/Berlin") << QDate(2026, 6, 10)
                                               << 45296 << utc(QDate(2026, 6, 10), 10, 34, 56);
    // Clocks jump from 02:00 to 03:00 at 01:00 UTC, so a skipped time gives the first moment after
    // the gap.
    QTest::newRow("02:30 in the hour skipped at 02:00: 03:00, not 01:30")
        << QByteArray("Europe/Berlin") << QDate(2024, 3, 31) << 9000
        << utc(QDate(2024, 3, 31), 1, 0);
    QTest::newRow("00:30 in the hour skipped at midnight: 01:00, not the evening before")
        << QByteArray("America/Santiago") << QDate(2024, 9, 8) << 1800
        << utc(QDate(2024, 9, 8), 4, 0);
    // The second 02:30 would be 01:30 UTC, an hour later.
    QTest::newRow("02:30 in the hour repeated at 03:00: the first time round")
        << QByteArray("Europe/Berlin") << QDate(2024, 10, 27) << 9000
        << utc(QDate(2024, 10, 27), 0, 30);
}

void DayClockTest::momentAt()
{
    QFETCH(QByteArray, zone);
    QFETCH(QDate, day);
    QFETCH(int, second);
    QFETCH(QDateTime, expected);
    const TimeZoneForTest inZone(zone);
    const QDateTime moment = dayclock::momentAt(day, second);
    // The expected moment is in UTC, so the two are compared as seconds since 1970.
    QCOMPARE(moment.toSecsSinceEpoch(), expected.toSecsSinceEpoch());
    // Catches a skipped midnight hour that slips back to the evening before, as 00:30 in Santiago
    // could.
    QCOMPARE(moment.date(), day);
    QVERIFY(moment.isValid());
}

void DayClockTest::dayLimitsWhereClocksGoBackAtMidnight_data()
{
    // Zones whose clocks go back at midnight: 23:00 to 24:00 or 00:00 to 01:00 comes
    // twice on `day`, which has 25 hours. Which moment a clock time such as 23:59:59
    // names depends on the conversion made before: a summer or a winter day asked first.
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QDate>("askedBefore");
    // The rules are POSIX zone strings, whose offsets count westwards: EET-2 is two hours ahead of
    // UTC. `day` is the 25-hour day, which for Lebanon is the Saturday before the Sunday the rule
    // names.
    const struct
    {
        const char* name;
        const char* rule;
        QDate day;
    } zones[] = {
        {"Egypt, 23:xx twice", "EET-2EEST,M4.5.5/0,M10.5.4/24", QDate(2026, 10, 29)},
        {"Lebanon, 23:xx twice", "EET-2EEST,M3.5.0/0,M10.5.0/0", QDate(2026, 10, 24)},
        {"Chile, 23:xx twice", "<-04>4<-03>,M9.1.6/24,M4.1.6/24", QDate(2026, 4, 4)},
        {"Azores, 00:xx twice", "<-01>1<+00>,M3.5.0/0,M10.5.0/1", QDate(2026, 10, 25)},
        {"Cuba, 00:xx twice", "CST5CDT,M3.2.0/0,M11.1.0/1", QDate(2026, 11, 1)},
    };
    for (const auto& zone : zones) {
        // July is summer time in the northern zones and winter time in Chile, and January the
        // reverse, so the two rows cover both states for every zone.
        QTest::addRow("%s, a July day asked before", zone.name)
            << QByteArray(zone.rule) << zone.day << QDate(2026, 7, 15);
        QTest::addRow("%s, a January day asked before", zone.name)
            << QByteArray(zone.rule) << zone.day << QDate(2026, 1, 15);
    }
}

void DayClockTest::dayLimitsWhereClocksGoBackAtMidnight()
{
    QFETCH(QByteArray, zone);
    QFETCH(QDate, day);
    QFETCH(QDate, askedBefore);
    const TimeZoneForTest inZone(zone);
    const auto dateOf = [](qint64 time) { return QDateTime::fromSecsSinceEpoch(time).date(); };
    // The results are not needed. These calls make the earlier conversion that could sway the ones
    // below, so they must come after the zone is set and before the loop.
    dayclock::dayStart(askedBefore);
    dayclock::dayEnd(askedBefore);
    // The neighbouring days are checked too, as a wrong limit on the long day would leave a gap or
    // an overlap with them.
    for (QDate d = day.addDays(-1); d <= day.addDays(1); d = d.addDays(1)) {
        const qint64 end = dayclock::dayEnd(d);
        const qint64 start = dayclock::dayStart(d);
        // A start taken from the second 00:00 would fail here, because the second before it is
        // still on the same date.
        QCOMPARE(dateOf(start - 1), d.addDays(-1));
        QCOMPARE(dateOf(start), d);
        QCOMPARE(dateOf(end), d);
        // dayEnd is the day's last second, so the next day starts one later. An end taken from the
        // first 23:59:59 would be an hour short.
        QCOMPARE(end + 1, dayclock::dayStart(d.addDays(1)));
    }
    QCOMPARE(dayclock::dayEnd(day) + 1 - dayclock::dayStart(day), 25 * 3600);
}

void DayClockTest::recordingAcrossTheClocksGoingBack_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDateTime>("begin");
    QTest::addColumn<QDateTime>("end");
    QTest::addColumn<QStringList>("spans"); // clock times on the day of `begin`
    const auto utc = [](const QDate& day, int hour, int minute) {
        return QDateTime(day, QTime(hour, minute), Qt::UTC);
    };
    // Berlin: at 03:00 summer time on 25 October 2026 (01:00 UTC) the clocks go back to
    // 02:00.
    const QByteArray berlin("CET-1CEST,M3.5.0,M10.5.0/3");
    const QDate autumn(2026, 10, 25);
    // Twenty minutes of recording that run backwards by the clock, from 02:50 to 02:10. Two spans
    // of ten minutes, split at the change, keep each start before its end.
    QTest::newRow("02:50 summer to 02:10 winter")
        << berlin << utc(autumn, 0, 50) << utc(autumn, 1, 10)
        << QStringList{"02:50:00-03:00:00", "02:00:00-02:10:00"};
    // As one span this would look like ten minutes. It lasts seventy: 50 up to the change and 20
    // after it, and the two spans overlap on the line.
    QTest::newRow("02:10 summer to 02:20 winter")
        << berlin << utc(autumn, 0, 10) << utc(autumn, 1, 20)
        << QStringList{"02:10:00-03:00:00", "02:00:00-02:20:00"};
    // Lebanon: at 24:00 summer time on 24 October 2026 the clocks go back to 23:00.
    const QDate saturday(2026, 10, 24);
    // The change falls on 24:00, which the day's line does not have, so the first span ends at its
    // last second, 23:59:59.
    QTest::newRow("23:30 summer to 23:15 winter, at the day's end")
        << QByteArray("EET-2EEST,M3.5.0/0,M10.5.0/0") << utc(saturday, 20, 30)
        << utc(saturday, 21, 15) << QStringList{"23:30:00-23:59:59", "23:00:00-23:15:00"};
}

void DayClockTest::recordingAcrossTheClocksGoingBack()
{
    QFETCH(QByteArray, zone);
    QFETCH(QDateTime, begin);
    QFETCH(QDateTime, end);
    QFETCH(QStringList, spans);
    const TimeZoneForTest inZone(zone);
    // The day comes from the local time, so the row's zone must already be set.
    const QDate day = begin.toLocalTime().date();
    const auto clock = [](int second) {
        // QTime counts milliseconds and ends before 24:00, so a span end of 86400 would have no
        // valid text.
        return timeText(QTime::fromMSecsSinceStartOfDay(second * 1000), QStringLiteral("hh:mm:ss"));
    };
    QStringList shown;
    for (const dayclock::ClockSpan& span :
         dayclock::clockSpans(begin.toSecsSinceEpoch(), end.toSecsSinceEpoch(), day))
        shown << clock(span.start) + QLatin1Char('-') + clock(span.end);
    // Order counts: the span before the change comes first, though its clock times are the later
    // ones.
    QCOMPARE(shown, spans);
}

QTEST_GUILESS_MAIN(DayClockTest)
#include "tst_dayclock.moc"
