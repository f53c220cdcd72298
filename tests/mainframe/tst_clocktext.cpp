// The main window's clock text: date, weekday and time as plain numbers, without
// leading zeros ("2014-4-4 Friday 9:5:3").
#include "mainframe/CMainFrame.h"

#include <QDateTime>
#include <QtTest>

// clockText_data() supplies the rows and Qt Test runs clockText() once for each, so a new case
// needs only a new row.
class ClockTextTest : public QObject
{
    Q_OBJECT

private slots:
    void clockText_data();
    void clockText();
};

void ClockTextTest::clockText_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("text");
    QTest::newRow("one digit everywhere, no padding")
        << QDateTime(QDate(2014, 4, 4), QTime(9, 5, 3)) << "2014-4-4 Friday 9:5:3";
    // December 19 also pins the month before the day, which 4-4 above cannot show.
    QTest::newRow("minutes of two digits, seconds 0")
        << QDateTime(QDate(2026, 12, 19), QTime(6, 13, 0)) << "2026-12-19 Saturday 6:13:0";
    QTest::newRow("two digits everywhere")
        << QDateTime(QDate(2028, 12, 18), QTime(23, 58, 48)) << "2028-12-18 Monday 23:58:48";
    // Zero hours, minutes and seconds must each print as a single 0.
    QTest::newRow("midnight of a Sunday, the week's last day")
        << QDateTime(QDate(2021, 1, 3), QTime(0, 0, 0)) << "2021-1-3 Sunday 0:0:0";
}

void ClockTextTest::clockText()
{
    QFETCH(QDateTime, now);
    QFETCH(QString, text);
    // A static call, so no main window is built.
    QCOMPARE(CMainFrame::clockText(now), text);
}

QTEST_MAIN(ClockTextTest)
#include "tst_clocktext.moc"
