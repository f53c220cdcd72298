#pragma once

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

// The height a picture of imageWidth x imageHeight takes at `width`, truncated.
int scaledHeight(int width, int imageWidth, int imageHeight);

// Whether the file lies inside `folder` (or one of its subfolders) once every link is
// resolved; false for a missing file or folder.
bool isInsideFolder(const QString& file, const QString& folder);

} // namespace captureinfo
