/*
 * Paints panel, bar and menu backgrounds, arrows and shadowed icons, and derives their colours
 * from one global base colour. setBaseColor() stores that colour, and the highlight, shadow and
 * border colours are computed from it on demand. The public gradient methods build a cache key and
 * go through paintCached(), which calls the matching paint method only on a miss; arrows and icons
 * handle QPixmapCache themselves in the same way. Image tinting, the panel palette and stretched
 * bitmap frames stand apart from the base colour and the cache.
 */
#include "CStylePainter.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyleOption>
#include <QWidget>

#include <cmath>
#include <functional>

// No public Qt header declares this function, so the signature here has to match the one in
// QtWidgets or linking fails. The namespace macros keep the declaration right for a Qt that was
// built inside a namespace.
QT_BEGIN_NAMESPACE
// Qt's own image blur (QtWidgets), the one its blur effect uses.
Q_DECL_IMPORT void qt_blurImage(QPainter* p, QImage& blurImage, qreal radius, bool quality,
                                bool alphaOnly, int transposed = 0);
QT_END_NAMESPACE

QColor g_styleBaseColor;
// The colour exactly as passed to setBaseColor(). The painting code here reads the derived
// g_styleBaseColor instead.
QColor g_styleRequestedBaseColor;

namespace {

// Paints `paint` for the part `clip` of a panel through the pixmap cache.
void paintCached(QPainter* painter, const QString& key, const QRect& span, const QRect& clip,
                 const std::function<void(QPainter*, const QRect&, const QRect&)>& paint)
{
    // An empty size would give a null pixmap, which a QPainter cannot paint on.
    if (clip.isEmpty())
        return;
    QPixmap pixmap;
    // A hit is drawn without calling paint, so the key must name whatever the picture depends on,
    // including the clip size.
    if (!QPixmapCache::find(key, &pixmap)) {
        pixmap = QPixmap(clip.size());
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        // The clip is moved to the pixmap's origin, while span keeps the caller's coordinates.
        paint(&p, span, QRect(QPoint(0, 0), clip.size()));
        p.end();
        QPixmapCache::insert(key, pixmap);
    }
    painter->drawPixmap(clip.topLeft(), pixmap);
}

// Scales saturation and value in HSV and keeps the hue, so shades of one base stay in the same
// colour family. The result is opaque whatever alpha the base has.
QColor scaledValue(const QColor& base, float valueFactor, float saturationFactor)
{
    QColor result;
    result.setHsv(base.hsvHue(),
                  CStylePainter::clampColorComponent(base.hsvSaturation() * saturationFactor),
                  CStylePainter::clampColorComponent(base.value() * valueFactor));
    result.setAlpha(255);
    return result;
}

} // namespace

// Rounds to the nearest integer before limiting to 0..255. A value of 255 scaled by 1.16 gives
// 295.8, rounds to 296 and comes back as 255, which keeps setHsv() within its valid range.
int CStylePainter::clampColorComponent(float value)
{
    const int v = static_cast<int>(std::lround(value));
    if (v > 255)
        return 255;
    if (v < 0)
        return 0;
    return v;
}

// factor is the percentage of a, from 0 to 100; b supplies the rest and the alpha comes from a.
// Each share is cut to an integer on its own, so a channel can end up one lower: 50 merged with 50
// at factor 25 gives 37 + 12 = 49.
QColor CStylePainter::mergedColors(const QColor& a, const QColor& b, int factor)
{
    const int maxFactor = 100;
    QColor result = a;
    result.setRed(b.red() * (maxFactor - factor) / maxFactor + a.red() * factor / maxFactor);
    result.setGreen(b.green() * (maxFactor - factor) / maxFactor + a.green() * factor / maxFactor);
    result.setBlue(b.blue() * (maxFactor - factor) / maxFactor + a.blue() * factor / maxFactor);
    return result;
}

QColor CStylePainter::panelTextColor(bool lightColored)
{
    return lightColored ? QColor(Qt::black) : QColor(Qt::white);
}

QColor CStylePainter::baseColor(bool lightColored)
{
    if (!lightColored)
        return g_styleBaseColor;
    return g_styleBaseColor.lighter(230);
}

