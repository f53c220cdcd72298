#pragma once

#include <QSize>
#include <QString>

// What the capture information dialog shows of a picture, as plain functions.
namespace captureinfo {

// The channel a picture's play window stands for: the round robin plays channels 1
// to 4 in windows 36 to 39, otherwise window 0 is channel 1.
int channelNumber(int window, bool roundRobinRunning);

// "BMP", "JPG" or "PNG" as the path names it anywhere (case as written: "bmp"/"BMP",
// "jpg"/"jpeg", "png"); empty when it names none.
QString formatText(const QString& path);

// The file name after the last "/" (the whole path without one), and the folder before
// it (the whole path without one).
QString fileTitle(const QString& path);
QString saveFolder(const QString& path);

// The size a picture is shown at in `room`: the room's width, the height in proportion
// (truncated). Empty for a picture without a width.
QSize fittedToWidth(const QSize& picture, const QSize& room);

// Whether the file lies inside `folder` (or one of its subfolders) once every link is
// resolved; false for a missing file or folder.
bool isInsideFolder(const QString& file, const QString& folder);

} // namespace captureinfo
