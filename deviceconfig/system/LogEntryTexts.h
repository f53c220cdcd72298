// The display texts of one device log entry: its type's name, the event its
// subtype names and the remark, from the type, subtype and data text alone.
#pragma once

#include <QString>

struct LogEntryTexts
{
    QString typeText;
    QString eventText;
    QString remarkText;
};

// Texts translated in the context "CLogInfoDevice"; a text no rule gives is empty.
LogEntryTexts translateLogEntry(int type, int subType, const QString& text);

// The entry's time as the page shows it, "yyyy-MM-dd hh:mm:ss"; "Unknown" when the fields
// name no time (the library gives 0 for a device's time outside 1970-2106).
QString logEntryTimeText(int year, int month, int day, int hour, int minute, int second);
