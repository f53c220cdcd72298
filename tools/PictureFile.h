#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// Pictures the local tools show from files (the digital map, the image manager's
// preview, the capture dialog). A file is read through QImageReader: its header first,
// which names the picture's size, and its pixels only when that size is within the
// limit, decoded straight at the size the picture is shown at.
namespace picturefile {

// The largest picture decoded: 64 million pixels (8000 x 8000, 256 MB at 32 bits a
// pixel). A larger one is refused from its header, before any pixel is read.
constexpr qint64 kMaxPixels = 64000000;

enum class Verdict {
    Fine,
    NotAPicture, // unreadable, or no picture whose size its header tells
    TooLarge,    // more than kMaxPixels
    Damaged,     // the header is fine, the pixels cannot be decoded
    Missing,     // no file at the path (moved or deleted since it was listed)
};

struct Header
{
    Verdict verdict = Verdict::NotAPicture;
    QSize size; // as the header tells it (also for a picture that is too large)
};

struct Decoded
{
    Verdict verdict = Verdict::NotAPicture;
    QSize size;   // the picture's own size
    QImage image; // at the size asked for; null unless the verdict is Fine
};

// Whether a picture of this size may be decoded (a positive size within kMaxPixels).
bool withinLimit(const QSize& size);

// Reads the header of the file (the format from its contents); no pixel is decoded.
Header readHeader(const QString& path);

// Reads the header again and, when the picture may be decoded, decodes it at `shown`
// (its own size when `shown` is empty). Safe on any thread; it may take long.
Decoded decode(const QString& path, const QSize& shown);

// What the operator is told of a picture that is not shown; empty for Fine.
QString refusalText(Verdict verdict, const QSize& size);

// The filter of a file chooser that opens a picture: the kinds the program shows
// (bitmaps, and PNG and JPEG, the program's own snapshots among them).
QString chooserFilter();

} // namespace picturefile
