/*
 * Maps a month onto a fixed run of day buttons and works out what a click on one means. monthGrid
 * fills in the dates and the range of the month's own days; the other functions only compare an
 * index with that range.
 */
#include "MonthGrid.h"

namespace monthgrid {

MonthGrid monthGrid(const QDate& date)
{
    MonthGrid grid;
    grid.shownMonth = date;
    const QDate first(date.year(), date.month(), 1);
    // A 31-day month starting on a Thursday gets firstIndex 4 and lastIndex 34, and button 0 is
    // the Sunday four days before day 1.
    grid.firstIndex = first.dayOfWeek(); // Monday 1 .. Sunday 7
    grid.lastIndex = grid.firstIndex + first.daysInMonth() - 1;
    grid.dates.reserve(kButtons);
    for (int i = 0; i < kButtons; ++i)
        grid.dates.append(first.addDays(i - grid.firstIndex));
    return grid;
}

bool inShownMonth(const MonthGrid& grid, int index)
{
    return index >= grid.firstIndex && index <= grid.lastIndex;
}

QColor dayTextColor(const MonthGrid& grid, int index)
{
    // Dark enough to read on the day images (4.5 : 1 on the light one and on the one
    // under the mouse).
    if (!inShownMonth(grid, index))
        return QColor(90, 90, 90);
    const int column = index % kColumns;
    if (column == 0 || column == kColumns - 1)
        return QColor(190, 0, 0);
    return QColor(0, 0, 0);
}

DayClick clickDay(const MonthGrid& grid, int index)
{
    DayClick click;
    click.shownMonth = grid.shownMonth;
    // An index off the grid leaves selected an invalid date and the month unchanged.
    if (index < 0 || index >= grid.dates.size())
        return click;
    click.selected = grid.dates.at(index);
    if (index > grid.lastIndex) {
        click.shownMonth = grid.shownMonth.addMonths(1);
        click.monthChanged = true;
    } else if (index < grid.firstIndex) {
        click.shownMonth = grid.shownMonth.addMonths(-1);
        click.monthChanged = true;
    }
    return click;
}

} // namespace monthgrid
