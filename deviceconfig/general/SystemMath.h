// The system page's arithmetic: time-zone items and the minutes the device
// stores, language names against the client's table, and the clock a save writes.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <vector>

namespace systemmath {

struct TimeZoneItem
{
    const char* caption; // "[UTC+05:30]"
    int hhmm;            // signed HHMM offset: 530
};

// The 33 items of the time-zone combo, west to east.
const std::vector<TimeZoneItem>& timeZones();

// Stored minutes west of UTC -> signed HHMM (-330 -> 530, 180 -> -300).
int hhmmFromMinutes(int minutesWest);
// Signed HHMM -> minutes west of UTC (530 -> -330).
int minutesFromHhmm(int hhmm);
// The item standing for the stored minutes, or -1.
int timeZoneIndex(int minutesWest);

// The language table: the id is the position.
const QStringList& languageTable();
// The table id of a device's language name (exact bytes), or -1.
int languageId(const std::string& name);
// The ids of the device's names that the table knows, in the device's order.
std::vector<int> languageItems(const std::vector<std::string>& names);

// The date and time a save writes: what the user entered when it differs from
// what the fields showed when the device's time was taken, otherwise that time
// moved on by the time since (an unknown device time keeps what is shown).
QDateTime clockToSave(const QDateTime& taken, const QDateTime& shownWhenTaken,
                      const QDateTime& shown, qint64 elapsedMs);

} // namespace systemmath
