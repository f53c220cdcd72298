// The date picker: the month grid's table, clicks on grey days across the year's ends,
// record marks from a count of the test's own and the operation-log entry written
// through the real device library.
#include "DevsimProcess.h"
#include "OperationLog.h"

#include "core/CClient.h"
#include "core/Settings.h"
#include "timeline/CCalendarWidget.h"
#include "timeline/CDateWidget.h"
#include "timeline/CMonthSelectWidget.h"
#include "timeline/MonthGrid.h"

#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>

using telvo::LogCode;

using namespace monthgrid;

// Tests the date picker at two levels. The pure functions monthGrid and clickDay are checked
// against tables of dates, and a real CCalendarWidget is then driven by clicks on its day and
// arrow buttons. Qt Test runs each test once per row of the function with the same name plus
// _data. One program directory, test environment and client serve the whole run, so the operation
// log grows from test to test and entries are compared with a count taken beforehand. Pickers are
// built anew in each test, with a lambda standing in for the record count.
class DatePickerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void monthTable_data();
    void monthTable();
    void clickOnGreyDayMovesMonth_data();
    void clickOnGreyDayMovesMonth();
    void clickAtTheMonthsEnds_data();
    void clickAtTheMonthsEnds();
    void marksFromCount();
    void arrowsMoveMonthWithoutSelecting();
    void logEntryOncePerNewDate();

private:
    int changedDateEntries() const;
    void showMonth(CCalendarWidget& picker, const QDate& month);

    // Declared before m_env because members are destroyed in reverse order: the environment goes
    // first, while its directory still exists, even if cleanupTestCase has not run.
    std::unique_ptr<QTemporaryDir> m_programDir;
    std::unique_ptr<TelvoTestEnvironment> m_env;
};

// The order matters: the program directory is redirected before the environment and the client are
// created, so whatever they look up there from the start is found in the temporary directory. If
// that directory can't be made, QVERIFY returns here and Qt Test runs none of the tests.
void DatePickerTest::initTestCase()
{
    m_programDir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_programDir->isValid());
    overrideProgramDir(m_programDir->path());
    m_env = std::make_unique<TelvoTestEnvironment>();
    CClient::Instance();
}

// Takes things down in the reverse order of initTestCase. The client goes before the environment
// it ran in, and the path override is replaced before QTemporaryDir deletes the directory it
// points to.
void DatePickerTest::cleanupTestCase()
{
    CClient::Uninstance();
    m_env.reset();
    overrideProgramDir(QString());
    m_programDir.reset();
}

// Counts the date-change entries since the start, which includes those left by earlier tests in
// this run. Callers should compare two counts and not expect an absolute number.
int DatePickerTest::changedDateEntries() const
{
    return operationLogSinceStart(LogCode::PlayDateChanged).size();
}

// Sets the month directly on the two child widgets, without a click on an arrow, so the header has
// to be told separately or it would still name the old month. The marks are refreshed after the
// grid has its new dates, because they depend on the day behind each button.
void DatePickerTest::showMonth(CCalendarWidget& picker, const QDate& month)
{
    picker.dateWidget()->showMonth(month);
    picker.dateWidget()->onUpdateRecord();
    picker.monthSelectWidget()->onChangedMonthInfo(month);
}

// The grid has 42 cells, weeks start on Sunday, and day 1 sits in the column of its weekday. A
// month that starts on a Sunday still gets a full grey row above it: 1 October 2023 is at index 7,
// not 0, so the grid runs from 24 September to 4 November. February 2024 starts on a Thursday,
// index 4, and its 29 days end at 4 + 28 = 32. Several rows pass a day other than the first, which
// must not shift the table.
void DatePickerTest::monthTable_data()
{
    QTest::addColumn<QDate>("month");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<QDate>("firstButton");
    QTest::addColumn<QDate>("lastButton");

    QTest::newRow("October 2023 starts on a Sunday: day 1 at row 1, column 0")
        << QDate(2023, 10, 1) << 7 << 37 << QDate(2023, 9, 24) << QDate(2023, 11, 4);
    QTest::newRow("February 2024 has 29 days")
        << QDate(2024, 2, 10) << 4 << 32 << QDate(2024, 1, 28) << QDate(2024, 3, 9);
    QTest::newRow("February 2023 has 28 days")
        << QDate(2023, 2, 28) << 3 << 30 << QDate(2023, 1, 29) << QDate(2023, 3, 11);
    QTest::newRow("January: grey days of the previous December")
        << QDate(2024, 1, 1) << 1 << 31 << QDate(2023, 12, 31) << QDate(2024, 2, 10);
    QTest::newRow("December: grey days of the next January")
        << QDate(2023, 12, 31) << 5 << 35 << QDate(2023, 11, 26) << QDate(2024, 1, 6);
}

