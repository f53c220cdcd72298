/*
 * Lookups and conversions for time zones, languages and the clock. Stored zone minutes count west
 * as positive while HHMM values count east as positive, so both conversions flip the sign. The two
 * tables are built on first use and shared by reference from then on; an index into them serves as
 * the item's identity, so their order matters.
 */
#include "SystemMath.h"

#include "telvo/wire/RecordLayouts.h"

#include <cstdlib>

namespace systemmath {

const std::vector<TimeZoneItem>& timeZones()
{
    static const std::vector<TimeZoneItem> items = {
        {"[UTC-12:00]", -1200}, {"[UTC-11:00]", -1100}, {"[UTC-10:00]", -1000},
        {"[UTC-09:00]", -900},  {"[UTC-08:00]", -800},  {"[UTC-07:00]", -700},
        {"[UTC-06:00]", -600},  {"[UTC-05:00]", -500},  {"[UTC-04:00]", -400},
        {"[UTC-03:30]", -330},  {"[UTC-03:00]", -300},  {"[UTC-02:00]", -200},
        {"[UTC-01:00]", -100},  {"[UTC+00:00]", 0},     {"[UTC+01:00]", 100},
        {"[UTC+02:00]", 200},   {"[UTC+03:00]", 300},   {"[UTC+03:30]", 330},
        {"[UTC+04:00]", 400},   {"[UTC+04:30]", 430},   {"[UTC+05:00]", 500},
        {"[UTC+05:30]", 530},   {"[UTC+05:45]", 545},   {"[UTC+06:00]", 600},
        {"[UTC+06:30]", 630},   {"[UTC+07:00]", 700},   {"[UTC+08:00]", 800},
        {"[UTC+09:00]", 900},   {"[UTC+09:30]", 930},   {"[UTC+10:00]", 1000},
        {"[UTC+11:00]", 1100},  {"[UTC+12:00]", 1200},  {"[UTC+13:00]", 1300},
    };
    return items;
}

int hhmmFromMinutes(int minutesWest)
{
    const int m = std::abs(minutesWest);
    // Hours move to the hundreds: -345 gives 5 * 100 + 45 = 545, positive because the stored value
    // is not west.
    const int magnitude = (m / 60) * 100 + m % 60;
    return minutesWest > 0 ? -magnitude : magnitude;
}

int minutesFromHhmm(int hhmm)
{
    // Negating first leaves hours and minutes with the same sign: 545 becomes -5 * 60 - 45 = -345.
    const int v = -hhmm;
    return (v / 100) * 60 + v % 100; // both truncate towards zero
}

int timeZoneIndex(int minutesWest)
{
    // Widened because the absolute value of the smallest int does not fit an int. Returning here
    // also keeps such values from the int arithmetic in hhmmFromMinutes.
    if (std::abs(static_cast<long long>(minutesWest)) > 24 * 60)
        return -1;
    const int hhmm = hhmmFromMinutes(minutesWest);
    const auto& items = timeZones();
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].hhmm == hhmm)
            return static_cast<int>(i);
    return -1;
}

const QStringList& languageTable()
{
    static const QStringList table = [] {
        QStringList names;
        for (const char* name : kova::layout::System::languageTable)
            names << QString::fromLatin1(name);
        return names;
    }();
    return table;
}

int languageId(const std::string& name)
{
    const QStringList& table = languageTable();
    // toLatin1 reverses the fromLatin1 of languageTable byte for byte, so upper and lower case
    // differ here. The first match wins.
    for (int i = 0; i < table.size(); ++i)
        if (table.at(i).toLatin1().toStdString() == name)
            return i;
    return -1;
}

std::vector<int> languageItems(const std::vector<std::string>& names)
{
    std::vector<int> ids;
    for (const std::string& name : names) {
        // Unknown names are dropped, so a position in the result need not match the one in the
        // device's list.
        const int id = languageId(name);
        if (id >= 0)
            ids.push_back(id);
    }
    return ids;
}

QDateTime clockToSave(const QDateTime& taken, const QDateTime& shownWhenTaken,
                      const QDateTime& shown, qint64 elapsedMs)
{
    if (!taken.isValid() || shown != shownWhenTaken)
        return shown;
    // Only whole seconds are added, so the device time keeps its own milliseconds: 2750 ms elapsed
    // adds 2000.
    return taken.addMSecs(elapsedMs - elapsedMs % 1000);
}

} // namespace systemmath
