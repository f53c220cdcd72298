#pragma once

#include <QColor>
#include <QIcon>
#include <QPalette>
#include <QPoint>
#include <QRect>
#include <QStyle>

class QImage;
class QPainter;
class QStyleOption;

// The program-wide panel colour the painters derive their family from (invalid
// until setBaseColor), and the colour last asked for.
extern QColor g_styleBaseColor;
extern QColor g_styleRequestedBaseColor;

// Stateless painting helpers of the dark panel look: a family of panel colours
// derived from one base colour, panel gradients painted through the pixmap
// cache, icons with a soft drop shadow, and image recolouring.
class CStylePainter
{
public:
    CStylePainter() = delete;

    static qreal sidebarFontSize() { return 10.0; }
    static int navigationWidgetHeight() { return 24; }
    static bool usePixmapCache() { return true; }

    static int clampColorComponent(float value);
    static QColor mergedColors(const QColor& a, const QColor& b, int factor = 50);

    static QColor panelTextColor(bool lightColored = false);
    static QColor baseColor(bool lightColored = false);
    static QColor highlightColor(bool lightColored = false);
    static QColor shadowColor(bool lightColored = false);
    static QColor borderColor(bool lightColored = false);
    static void setBaseColor(const QColor& color);

    static void verticalGradient(QPainter* painter, const QRect& spanRect, const QRect& clipRect,
                                 bool lightColored = false);
    static void horizontalGradient(QPainter* painter, const QRect& spanRect, const QRect& clipRect,
                                   bool lightColored = false);
    static void menuGradient(QPainter* painter, const QRect& spanRect, const QRect& clipRect);

    // The cache key under which an icon's shadowed picture is kept.
    static QString iconCacheKey(const QIcon& icon, QIcon::Mode mode, const QRect& rect);
    static void drawIconWithShadow(const QIcon& icon, const QRect& rect, QPainter* painter,
                                   QIcon::Mode iconMode, int radius = 3,
                                   const QColor& shadowColor = QColor(0, 0, 0, 130),
                                   const QPoint& offset = QPoint(1, -2));
    static void tintImage(QImage& image, const QColor& color);
    static QPalette panelPalette(const QPalette& oldPalette);
    static void drawArrow(QStyle::PrimitiveElement element, QPainter* painter,
                          const QStyleOption* option);
    static void drawCornerImage(const QImage& image, QPainter* painter, const QRect& rect,
                                int left = 0, int top = 0, int right = 0, int bottom = 0);

private:
    static void paintVerticalGradient(QPainter* p, const QRect& span, const QRect& clip,
                                      bool light);
    static void paintHorizontalGradient(QPainter* p, const QRect& span, const QRect& clip,
                                        bool light);
    static void paintMenuGradient(QPainter* p, const QRect& span, const QRect& clip);
};
