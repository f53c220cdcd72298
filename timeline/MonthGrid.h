#pragma once

#include <QColor>
#include <QDate>
#include <QVector>

// The date picker's month grid, without widgets: 42 day buttons in 6 rows of 7,
// column 0 Sunday. Day 1 of the shown month sits at index = its weekday (Monday 1 ..
// Sunday 7), so the first row always holds at least one day of the previous month.
namespace monthgrid {

constexpr int kButtons = 42;
constexpr int kColumns = 7;

struct MonthGrid
{
    QDate shownMonth;     // any day of the month shown
    int firstIndex = 0;   // button of day 1
    int lastIndex = 0;    // button of the month's last day
    QVector<QDate> dates; // the date of each of the 42 buttons
};

// The grid showing the month of `date`.
MonthGrid monthGrid(const QDate& date);

// Whether button i belongs to the shown month (checkable, may be selected).
bool inShownMonth(const MonthGrid& grid, int index);

// Text colour of button i: grey (90, 90, 90) outside the shown month; red (190, 0, 0)
// for the month's Sundays and Saturdays (columns 0 and 6); black for its other days.
QColor dayTextColor(const MonthGrid& grid, int index);

// A day counts as having recordings only for a count above 0; a negative count is
// the library's error and marks nothing.
inline bool hasRecordings(int count)
{
    return count > 0;
}

// What a click on button i does: the selected date becomes its date; a grey day of the
// previous or next month moves the grid to that month.
struct DayClick
{
    QDate selected;
    QDate shownMonth;
    bool monthChanged = false;
};
DayClick clickDay(const MonthGrid& grid, int index);

} // namespace monthgrid
