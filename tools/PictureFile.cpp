#include "tools/PictureFile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>

namespace picturefile {

bool withinLimit(const QSize& size)
{
    return size.width() > 0 && size.height() > 0 &&
           qint64(size.width()) * qint64(size.height()) <= kMaxPixels;
}

namespace {

Header headerOf(QImageReader& reader)
{
    Header header;
    if (!QFileInfo::exists(reader.fileName())) {
        header.verdict = Verdict::Missing;
        return header;
    }
    if (!reader.canRead())
        return header;
    const QSize size = reader.size();
    if (size.width() <= 0 || size.height() <= 0)
        return header; // a picture that does not tell its size is not decoded
    header.size = size;
    header.verdict = withinLimit(size) ? Verdict::Fine : Verdict::TooLarge;
    return header;
}

} // namespace

Header readHeader(const QString& path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return headerOf(reader);
}

Decoded decode(const QString& path, const QSize& shown)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const Header header = headerOf(reader); // the file may have changed since
    Decoded decoded;
    decoded.verdict = header.verdict;
    decoded.size = header.size;
    if (header.verdict != Verdict::Fine)
        return decoded;
    if (!shown.isEmpty())
        reader.setScaledSize(shown);
    decoded.image = reader.read();
    if (decoded.image.isNull())
        decoded.verdict = Verdict::Damaged;
    else if (!shown.isEmpty() && decoded.image.size() != shown)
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