// The light variant is raised by 6 % instead of 16 %, as its base is already brightened by
// baseColor().
QColor CStylePainter::highlightColor(bool lightColored)
{
    return scaledValue(baseColor(lightColored), lightColored ? 1.06f : 1.16f, 1.0f);
}

QColor CStylePainter::shadowColor(bool lightColored)
{
    return scaledValue(baseColor(lightColored), 0.7f, 1.1f);
}

QColor CStylePainter::borderColor(bool lightColored)
{
    const QColor c = baseColor(lightColored);
    QColor result;
    // Integer halving of the value: 149 becomes 74, with hue and saturation unchanged.
    result.setHsv(c.hsvHue(), c.hsvSaturation(), c.value() / 2);
    result.setAlpha(255);
    return result;
}

// Derives a muted base from the requested colour: 70 % of the saturation, and a value squeezed
// into 64..149. A saturation of 200 and a value of 255 become 140 and 255 / 3 + 64 = 149, while
// black still gets 64. So however dark or bright the request is, there is room left for highlights
// and shadows.
void CStylePainter::setBaseColor(const QColor& color)
{
    g_styleRequestedBaseColor = color;
    QColor derived;
    derived.setHsv(color.hsvHue(), static_cast<int>(std::lround(color.hsvSaturation() * 0.7)),
                   color.value() / 3 + 64, 255);
    // Different requests can derive the same colour, since value / 3 drops the remainder; then
    // nothing needs repainting. The requested colour has been recorded by this point.
    if (!derived.isValid() || derived == g_styleBaseColor)
        return;
    g_styleBaseColor = derived;
    // The gradient caches need no clearing, because their keys contain the base colour's RGB and a
    // new colour misses the old entries.
    for (QWidget* w : QApplication::topLevelWidgets())
        w->update();
}

void CStylePainter::paintVerticalGradient(QPainter* p, const QRect& span, const QRect& clip,
                                          bool light)
{
    // Despite the method's name the colour changes along the x axis, from the highlight at the
    // right edge of span to the shadow at the left.
    QLinearGradient grad(span.topRight(), span.topLeft());
    grad.setColorAt(0, highlightColor(light).lighter(117));
    grad.setColorAt(1, shadowColor(light).darker(109));
    p->fillRect(clip, grad);
    p->setPen(QColor(255, 255, 255, 80));
    // QRect's right edge is the last pixel inside, so the extra step puts the pale line in the
    // second-last column: x = 18 for a clip 20 wide starting at 0. The dark line below takes the
    // first column.
    p->drawLine(clip.topRight() - QPoint(1, 0), clip.bottomRight() - QPoint(1, 0));
    p->setPen(QColor(0, 0, 0, 90));
    p->drawLine(clip.topLeft(), clip.bottomLeft());
}

void CStylePainter::verticalGradient(QPainter* painter, const QRect& span, const QRect& clip,
                                     bool light)
{
    const QString key = QString::asprintf("mh_vertical %d %d %d %d %d", span.width(), span.height(),
                                          clip.width(), clip.height(), int(baseColor(light).rgb()));
    paintCached(painter, key, span, clip, [light](QPainter* p, const QRect& s, const QRect& c) {
        paintVerticalGradient(p, s, c, light);
    });
}

