/*
 * Puts a date field in UTC, which has no clock changes.
 */
#include "widgets/DayField.h"

#include <QDateEdit>

void dayfield::holdCalendarDays(QDateEdit* edit)
{
    edit->setTimeSpec(Qt::UTC);
}
