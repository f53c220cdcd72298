// Local days: a date (year x 10000 + month x 100 + day) and the seconds from its
// first local second to the next date's, under the time zone now (23 or 25 hours on
// the days the clocks change).
#pragma once

#include <cstdint>
#include <ctime>

namespace telvo {

inline int daysInMonth(int year, int month)
{
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    static const int kDaysInMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return kDaysInMonth[month - 1] + (month == 2 && leap ? 1 : 0);
}

// The local date of a time; 0 when it has none.
inline int localDateOf(int64_t time)
{
    const std::time_t t = static_cast<std::time_t>(time);
    std::tm local{};
    if (!localtime_r(&t, &local))
        return 0;
    return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

// The date after a date that exists.
inline int nextDate(int date)
{
    const int year = date / 10000;
    const int month = date / 100 % 100;
    const int day = date % 100;
    if (day < daysInMonth(year, month))
        return date + 1;
    if (month < 12)
        return year * 10000 + (month + 1) * 100 + 1;
    return (year + 1) * 10000 + 101;
}

// The first second whose local date is `date` or later. Not mktime of the date's
// midnight: where the clocks go back across midnight, that clock time names two moments
// and mktime takes the one its conversion before leads it to. A moment's local date
// only goes forward, so the second can be halved down to, within a day of the date's
// midnight in UTC.
inline int64_t firstLocalSecond(int date)
{
    std::tm utc{};
    utc.tm_year = date / 10000 - 1900;
    utc.tm_mon = date / 100 % 100 - 1;
    utc.tm_mday = date % 100;
    const int64_t utcMidnight = static_cast<int64_t>(timegm(&utc));
    int64_t low = utcMidnight - 86400;
    int64_t high = utcMidnight + 86400;
    while (low < high) {
        const int64_t middle = low + (high - low) / 2;
        if (localDateOf(middle) >= date)
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

// The date's first local second to the next date's; false for a date that does not
// exist.
inline bool localDayRange(int date, int64_t* from, int64_t* to)
{
    const int year = date / 10000;
    const int month = date / 100 % 100;
    const int day = date % 100;
    if (year < 1970 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > daysInMonth(year, month))
        return false;
    *from = firstLocalSecond(date);
    *to = firstLocalSecond(nextDate(date));
    return true;
}

} // namespace telvo