void CStylePainter::paintHorizontalGradient(QPainter* p, const QRect& span, const QRect& clip,
                                            bool light)
{
    // The light variant uses fixed greys and skips the shine, so the base colour has no influence
    // on it.
    if (light) {
        QLinearGradient grad(clip.topLeft(), clip.bottomLeft());
        grad.setColorAt(0, QColor(0xf0, 0xf0, 0xf0));
        grad.setColorAt(1, QColor(0xcf, 0xcf, 0xcf));
        p->fillRect(clip, grad);
        return;
    }
    const QColor base = baseColor(false);
    const QColor highlight = highlightColor(false);
    const QColor shadow = shadowColor(false);
    QLinearGradient grad(clip.topLeft(), clip.bottomLeft());
    grad.setColorAt(0, highlight.lighter(120));
    // A bar of the navigation height shows a hard step at 40 %.
    if (clip.height() == navigationWidgetHeight()) {
        // Two stops only 0.001 apart make the colour jump from highlight to base instead of
        // fading.
        grad.setColorAt(0.4, highlight);
        grad.setColorAt(0.401, base);
    }
    grad.setColorAt(1, shadow);
    p->fillRect(clip, grad);

    // A translucent second layer from left to right: darkened at both ends and brightest at 70 %
    // of the width. It is measured on span, not clip, so a partial repaint gets its own slice of
    // the shine.
    QLinearGradient shine(span.topLeft(), span.topRight());
    shine.setColorAt(0, QColor(0, 0, 0, 30));
    QColor lighter = highlight.lighter(130);
    lighter.setAlpha(100);
    shine.setColorAt(0.7, lighter);
    shine.setColorAt(1, QColor(0, 0, 0, 40));
    p->fillRect(clip, shine);
}

void CStylePainter::horizontalGradient(QPainter* painter, const QRect& span, const QRect& clip,
                                       bool light)
{
    // span.x() belongs in the key because the shine is laid out between the span's own left and
    // right edges; equal sizes at different positions give different pictures.
    const QString key =
        QString::asprintf("mh_horizontal %d %d %d %d %d %d", span.width(), span.height(),
                          clip.width(), clip.height(), int(baseColor(light).rgb()), span.x());
    paintCached(painter, key, span, clip, [light](QPainter* p, const QRect& s, const QRect& c) {
        paintHorizontalGradient(p, s, c, light);
    });
}

void CStylePainter::paintMenuGradient(QPainter* p, const QRect& span, const QRect& clip)
{
    // A quarter of the base colour and three quarters of a near-white grey. A base channel of 100
    // gives 244 * 75 / 100 + 100 * 25 / 100 = 183 + 25 = 208.
    const QColor menuColor = mergedColors(g_styleBaseColor, QColor(244, 244, 244), 25);
    QLinearGradient grad(span.topLeft(), span.bottomLeft());
    grad.setColorAt(0, menuColor.lighter(112));
    grad.setColorAt(1, menuColor);
    p->fillRect(clip, grad);
}

void CStylePainter::menuGradient(QPainter* painter, const QRect& span, const QRect& clip)
{
    const QString key = QString::asprintf("mh_menu %d %d %d %d %d", span.width(), span.height(),
                                          clip.width(), clip.height(), int(g_styleBaseColor.rgb()));
    paintCached(painter, key, span, clip,
                [](QPainter* p, const QRect& s, const QRect& c) { paintMenuGradient(p, s, c); });
}

QString CStylePainter::iconCacheKey(const QIcon& icon, QIcon::Mode mode, const QRect& rect)
{
    // arg() fills the lowest-numbered marker first, so %0 takes the icon's cache key, %1 the mode
    // and %2 the height.
    return QStringLiteral("icon %0 %1 %2").arg(icon.cacheKey()).arg(int(mode)).arg(rect.height());
}

