// When a device connection pings: on the shared second, every connection
// together, never sooner than half an interval and never later than one and a
// half intervals after its last send.
#include "PingSchedule.h"

#include <QtTest>

using telvo::nextPingAt;

class PingScheduleTest : public QObject
{
    Q_OBJECT

private slots:
    void pingsOnTheSharedSecond_data();
    void pingsOnTheSharedSecond();
};

void PingScheduleTest::pingsOnTheSharedSecond_data()
{
    QTest::addColumn<qint64>("lastSend");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("sent on the second: the next one") << qint64(7000) << qint64(8000);
    QTest::newRow("sent early in the second: the next one") << qint64(7100) << qint64(8000);
    QTest::newRow("sent just before the half: the next one") << qint64(7499) << qint64(8000);
    QTest::newRow("sent on the half: the next one, half a second on")
        << qint64(7500) << qint64(8000);
    QTest::newRow("sent after the half: the one after") << qint64(7501) << qint64(9000);
    QTest::newRow("sent just before the second: the one after") << qint64(7999) << qint64(9000);
    QTest::newRow("at the clock's start") << qint64(0) << qint64(1000);
}

void PingScheduleTest::pingsOnTheSharedSecond()
{
    QFETCH(qint64, lastSend);
    QFETCH(qint64, expected);
    const int64_t at = nextPingAt(lastSend, 1000);
    QCOMPARE(qint64(at), expected);
    QVERIFY(at - lastSend >= 500);
    QVERIFY(at - lastSend <= 1500);
}

QTEST_APPLESS_MAIN(PingScheduleTest)
#include "tst_pingschedule.moc"
