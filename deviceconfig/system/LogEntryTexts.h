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
