#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// Pictures the local tools show from files (the digital map, the image manager's
// preview, the capture dialog). Only a plain file is read (kova::platform::PlainFile:
// no link, no FIFO, no device), and only in the raster formats the tools show: PNG,
// JPEG and BMP, told from the file's first bytes whatever its name says. Any other
// content (an SVG or a GIF named .png) is refused before a decoder sees it. The
// header comes first, which names the picture's size; the pixels are decoded only
// when that size is within the limit, straight at the size the picture is shown at.
namespace picturefile {

// The largest picture decoded: 64 million pixels (8000 x 8000, 256 MB at 32 bits a
// pixel). A larger one is refused from its header, before any pixel is read.
constexpr qint64 kMaxPixels = 64000000;

enum class Verdict {
    Fine,
    NotAPicture,   // no PNG, JPEG or BMP, or one whose header tells no size
    TooLarge,      // more than kMaxPixels
    Damaged,       // the header is fine, the pixels cannot be decoded
    Missing,       // no file at the path (moved or deleted since it was listed)
    NotAPlainFile, // a link, a folder, a FIFO, a socket or a device: not read
    Unreadable,    // a file this user may not read
};

struct Decoded
{
    Verdict verdict = Verdict::NotAPicture;
    QSize size;   // the picture's own size (also for a picture that is too large)
    QImage image; // at the size it is shown at; null unless the verdict is Fine
};

// The size a picture of its own size `picture` is shown at in `room`. An empty size
// shows nothing: the picture is then checked but not decoded.
using Fit = QSize (*)(const QSize& picture, const QSize& room);

// The whole room, the picture's sides not in proportion; its own size for an empty
// room.
QSize stretched(const QSize& picture, const QSize& room);

// Whether a picture of this size may be decoded (a positive size within kMaxPixels).
bool withinLimit(const QSize& size);

// Reads the header of the file and, when the picture may be decoded, decodes it at
// the size `fit` gives for `room`. Safe on any thread; it may take long.
Decoded decode(const QString& path, const QSize& room, Fit fit = stretched);

// What the operator is told of a picture that is not shown; empty for Fine.
QString refusalText(Verdict verdict, const QSize& size);

// The filter of a file chooser that opens a picture: the kinds the program shows
// (bitmaps, and PNG and JPEG, the program's own snapshots among them).
QString chooserFilter();

} // namespace picturefile
