#include "tools/ClientLogLines.h"

#include "core/ClientTexts.h"
#include "platform/PrivateFiles.h"

#include <QFile>
#include <QTextStream>

#include <algorithm>

namespace clientlog {

namespace {

// A field of a backup line: line breaks, tabs and other control characters
// (a device's name in a remark may hold them) become spaces, so that one entry
// stays one line of the file.
QString oneLine(QString field)
{
    for (QChar& c : field) {
        const QChar::Category category = c.category();
        if (category == QChar::Other_Control || category == QChar::Separator_Line ||
            category == QChar::Separator_Paragraph)
            c = QLatin1Char(' ');
    }
    return field;
}

} // namespace

QString entryTime(const Telvo_LogInfo& entry)
{
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", entry.year, entry.month, entry.day,
                             entry.hour, entry.minute, entry.second);
}

QString entryUser(const Telvo_LogInfo& entry)
{
    return libraryText(entry.userName, int(sizeof entry.userName));
}

QString entryRemark(const Telvo_LogInfo& entry)
{
    return libraryText(entry.text, int(sizeof entry.text));
}

QString backupLine(int number, const Telvo_LogInfo& entry)
{
    return QStringLiteral("%1.").arg(number) + entryTime(entry) + QLatin1Char(',') +
           oneLine(entryUser(entry)) + QLatin1Char(',') + oneLine(entryRemark(entry));
}

int backupLineCount(int count, int listLength)
{
    return std::max(0, std::min(count, listLength));
}

int appendBackup(const QString& path, int count, const QList<Telvo_LogInfo>& entries)
{
    // The operation log is the operators' own: its copy is readable by this user alone,
    // added to a file of the user's own in a folder only the user can write to; a link,
    // a pipe or another user's file under the chosen name is refused.
    QFile file;
    if (!kova::platform::openPrivateFileToAppend(&file, path))
        return -1;
    QTextStream out(&file);
    out.setCodec("UTF-8");
    const int lines = backupLineCount(count, entries.size());
    for (int i = 0; i < lines; ++i)
        out << backupLine(i + 1, entries.at(i)) << '\n';
    out.flush();
    const bool written = out.status() == QTextStream::Ok && file.error() == QFileDevice::NoError;
    file.close();
    return written ? lines : -1;
}

} // namespace clientlog