void DatePickerTest::monthTable()
{
    QFETCH(QDate, month);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QDate, firstButton);
    QFETCH(QDate, lastButton);

    const MonthGrid grid = monthGrid(month);
    QCOMPARE(grid.firstIndex, first);
    QCOMPARE(grid.lastIndex, last);
    QCOMPARE(grid.dates.size(), kButtons);
    QCOMPARE(grid.dates.first(), firstButton);
    QCOMPARE(grid.dates.last(), lastButton);
    QCOMPARE(grid.dates.at(first), QDate(month.year(), month.month(), 1));
    // With both ends checked above, this proves that no day is skipped or repeated where one month
    // or year runs into the next.
    for (int i = 1; i < kButtons; ++i)
        QCOMPARE(grid.dates.at(i), grid.dates.at(i - 1).addDays(1));

    // Grey wins over red: for October 2023, Sunday 24 September at index 0 is grey, Sunday 1
    // October at index 7 is red and Monday at index 8 is black. QDate counts Monday as 1, so 6 and
    // 7 are the weekend.
    const QColor grey(90, 90, 90), red(190, 0, 0), black(0, 0, 0);
    for (int i = 0; i < kButtons; ++i) {
        const QDate day = grid.dates.at(i);
        // Comparing month numbers without the year is enough, as 42 days in a row can't reach the
        // same month of another year.
        const bool inMonth = day.month() == month.month();
        const bool weekend = day.dayOfWeek() == 6 || day.dayOfWeek() == 7;
        QCOMPARE(dayTextColor(grid, i), !inMonth ? grey : weekend ? red : black);
        QCOMPARE(inShownMonth(grid, i), inMonth);
    }
}

void DatePickerTest::clickOnGreyDayMovesMonth_data()
{
    QTest::addColumn<QDate>("month");
    QTest::addColumn<int>("index");
    QTest::addColumn<QDate>("selected");
    QTest::addColumn<QString>("header");

    QTest::newRow("January: a grey day at the top is December of the year before")
        << QDate(2024, 1, 15) << 0 << QDate(2023, 12, 31) << QStringLiteral("December/2023");
    QTest::newRow("December: a grey day at the bottom is January of the next year")
        << QDate(2023, 12, 15) << 41 << QDate(2024, 1, 6) << QStringLiteral("January/2024");
    QTest::newRow("August keeps its trailing blank")
        << QDate(2024, 9, 10) << 0 << QDate(2024, 8, 25) << QStringLiteral("August /2024");
}

// One click on a grey day must select that day, move both the grid and the header to its month,
// and emit updateDate once.
void DatePickerTest::clickOnGreyDayMovesMonth()
{
    QFETCH(QDate, month);
    QFETCH(int, index);
    QFETCH(QDate, selected);
    QFETCH(QString, header);

    CCalendarWidget picker(nullptr, [](const QDate&) { return 0; });
    showMonth(picker, month);
    // The spy is attached after showMonth, so that it counts signals from the click alone.
    QSignalSpy picked(&picker, &CCalendarWidget::updateDate);
    picker.dateWidget()->dayButton(index)->click();

    QCOMPARE(picked.count(), 1);
    QCOMPARE(picked.at(0).at(0).toDate(), selected);
    QCOMPARE(picker.selectedDate(), selected);
    CDateWidget* grid = picker.dateWidget();
    QCOMPARE(grid->shownMonth().month(), selected.month());
    QCOMPARE(grid->shownMonth().year(), selected.year());
    QCOMPARE(picker.monthSelectWidget()->labelText(), header);
    // The dates move under the buttons when the month changes, so the check mark has to move too.
    // Clicking index 0 in January 2024 picks 31 December 2023, which the December grid holds at
    // index 35; button 0 must end up unchecked and button 35 checked.
    int checked = 0;
    for (int i = 0; i < kButtons; ++i)
        if (grid->dayButton(i)->isChecked()) {
            ++checked;
            QCOMPARE(grid->grid().dates.at(i), selected);
        }
    QCOMPARE(checked, 1);
}

