// Local days: a date (year x 10000 + month x 100 + day) and the seconds from its
// local midnight to the next one, as mktime makes them under the time zone now
// (23 or 25 hours on the days the clocks change).
#pragma once

#include <cstdint>
#include <ctime>

namespace telvo {

// Local midnight to the next local midnight of the date; false for a date that
// does not exist.
inline bool localDayRange(int date, int64_t* from, int64_t* to)
{
    const int year = date / 10000;
    const int month = date / 100 % 100;
    const int day = date % 100;
    if (year < 1970 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31)
        return false;
    std::tm start{};
    start.tm_year = year - 1900;
    start.tm_mon = month - 1;
    start.tm_mday = day;
    start.tm_isdst = -1;
    std::tm next = start;
    next.tm_mday += 1;
    const std::time_t a = std::mktime(&start);
    const std::time_t b = std::mktime(&next);
    // mktime moves 31 April to 1 May: such a date does not exist.
    if (a == std::time_t(-1) || b == std::time_t(-1) || start.tm_mday != day ||
        start.tm_mon != month - 1)
        return false;
    *from = static_cast<int64_t>(a);
    *to = static_cast<int64_t>(b);
    return true;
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
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    static const int kDaysInMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int last = kDaysInMonth[month - 1] + (month == 2 && leap ? 1 : 0);
    if (day < last)
        return date + 1;
    if (month < 12)
        return year * 10000 + (month + 1) * 100 + 1;
    return (year + 1) * 10000 + 101;
}

} // namespace telvo
