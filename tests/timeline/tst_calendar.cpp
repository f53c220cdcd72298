// The month calendar on QCalendarWidget: the shown month's record marks from a count of
// the test's own, and its month and year moves.
#include "timeline/CArrowButton.h"
#include "timeline/CCalendar.h"

#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QMenu>
#include <QPixmapCache>
#include <QTextCharFormat>
#include <QToolButton>
#include <QtTest>

#include <memory>

// Each test builds its own calendar, and the counts come from functions in this file, so the
// expected marks need no stored recordings.
class CalendarTest : public QObject
{
    Q_OBJECT

private slots:
    void marksFollowShownMonth();
    void monthAndYearMoves_data();
    void monthAndYearMoves();
    void arrowButtons();
};

namespace {

// Recordings on the 3rd of every month, an error answer on the 4th, none otherwise.
int countOf(const QDate& day)
{
    // The negative answer tells a test for "above 0" from one for "not 0": with the latter the 4th
    // would be marked too.
    return day.day() == 3 ? 2 : day.day() == 4 ? -25 : 0;
}

// Reads the mark back from the day's text format. A date without a format gives an empty one,
// whose background colour is Qt's default black, so this relies on recordColor() being another
// colour.
bool marked(const CCalendar& calendar, const QDate& day)
{
    return calendar.calendar()->dateTextFormat(day).background().color() ==
           CCalendar::recordColor();
}

} // namespace

void CalendarTest::marksFollowShownMonth()
{
    CCalendar calendar(nullptr, countOf);
    calendar.calendar()->setCurrentPage(2024, 2);
    calendar.updateRecord();
    QCOMPARE(calendar.yearEdit()->date(), QDate(2024, 2, 1));
    QVERIFY(marked(calendar, QDate(2024, 2, 3)));
    QVERIFY(!marked(calendar, QDate(2024, 2, 4)));
    QVERIFY(!marked(calendar, QDate(2024, 2, 29)));

    // A later count of 0 takes an earlier mark away.
    auto answer = std::make_shared<int>(1);
    // The lambda shares the int with the test, so the answer can change while the calendar and its
    // shown page stay the same.
    CCalendar changing(nullptr, [answer](const QDate&) { return *answer; });
    changing.calendar()->setCurrentPage(2024, 2);
    changing.updateRecord();
    QVERIFY(marked(changing, QDate(2024, 2, 10)));
    *answer = 0;
    changing.updateRecord();
    QVERIFY(!marked(changing, QDate(2024, 2, 10)));
}

// Each row starts from January 2024, so one month back must also change the year. The expected
// date is the 1st because the year edit holds the first day of the shown month.
void CalendarTest::monthAndYearMoves_data()
{
    QTest::addColumn<QString>("move");
    QTest::addColumn<QDate>("shown");
    QTest::newRow("month back over the year's start") << "month-" << QDate(2023, 12, 1);
    QTest::newRow("month forward") << "month+" << QDate(2024, 2, 1);
    QTest::newRow("year back") << "year-" << QDate(2023, 1, 1);
    QTest::newRow("year forward") << "year+" << QDate(2025, 1, 1);
}

void CalendarTest::monthAndYearMoves()
{
    QFETCH(QString, move);
    QFETCH(QDate, shown);
    CCalendar calendar(nullptr, countOf);
    calendar.calendar()->setCurrentPage(2024, 1);
    if (move == QLatin1String("month-"))
        calendar.onMonthMinus();
    else if (move == QLatin1String("month+"))
        calendar.onMonthPlus();
    else if (move == QLatin1String("year-"))
        calendar.onYearMinus();
    else
        calendar.onYearPlus();
    QCOMPARE(calendar.calendar()->yearShown(), shown.year());
    QCOMPARE(calendar.calendar()->monthShown(), shown.month());
    QCOMPARE(calendar.yearEdit()->date(), shown);
    QCOMPARE(calendar.monthButton()->text(),
             QLocale().standaloneMonthName(shown.month(), QLocale::ShortFormat));
    // updateRecord() is not called in this test, so the marks must come with the move itself.
    QVERIFY(marked(calendar, QDate(shown.year(), shown.month(), 3)));
    QVERIFY(!marked(calendar, QDate(shown.year(), shown.month(), 4)));

    // A month from the menu shows that month of the shown year.
    QAction* june = calendar.monthButton()->menu()->actions().at(5);
    calendar.onSelectedMonth(june);
    QCOMPARE(calendar.calendar()->monthShown(), 6);
    QCOMPARE(calendar.calendar()->yearShown(), shown.year());
    QVERIFY(marked(calendar, QDate(shown.year(), 6, 3)));

    // Choosing a day reports it.
    QSignalSpy clicked(&calendar, &CCalendar::clicked);
    // QCalendarWidget emits selectionChanged for this call but not its own clicked, so the
    // reported day must follow from the selection.
    calendar.calendar()->setSelectedDate(QDate(shown.year(), 6, 12));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).toDate(), QDate(shown.year(), 6, 12));
}

void CalendarTest::arrowButtons()
{
    CArrowButton left(CArrowButton::Left);
    CArrowButton right(CArrowButton::Right);
    QCOMPARE(left.text(), QStringLiteral("<"));
    QCOMPARE(right.text(), QStringLiteral(">"));
    const QPixmap arrow = CArrowButton::arrowPixmap(CArrowButton::Left);
    QVERIFY(!arrow.isNull());
    QPixmap cached;
    QVERIFY(QPixmapCache::find(QStringLiteral("ArrowLeft"), &cached));
    // Equal cache keys mean both pixmaps share the same data, so a second drawing that merely
    // looks alike would fail.
    QCOMPARE(cached.cacheKey(), arrow.cacheKey());
}

QTEST_MAIN(CalendarTest)
#include "tst_calendar.moc"
