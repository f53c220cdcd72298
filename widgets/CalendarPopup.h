#pragma once

class QDateTimeEdit;

// The calendar a date edit opens from its arrow, with days that read on the program's
// dark skin.
namespace calendarpopup {

// Turns on edit's calendar pop-up. Qt paints Saturdays and Sundays pure red, 4 : 1 on
// the skin's calendar; they get a lighter red (the days of the months before and after
// take their colour from the skin's style sheet).
void enable(QDateTimeEdit* edit);

} // namespace calendarpopup
