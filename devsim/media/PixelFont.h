// A 5 x 7 pixel font for the emulator's pictures: upper-case letters, digits
// and a few signs. Drawn as filled cells, so it needs no font files and no
// QGuiApplication, and renders the same on every machine.
#pragma once

#include <QColor>
#include <QPointF>
#include <QString>

class QPainter;

namespace devsim {

class PixelFont
{
public:
    static constexpr int kGlyphWidth = 5;
    static constexpr int kGlyphHeight = 7;

    // Draws text with its top-left at `at`, each font pixel `cell` pixels
    // wide; lower-case letters are drawn upper-case, unknown signs as a box.
    static void draw(QPainter& painter, const QPointF& at, qreal cell, const QString& text,
                     const QColor& color);
    // Width of the text in pixels for that cell size (one cell between glyphs).
    static qreal width(const QString& text, qreal cell);
};

} // namespace devsim