// Composes icon and shadow once into a cached pixmap, then draws it centred on rect. The picture
// is larger than the icon by radius on each side, so a shadow may reach beyond rect.
void CStylePainter::drawIconWithShadow(const QIcon& icon, const QRect& rect, QPainter* painter,
                                       QIcon::Mode iconMode, int radius, const QColor& color,
                                       const QPoint& offset)
{
    const QString key = iconCacheKey(icon, iconMode, rect);
    QPixmap cache;
    if (!QPixmapCache::find(key, &cache)) {
        // The normal pixmap is fetched even for a disabled icon, because the greying is done here
        // and not by the style.
        QPixmap px = icon.pixmap(rect.size(), QIcon::Normal, QIcon::Off);
        if (px.isNull())
            return;
        if (iconMode == QIcon::Disabled) {
            QImage im = px.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
            for (int y = 0; y < im.height(); ++y) {
                auto* line = reinterpret_cast<QRgb*>(im.scanLine(y));
                for (int x = 0; x < im.width(); ++x) {
                    const QRgb p = line[x];
                    // The weights add up to 32, so white stays 255 and opaque pure red becomes 11
                    // * 255 / 32 = 87. A weighted mean of premultiplied channels cannot exceed the
                    // alpha, so the pixel stays valid in this format.
                    const int g = (11 * qRed(p) + 16 * qGreen(p) + 5 * qBlue(p)) / 32;
                    line[x] = qRgba(g, g, g, qAlpha(p));
                }
            }
            px = QPixmap::fromImage(im);
        }

        // The blur spreads outwards and would be cut off without a margin. A 16 pixel icon with
        // radius 3 gets a 22 pixel canvas.
        const QSize grown = px.size() + QSize(2 * radius, 2 * radius);
        cache = QPixmap(grown);
        cache.fill(Qt::transparent);

        QImage source(grown, QImage::Format_ARGB32_Premultiplied);
        source.fill(Qt::transparent);
        {
            // Each painter lives in its own block so that it has finished before the image is read
            // or painted by the next one.
            QPainter p(&source);
            p.drawPixmap(radius, radius, px);
        }
        QImage shadow(grown, QImage::Format_ARGB32_Premultiplied);
        shadow.fill(Qt::transparent);
        {
            QPainter p(&shadow);
            qt_blurImage(&p, source, radius, false, true);
        }
        {
            QPainter p(&shadow);
            // SourceIn keeps the fill only where the blur left alpha, and in that strength, which
            // turns the blurred shape into a shadow of the given colour.
            p.setCompositionMode(QPainter::CompositionMode_SourceIn);
            p.fillRect(shadow.rect(), color);
        }
        {
            QPainter p(&cache);
            // The shadow goes first, shifted by offset, so that the icon covers it.
            p.drawImage(offset, shadow);
            p.drawPixmap(radius, radius, px);
        }
        QPixmapCache::insert(key, cache);
    }
    QRect target(QPoint(0, 0), cache.size() / cache.devicePixelRatio());
    target.moveCenter(rect.center());
    painter->drawPixmap(target.topLeft(), cache);
}

// Recolours in place: hue and saturation come from color, lightness and alpha from the pixel, so
// white stays white and black stays black. The image must hold direct colours, because setPixel()
// takes a palette index on indexed formats.
void CStylePainter::tintImage(QImage& image, const QColor& color)
{
    const QColor tint = color.toHsl();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            const int alpha = qAlpha(pixel);
            if (alpha <= 0)
                continue;
            const int lightness = QColor::fromRgba(pixel).toHsl().lightness();
            QColor c = QColor::fromHsl(tint.hslHue(), tint.hslSaturation(), lightness, 255);
            c.setAlpha(alpha);
            image.setPixel(x, y, c.rgba());
        }
    }
}

QPalette CStylePainter::panelPalette(const QPalette& oldPalette)
{
    QPalette pal = oldPalette;
    const QColor white(Qt::white);
    pal.setColor(QPalette::Active, QPalette::WindowText, white);
    pal.setColor(QPalette::Active, QPalette::Text, white);
    // Inactive windows get white at half brightness. The Disabled group keeps the colours of
    // oldPalette.
    pal.setColor(QPalette::Inactive, QPalette::WindowText, white.darker(200));
    pal.setColor(QPalette::Inactive, QPalette::Text, white.darker(200));
    return pal;
}

