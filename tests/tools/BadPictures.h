// Picture files as a hostile or broken disk hands them to the local tools: huge sizes
// in small files, truncated and corrupt files, files that are no picture or a picture
// of another format under a picture's name, links, FIFOs and folders. Each case is
// written into a folder of the test's and added as a row of a QtTest table with the
// columns "file" (the path), "verdict" (picturefile::Verdict as int) and "size" (what
// the header tells, invalid when it tells nothing). A test that reads a row's file
// keeps a specialfiles::FifoRelease for it: should reading wait on the FIFO, the test
// fails instead of holding.
#pragma once

#include "tests/common/SpecialFiles.h"
#include "tools/PictureFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>

namespace badpictures {

inline quint32 crc32(const QByteArray& data)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : data) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline QByteArray bigEndian(quint32 v)
{
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = char(v >> (24 - 8 * i));
    return b;
}

inline QByteArray pngChunk(const char* type, const QByteArray& data)
{
    const QByteArray typed = QByteArray(type) + data;
    return bigEndian(quint32(data.size())) + typed + bigEndian(crc32(typed));
}

// A PNG of 8-bit RGB whose header tells width x height, followed by the compressed
// first rows only: a few hundred bytes whatever the size it claims.
inline QByteArray claimingPng(quint32 width, quint32 height)
{
    const QByteArray header =
        bigEndian(width) + bigEndian(height) + QByteArray("\x08\x02\0\0\0", 5);
    const QByteArray rows(int(qMin<quint32>(width, 20000) * 3 + 1) * 3, '\0');
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) +
           pngChunk("IDAT", qCompress(rows).mid(4)) + pngChunk("IEND", QByteArray());
}

inline QByteArray encoded(const char* format)
{
    QImage image(640, 480, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, (x ^ y) % 256));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return buffer.data();
}

// A small JPEG whose frame header tells width x height.
inline QByteArray claimingJpeg(quint16 width, quint16 height)
{
    QByteArray jpeg = encoded("JPEG");
    for (int i = 0; i + 9 < jpeg.size(); ++i) {
        if (quint8(jpeg[i]) == 0xFF &&
            (quint8(jpeg[i + 1]) == 0xC0 || quint8(jpeg[i + 1]) == 0xC2)) {
            jpeg[i + 5] = char(height >> 8);
            jpeg[i + 6] = char(height);
            jpeg[i + 7] = char(width >> 8);
            jpeg[i + 8] = char(width);
            break;
        }
    }
    return jpeg;
}

// A BMP whose header tells width x height over the pixels of 640 x 480.
inline QByteArray claimingBmp(qint32 width, qint32 height)
{
    QByteArray bmp = encoded("BMP");
    for (int k = 0; k < 4; ++k) {
        bmp[18 + k] = char(width >> (8 * k));
        bmp[22 + k] = char(height >> (8 * k));
    }
    return bmp;
}

// A picture of another format, whatever name it is saved under.
inline QByteArray svgPicture()
{
    return QByteArrayLiteral("<?xml version=\"1.0\"?>\n"
                             "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"320\" "
                             "height=\"240\"><rect width=\"320\" height=\"240\" "
                             "fill=\"#3070c0\"/></svg>\n");
}

// A GIF of one pixel (Qt reads GIF but does not write it).
inline QByteArray gifPicture()
{
    return QByteArray("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00"
                      "\x21\xf9\x04\x01\x00\x00\x00\x00\x2c\x00\x00\x00\x00\x01\x00"
                      "\x01\x00\x00\x02\x02\x44\x01\x00\x3b",
                      43);
}

inline QByteArray flipped(QByteArray data, int from, int count)
{
    for (int i = from; i < from + count && i < data.size(); ++i)
        data[i] = char(data[i] ^ 0x5a);
    return data;
}

inline void addRows(const QString& folder)
{
    using picturefile::Verdict;
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("verdict");
    QTest::addColumn<QSize>("size");
    const QByteArray png = encoded("PNG");
    const QByteArray jpeg = encoded("JPEG");
    const struct
    {
        const char* row;
        const char* name;
        QByteArray data;
        Verdict verdict;
        QSize size;
    } cases[] = {
        {"20000 x 20000 PNG in a small file", "huge.png", claimingPng(20000, 20000),
         Verdict::TooLarge, QSize(20000, 20000)},
        {"40000 x 40000 JPEG in a small file", "huge.jpg", claimingJpeg(40000, 40000),
         Verdict::TooLarge, QSize(40000, 40000)},
        {"one row past the limit", "limit.png", claimingPng(8000, 8001), Verdict::TooLarge,
         QSize(8000, 8001)},
        {"BMP claiming 30000 x 30000", "huge.bmp", claimingBmp(30000, 30000), Verdict::NotAPicture,
         QSize()},
        {"PNG of width 0", "zero.png", claimingPng(0, 480), Verdict::NotAPicture, QSize()},
        {"truncated PNG", "cut.png", png.left(png.size() / 2), Verdict::Damaged, QSize(640, 480)},
        {"truncated JPEG: what is there", "cut.jpg", jpeg.left(jpeg.size() / 2), Verdict::Fine,
         QSize(640, 480)},
        {"corrupt PNG data", "corrupt.png", flipped(png, png.size() / 2, 64), Verdict::Damaged,
         QSize(640, 480)},
        {"corrupt PNG header", "header.png", flipped(png, 20, 1), Verdict::NotAPicture, QSize()},
        {"text", "text.png", QByteArray("not a picture\n"), Verdict::NotAPicture, QSize()},
        {"empty file", "empty.jpg", QByteArray(), Verdict::NotAPicture, QSize()},
        {"SVG saved as .png", "drawing.png", svgPicture(), Verdict::NotAPicture, QSize()},
        {"GIF saved as .png", "animation.png", gifPicture(), Verdict::NotAPicture, QSize()},
        {"the operator's picture", "operator.png", png, Verdict::Fine, QSize(640, 480)},
    };
    const QDir dir(folder);
    const auto clear = [&dir](const char* name) {
        const QString path = dir.filePath(QLatin1String(name));
        if (!QFile::remove(path))
            dir.rmdir(QLatin1String(name));
        return path;
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(QLatin1String(c.name));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(c.data) != c.data.size())
            QFAIL(qPrintable(QStringLiteral("cannot write ") + path));
        file.close();
        QTest::newRow(c.row) << path << int(c.verdict) << c.size;
    }
    QTest::newRow("missing file") << dir.filePath(QStringLiteral("missing.png"))
                                  << int(Verdict::Missing) << QSize();
    const QString link = clear("link.png");
    if (!specialfiles::makeLink(dir.filePath(QStringLiteral("operator.png")), link))
        QFAIL("cannot make a link");
    QTest::newRow("link to the operator's picture")
        << link << int(Verdict::NotAPlainFile) << QSize();
    const QString fifo = clear("fifo.png");
    if (!specialfiles::makeFifo(fifo))
        QFAIL("cannot make a FIFO");
    QTest::newRow("FIFO no one writes") << fifo << int(Verdict::NotAPlainFile) << QSize();
    const QString folderEntry = clear("folder.png");
    if (!dir.mkdir(QStringLiteral("folder.png")))
        QFAIL("cannot make a folder");
    QTest::newRow("folder") << folderEntry << int(Verdict::NotAPlainFile) << QSize();
}

} // namespace badpictures
