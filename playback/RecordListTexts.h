#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// The texts of a record list row: type, times, length and size. Pure functions of the
// record's fields (translated in the context CPlaybackRecordList).
namespace recordlist {

// 0 "All", 1 "IOAlarm", 2 "MotionAlarm", 3 "Regular", 5 "Manual"; 4, 6 and anything
// else empty.
QString typeText(int type);
// "yyyy-MM-dd,hh:mm:ss" in local time, for any 64-bit time.
QString timeText(qint64 secondsSince1970);
// "2Hours", "59Minutes", "59Seconds"; an end before the begin is "0Seconds".
QString lengthText(qint64 begin, qint64 end);
// "1024KB", "1.0MB", "1024.0MB", "1.5GB"; "Unknown" for a negative size (the library's
// for a size a device gave that its record cannot hold).
QString sizeText(qint64 kilobytes);
// Column 4: length and size joined by ",".
QString lengthAndSizeText(qint64 begin, qint64 end, qint64 kilobytes);
// The proposed backup or conversion name: Channel3_20240105083000_20240105090000.
QString proposedName(int channel, qint64 begin, qint64 end);

// Where the save-file dialog of a backup or conversion opens: the file name in the
// folder of the last backup when that folder still exists, else in `defaultFolder`
// (the operator's documents or home folder), never in the file system's root.
QString saveDialogPath(const QString& lastFolder, const QString& fileName,
                       const QString& defaultFolder);

// The operation cell of the length column as the delegate draws it for a state.
struct StateLook
{
    enum Fill { None, Waiting, Failed, Progress } fill = None;
    int perMille = 0; // bar length for Progress
    QString text;     // the cell text with what the state adds
};
StateLook stateLook(int state, const QString& cellText);
// How far a waiting job's yellow mark stops short of its cell's right and bottom edges.
inline constexpr int kWaitingMarkShortBy = 5;
// Where the state's text is centred: in the cell, but a waiting job's text in its mark,
// which leaves the cell's bottom edge uncovered, so that no part of the text lies off it.
QRect stateTextRoom(const StateLook& look, const QRect& cell);
// The longest texts the length cell can show: the longest length and size of each unit
// with each mark a job's state adds. The column is made wide enough for all of them.
QStringList longestLengthCellTexts();
// The progress bar's colour: dark enough for the list's light text on it, selected too.
inline QColor progressColour()
{
    return QColor(20, 100, 50);
}
// The text of a failed or waiting job on its yellow mark: a red dark enough to read.
inline QColor failedTextColour()
{
    return QColor(176, 0, 0);
}

} // namespace recordlist