void CStylePainter::drawArrow(QStyle::PrimitiveElement element, QPainter* painter,
                              const QStyleOption* option)
{
    const QRect r = option->rect;
    if (r.isEmpty())
        return;
    const QString key =
        QString::asprintf("arrow-%s-%d-%d-%d-%lld", "$qt_ia", uint(element), r.width(), r.height(),
                          static_cast<long long>(option->palette.cacheKey()));
    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap)) {
        QImage image(r.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        const QPointF c(r.width() / 2.0, r.height() / 2.0);
        // A quarter of the shorter side. The triangle is 2s along its base and s deep: in a 16 x
        // 16 rect s is 4, and the up arrow has its corners at (4, 10), (12, 10) and (8, 6).
        const qreal s = qMin(r.width(), r.height()) / 4.0;
        QPolygonF arrow;
        switch (element) {
        case QStyle::PE_IndicatorArrowUp:
            arrow << QPointF(c.x() - s, c.y() + s / 2) << QPointF(c.x() + s, c.y() + s / 2)
                  << QPointF(c.x(), c.y() - s / 2);
            break;
        case QStyle::PE_IndicatorArrowDown:
            arrow << QPointF(c.x() - s, c.y() - s / 2) << QPointF(c.x() + s, c.y() - s / 2)
                  << QPointF(c.x(), c.y() + s / 2);
            break;
        case QStyle::PE_IndicatorArrowLeft:
            arrow << QPointF(c.x() + s / 2, c.y() - s) << QPointF(c.x() + s / 2, c.y() + s)
                  << QPointF(c.x() - s / 2, c.y());
            break;
        // The right arrow, which also stands in for any element not listed above.
        default:
            arrow << QPointF(c.x() - s / 2, c.y() - s) << QPointF(c.x() - s / 2, c.y() + s)
                  << QPointF(c.x() + s / 2, c.y());
            break;
        }
        const bool enabled = option->state & QStyle::State_Enabled;
        p.setPen(Qt::NoPen);
        // A light shadow one pixel below, then the arrow itself.
        p.setBrush(option->palette.color(QPalette::Light));
        p.drawPolygon(arrow.translated(0, 1));
        p.setBrush(enabled ? option->palette.color(QPalette::ButtonText)
                           : option->palette.color(QPalette::Mid));
        p.drawPolygon(arrow);
        p.end();
        pixmap = QPixmap::fromImage(image);
        QPixmapCache::insert(key, pixmap);
    }
    painter->drawPixmap(r.topLeft(), pixmap);
}

// Draws img as a frame of nine pieces. Corners keep their size, edges stretch along one axis and
// the centre along both. With margins of 10, a 30 x 30 image drawn into 100 x 50 stretches its 10
// x 10 centre to 80 x 30. A margin of 0 drops that edge together with its corners.
void CStylePainter::drawCornerImage(const QImage& img, QPainter* painter, const QRect& rect,
                                    int left, int top, int right, int bottom)
{
    const QSize size = img.size();
    if (top > 0) {
        painter->drawImage(QRect(rect.left() + left, rect.top(), rect.width() - right - left, top),
                           img, QRect(left, 0, size.width() - right - left, top));
        if (left > 0)
            painter->drawImage(QRect(rect.left(), rect.top(), left, top), img,
                               QRect(0, 0, left, top));
        // Computed from left() + width() because right() on a QRect is one pixel less, which would
        // shift the piece.
        if (right > 0)
            painter->drawImage(QRect(rect.left() + rect.width() - right, rect.top(), right, top),
                               img, QRect(size.width() - right, 0, right, top));
    }
    if (left > 0)
        painter->drawImage(QRect(rect.left(), rect.top() + top, left, rect.height() - top - bottom),
                           img, QRect(0, top, left, size.height() - bottom - top));
    painter->drawImage(QRect(rect.left() + left, rect.top() + top, rect.width() - right - left,
                             rect.height() - bottom - top),
                       img,
                       QRect(left, top, size.width() - right - left, size.height() - bottom - top));
    if (right > 0)
        painter->drawImage(QRect(rect.left() + rect.width() - right, rect.top() + top, right,
                                 rect.height() - top - bottom),
                           img,
                           QRect(size.width() - right, top, right, size.height() - bottom - top));
    if (bottom > 0) {
        painter->drawImage(
            QRect(rect.left() + left, rect.top() + rect.height() - bottom,
                  rect.width() - right - left, bottom),
            img, QRect(left, size.height() - bottom, size.width() - right - left, bottom));
        if (left > 0)
            painter->drawImage(
                QRect(rect.left(), rect.top() + rect.height() - bottom, left, bottom), img,
                QRect(0, size.height() - bottom, left, bottom));
        if (right > 0)
            painter->drawImage(QRect(rect.left() + rect.width() - right,
                                     rect.top() + rect.height() - bottom, right, bottom),
                               img,
                               QRect(size.width() - right, size.height() - bottom, right, bottom));
    }
}
