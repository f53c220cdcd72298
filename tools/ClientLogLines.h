#pragma once

#include "telvo/TelvoClient.h"

#include <QList>
#include <QString>

// The client log's rows and backup lines, without widgets.
namespace clientlog {

// "yyyy-MM-dd hh:mm:ss" of the entry's own date and time.
QString entryTime(const Telvo_LogInfo& entry);
// The name of the user who did it, stored with the entry.
QString entryUser(const Telvo_LogInfo& entry);
QString entryRemark(const Telvo_LogInfo& entry);

// One backup line without its line break: "<number>.<time>,<user>,<remark>"; a line
// break, tab or other control character in the user or remark is written as a space.
QString backupLine(int number, const Telvo_LogInfo& entry);

// How many lines a backup writes: the library's count, but never more than the list
// holds (and never fewer than none).
int backupLineCount(int count, int listLength);

// Appends the first backupLineCount(count, entries.size()) entries to the text file at
// `path` (created when missing), numbered from 1, each line ended by the platform's
// line break. Returns the number of lines written, or -1 when the file cannot be
// opened or written.
int appendBackup(const QString& path, int count, const QList<Telvo_LogInfo>& entries);

} // namespace clientlog