void DatePickerTest::clickAtTheMonthsEnds_data()
{
    QTest::addColumn<QDate>("month");
    QTest::addColumn<int>("index");
    QTest::addColumn<QDate>("selected");
    QTest::addColumn<QDate>("shownMonth");
    QTest::addColumn<bool>("monthChanged");

    // A click inside the month keeps the shown date; a move to another month keeps its day.
    QTest::newRow("the 28th of February 2023: its last day, the month stays")
        << QDate(2023, 2, 10) << 30 << QDate(2023, 2, 28) << QDate(2023, 2, 10) << false;
    QTest::newRow("past the 28th of February 2023: March")
        << QDate(2023, 2, 10) << 31 << QDate(2023, 3, 1) << QDate(2023, 3, 10) << true;
    QTest::newRow("the 29th of February 2024: its last day, the month stays")
        << QDate(2024, 2, 10) << 32 << QDate(2024, 2, 29) << QDate(2024, 2, 10) << false;
    QTest::newRow("past the 29th of February 2024: March")
        << QDate(2024, 2, 10) << 33 << QDate(2024, 3, 1) << QDate(2024, 3, 10) << true;
    QTest::newRow("the 30th of April 2024: its last day, the month stays")
        << QDate(2024, 4, 10) << 30 << QDate(2024, 4, 30) << QDate(2024, 4, 10) << false;
    QTest::newRow("past the 30th of April 2024: May")
        << QDate(2024, 4, 10) << 31 << QDate(2024, 5, 1) << QDate(2024, 5, 10) << true;
    QTest::newRow("the 31st of December 2023: its last day, the month stays")
        << QDate(2023, 12, 15) << 35 << QDate(2023, 12, 31) << QDate(2023, 12, 15) << false;
    QTest::newRow("past the 31st of December 2023: January of the next year")
        << QDate(2023, 12, 15) << 36 << QDate(2024, 1, 1) << QDate(2024, 1, 15) << true;
    QTest::newRow("the 1st of April 2024: the month stays")
        << QDate(2024, 4, 10) << 1 << QDate(2024, 4, 1) << QDate(2024, 4, 10) << false;
    QTest::newRow("before the 1st of April 2024: March")
        << QDate(2024, 4, 10) << 0 << QDate(2024, 3, 31) << QDate(2024, 3, 10) << true;
    // Valid indexes run from 0 to kButtons - 1, so this is the first one past the end. The result
    // is a null date and an unchanged month.
    QTest::newRow("no such button: nothing selected")
        << QDate(2024, 4, 10) << kButtons << QDate() << QDate(2024, 4, 10) << false;
}

// Calls clickDay on a computed grid without any widget, so the date arithmetic is tested apart
// from buttons and signals.
void DatePickerTest::clickAtTheMonthsEnds()
{
    QFETCH(QDate, month);
    QFETCH(int, index);
    QFETCH(QDate, selected);
    QFETCH(QDate, shownMonth);
    QFETCH(bool, monthChanged);

    const DayClick click = clickDay(monthGrid(month), index);
    QCOMPARE(click.selected, selected);
    QCOMPARE(click.shownMonth, shownMonth);
    QCOMPARE(click.monthChanged, monthChanged);
}

