/*
 * Switches on a date edit's pop-up calendar and recolours its weekend days.
 */
#include "CalendarPopup.h"

#include <QCalendarWidget>
#include <QColor>
#include <QDateTimeEdit>
#include <QTextCharFormat>

namespace {

// 5.8 : 1 on the calendar's names row, 6.3 : 1 on its days.
const QColor kWeekendText(0xff, 0x6b, 0x6b);

} // namespace

namespace calendarpopup {

void enable(QDateTimeEdit* edit)
{
    edit->setCalendarPopup(true);
    // Qt returns a calendar here only once the pop-up is turned on.
    QCalendarWidget* calendar = edit->calendarWidget();
    for (const Qt::DayOfWeek day : {Qt::Saturday, Qt::Sunday}) {
        // Starting from the current format changes nothing but the text colour.
        QTextCharFormat format = calendar->weekdayTextFormat(day);
        format.setForeground(kWeekendText);
        calendar->setWeekdayTextFormat(day, format);
    }
}

} // namespace calendarpopup
