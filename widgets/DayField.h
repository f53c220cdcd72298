#pragma once

class QDateEdit;

namespace dayfield {

// Makes a date field hold calendar days, not moments. In local time a day whose clocks
// jump from 00:00 to 01:00 (the start of summer time in some zones) has no midnight,
// and Qt shows it as the day before; in UTC every day has one. Call it before the
// field is given a date or a range.
void holdCalendarDays(QDateEdit* edit);

} // namespace dayfield
