/*
 * Decides whether a file is a picture that may be shown, and decodes it at its display size.
 * decode passes through gates in a fixed order: plain file, known signature, readable header, size
 * within the limit, and only then the pixels. A refusal at a gate returns at once with the verdict
 * reached so far, which refusalText puts into words. No state is kept between calls.
 */
#include "tools/PictureFile.h"

#include "platform/PlainFile.h"

#include <QCoreApplication>
#include <QImageReader>

namespace picturefile {

namespace {

using kova::platform::PlainFile;

// The format the first bytes of a file name, among those the tools show; empty for
// any other content.
QByteArray formatOfContent(const QByteArray& start)
{
    if (start.startsWith(QByteArray("\x89PNG\r\n\x1a\n", 8)))
        return QByteArrayLiteral("png");
    if (start.startsWith(QByteArray("\xff\xd8\xff", 3)))
        return QByteArrayLiteral("jpeg");
    if (start.startsWith("BM"))
        return QByteArrayLiteral("bmp");
    return QByteArray();
}

Verdict verdictOfUnopened(PlainFile::Kind kind)
{
    switch (kind) {
    case PlainFile::Kind::Missing:
        return Verdict::Missing;
    case PlainFile::Kind::Link:
    case PlainFile::Kind::Folder:
    case PlainFile::Kind::Special:
        return Verdict::NotAPlainFile;
    case PlainFile::Kind::Unreadable:
        return Verdict::Unreadable;
    case PlainFile::Kind::Plain:
        break;
    }
    return Verdict::Fine;
}

} // namespace

QSize stretched(const QSize& picture, const QSize& room)
{
    // isEmpty is true as soon as one side is 0 or less, so a room of 300 x 0 also gives the
    // picture's own size.
    return room.isEmpty() ? picture : room;
}

bool withinLimit(const QSize& size)
{
    // The factors are widened before multiplying: 65536 x 65536 in 32 bits would wrap to 0 and
    // pass the limit.
    return size.width() > 0 && size.height() > 0 &&
           qint64(size.width()) * qint64(size.height()) <= kMaxPixels;
}

Decoded decode(const QString& path, const QSize& room, Fit fit)
{
    Decoded decoded;
    PlainFile file(path);
    if (!file.isOpen()) {
        decoded.verdict = verdictOfUnopened(file.kind());
        return decoded;
    }
    // peek leaves the read position at the start, so the reader still gets the whole header. Eight
    // bytes cover the longest signature, PNG's.
    const QByteArray format = formatOfContent(file.file().peek(8));
    // The early returns here and below leave the verdict at its default, NotAPicture.
    if (format.isEmpty())
        return decoded;
    // That format's reader alone: no other is asked to recognise the content.
    QImageReader reader(&file.file(), format);
    reader.setAutoDetectImageFormat(false);
    if (!reader.canRead())
        return decoded;
    const QSize size = reader.size();
    if (size.width() <= 0 || size.height() <= 0)
        return decoded; // a picture that does not tell its size is not decoded
    // Set before the limit check, because the text for a picture that is too large names its size.
    decoded.size = size;
    if (!withinLimit(size)) {
        decoded.verdict = Verdict::TooLarge;
        return decoded;
    }
    const QSize shown = fit(size, room);
    // Holds for an empty display size too: the caller then gets Fine with a null image. A failed
    // read below changes it to Damaged.
    decoded.verdict = Verdict::Fine;
    if (shown.isEmpty())
        return decoded; // nothing to show it in
    // Has to come before read(), so that a format able to scale while decoding need not build the
    // full picture. If the result still has another size, scaled() below corrects it.
    reader.setScaledSize(shown);
    decoded.image = reader.read();
    if (decoded.image.isNull())
        decoded.verdict = Verdict::Damaged;
    else if (decoded.image.size() != shown)
        decoded.image = decoded.image.scaled(shown, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return decoded;
}

QString refusalText(Verdict verdict, const QSize& size)
{
    switch (verdict) {
    case Verdict::Fine:
        return QString();
    case Verdict::TooLarge:
        return QCoreApplication::translate(
                   "PictureFile",
                   "The picture is too large to show: %1 x %2 pixels (at most %3 million pixels).")
            .arg(size.width())
            .arg(size.height())
            .arg(kMaxPixels / 1000000);
    case Verdict::Damaged:
        return QCoreApplication::translate(
            "PictureFile", "The picture cannot be read: the file is damaged or incomplete.");
    case Verdict::Missing:
        return QCoreApplication::translate(
            "PictureFile", "The picture file is not there: it was moved or deleted.");
    case Verdict::NotAPlainFile:
        return QCoreApplication::translate(
            "PictureFile",
            "The picture is not read: its path is a link, a folder or a special file.");
    case Verdict::Unreadable:
        return QCoreApplication::translate(
            "PictureFile", "The picture file cannot be opened: this user may not read it.");
    // Leaves the switch for the general text below. Without a default label, a compiler can warn
    // when a new verdict has no case here.
    case Verdict::NotAPicture:
        break;
    }
    return QCoreApplication::translate("PictureFile",
                                       "The file is not a picture that can be shown.");
}

QString chooserFilter()
{
    return QCoreApplication::translate("PictureFile", "(*.bmp *.png *.jpg)");
}

} // namespace picturefile
