// The display texts of one device log entry: its type's name, the event its
// subtype names and the remark, from the type, subtype and data text alone.
#ifndef KOVA_DEVICECONFIG_SYSTEM_LOG_ENTRY_TEXTS_H
#define KOVA_DEVICECONFIG_SYSTEM_LOG_ENTRY_TEXTS_H

#include <QString>

struct LogEntryTexts
{
    QString typeText;
    QString eventText;
    QString remarkText;
};

// Texts translated in the context "CLogInfoDevice"; a text no rule gives is empty.
LogEntryTexts translateLogEntry(int type, int subType, const QString& text);

#endif
