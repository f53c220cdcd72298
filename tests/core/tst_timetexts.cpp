// Dates and times after a numeric pattern come out in the digits 0-9 under a system
// locale whose own digits are others (this test runs under Arabic, Egypt).
#include "core/TimeTexts.h"

#include <QLocale>
#include <QtTest>

// Checks that timeText writes ASCII digits for a QDateTime, QDate or QTime even where the system
// locale has its own. Qt Test runs the slots in declaration order: the first confirms the locale
// precondition, then patterns() runs once per row that patterns_data() supplies, with the same
// fixed moment each time.
class TimeTextsTest : public QObject
{
    Q_OBJECT

private slots:
    void systemLocaleHasOtherDigits();
    void patterns_data();
    void patterns();
};

void TimeTextsTest::systemLocaleHasOtherDigits()
{
    // Without it the rows below would prove nothing.
    QCOMPARE(QLocale::system().zeroDigit(), QChar(0x0660));
    // Plain toString must give 2024 in Arabic-Indic digits here, which shows that Qt's own
    // formatting follows the locale.
    QCOMPARE(QDateTime(QDate(2024, 2, 29), QTime(13, 5, 7)).toString(QStringLiteral("yyyy")),
             QString(QChar(0x0662)) + QChar(0x0660) + QChar(0x0662) + QChar(0x0664));
}

void TimeTextsTest::patterns_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");

    QTest::newRow("date and time with a blank") << "date-time"
                                                << "yyyy-MM-dd hh:mm:ss"
                                                << "2024-02-29 13:05:07";
    // Case matters in the pattern: MM gives the month 02, mm the minutes 05.
    QTest::newRow("file name stamp") << "date-time"
                                     << "yyyyMMddhhmmss"
                                     << "20240229130507";
    QTest::newRow("date") << "date"
                          << "yyyy-MM-dd"
                          << "2024-02-29";
    QTest::newRow("time of day") << "time"
                                 << "hh:mm:ss"
                                 << "13:05:07";
    QTest::newRow("axis label") << "time"
                                << "hh:mm"
                                << "13:05";
}

void TimeTextsTest::patterns()
{
    QFETCH(QString, kind);
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    const QDateTime at(QDate(2024, 2, 29), QTime(13, 5, 7));
    // The kind selects the timeText overload; any text other than these two, even a misspelled
    // one, falls through to the QTime branch.
    if (kind == "date-time")
        QCOMPARE(timeText(at, pattern), expected);
    else if (kind == "date")
        QCOMPARE(timeText(at.date(), pattern), expected);
    else
        QCOMPARE(timeText(at.time(), pattern), expected);
}

QTEST_GUILESS_MAIN(TimeTextsTest)
#include "tst_timetexts.moc"