// A mark needs a count above zero. The error answer -1 must look the same as no recordings, so a
// test for non-zero would not do.
void DatePickerTest::marksFromCount()
{
    // Day 5 has recordings, day 6 none, day 7 an error answer.
    auto count = [](const QDate& day) {
        switch (day.day()) {
        case 5:
            return 3;
        case 7:
            return -1;
        default:
            return 0;
        }
    };
    CCalendarWidget picker(nullptr, count);
    showMonth(picker, QDate(2024, 3, 1));
    const MonthGrid& grid = picker.dateWidget()->grid();
    // Grey days are marked as well. The grid for March 2024 runs from 25 February to 6 April, so
    // both 5 March at index 9 and 5 April at index 40 carry a mark.
    for (int i = 0; i < kButtons; ++i)
        QCOMPARE(picker.dateWidget()->isMarked(i), grid.dates.at(i).day() == 5);
    // Day n of the month is at firstIndex + n - 1, so + 4 is the 5th and + 6 below is the 7th, the
    // day with the error answer.
    QVERIFY(picker.dateWidget()
                ->dayButton(grid.firstIndex + 4)
                ->styleSheet()
                .contains(QStringLiteral("dayrecord.png")));
    QVERIFY(picker.dateWidget()
                ->dayButton(grid.firstIndex + 6)
                ->styleSheet()
                .contains(QStringLiteral("daynormal.png")));
}

// Browsing with the arrows changes what is shown, never what is selected: updateDate stays silent
// and selectedDate stays on today.
void DatePickerTest::arrowsMoveMonthWithoutSelecting()
{
    CCalendarWidget picker(nullptr, [](const QDate&) { return 0; });
    const QDate today = QDate::currentDate();
    QCOMPARE(picker.selectedDate(), today);
    QSignalSpy picked(&picker, &CCalendarWidget::updateDate);
    picker.monthSelectWidget()->leftButton()->click();
    // Months are compared by number and not by full date, since addMonths shortens the day where
    // needed: 31 March minus one month is the last day of February.
    const QDate previous = today.addMonths(-1);
    QCOMPARE(picker.dateWidget()->shownMonth().month(), previous.month());
    QCOMPARE(picker.monthSelectWidget()->shownMonth().month(), previous.month());
    // Early in a month, today can still appear among the grey days of the previous month's grid.
    // It must not be checked there either.
    for (int i = 0; i < kButtons; ++i)
        QVERIFY(!picker.dateWidget()->dayButton(i)->isChecked());
    // One step back and two forward end one month after today, so the right arrow is tested both
    // onto the current month and past it.
    picker.monthSelectWidget()->rightButton()->click();
    picker.monthSelectWidget()->rightButton()->click();
    QCOMPARE(picker.dateWidget()->shownMonth().month(), today.addMonths(1).month());
    QCOMPARE(picked.count(), 0);
    QCOMPARE(picker.selectedDate(), today);

    // The player's date is passed on, not shown.
    QSignalSpy passed(&picker, &CCalendarWidget::changedMonthInfo);
    picker.onSetCurrentDate(QDate(2020, 5, 5));
    QCOMPARE(passed.count(), 1);
    QCOMPARE(picker.dateWidget()->shownMonth().month(), today.addMonths(1).month());
}

// Each click is reported through updateDate, but a log entry is written only when the selected
// date changes.
void DatePickerTest::logEntryOncePerNewDate()
{
    CCalendarWidget picker(nullptr, [](const QDate&) { return 0; });
    showMonth(picker, QDate(2024, 3, 1));
    const int first = picker.dateWidget()->grid().firstIndex;
    // Earlier tests have clicked days too and left entries of the same kind, so only the growth
    // from here on counts.
    const int before = changedDateEntries();
    QSignalSpy picked(&picker, &CCalendarWidget::updateDate);

    picker.dateWidget()->dayButton(first + 9)->click();
    picker.dateWidget()->dayButton(first + 9)->click(); // the same day again
    QCOMPARE(picked.count(), 2);
    QCOMPARE(changedDateEntries(), before + 1);
    // A plain checkable button would be switched off by its second click; the chosen day has to
    // stay checked.
    QVERIFY(picker.dateWidget()->dayButton(first + 9)->isChecked());

    picker.dateWidget()->dayButton(first + 10)->click();
    QCOMPARE(changedDateEntries(), before + 2);
    QVERIFY(!picker.dateWidget()->dayButton(first + 9)->isChecked());
    QVERIFY(picker.dateWidget()->dayButton(first + 10)->isChecked());
}

// The tests create widgets, which need the application object that this macro sets up before
// running them.
QTEST_MAIN(DatePickerTest)
#include "tst_datepicker.moc"
