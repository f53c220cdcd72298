// What the programs that draw the skin images (<folder>/resources/make_images.cpp)
// share: a glyph drawn on a transparent picture, written below the repository root.
#pragma once

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QString>

#include <functional>

namespace imagemaker {

// A glyph draws itself into the rectangle it is given.
using Glyph = std::function<void(QPainter&, const QRectF&)>;

// The folder the pictures are written below: the repository root.
inline QString& root()
{
    static QString folder;
    return folder;
}

// The root from the command line (its first argument), else the current folder.
inline void takeRoot(int argc, char** argv)
{
    root() = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
}

// A transparent picture of w x h pixels.
inline QImage canvas(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

// The glyph drawn, antialiased, over the whole of a transparent w x h picture.
inline QImage draw(int w, int h, const Glyph& glyph)
{
    QImage img = canvas(w, h);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    glyph(p, QRectF(0, 0, w, h));
    return img;
}

// Writes the picture as a PNG at root/relative, making its folder first.
inline void save(const QImage& img, const QString& relative)
{
    const QString path = root() + QLatin1Char('/') + relative;
    QDir().mkpath(QFileInfo(path).absolutePath());
    img.save(path, "PNG");
}

} // namespace imagemaker
