/*
 * Names widgets for problem lines, answers questions about their place among their parents, and
 * measures text and pixels for the checks. A WindowShot draws the window once, when it is made, so
 * later changes to the window do not show in it. Its pixels() turns a widget's rectangle into one
 * of that image, which the colour and contrast functions can then read. Those clip the rectangle
 * to the image and work on 32-bit rows.
 */
#include "ReadabilityDetail.h"

#include "ReadabilityCheck.h"

#include <QPixmap>
#include <QTextLayout>
#include <QVector>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace readability {

QString withoutMnemonic(const QString& text)
{
    QString plain;
    plain.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        // Skipping the first ampersand and copying what follows turns "&&" into "&" and "&Save"
        // into "Save". A lone ampersand at the end has nothing to mark and is kept.
        if (text.at(i) == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        plain.append(text.at(i));
    }
    return plain;
}

int laidOutWidth(const QFont& font, const QString& text)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // A width this large keeps the text from wrapping, so the single line holds it all.
    line.setLineWidth(std::numeric_limits<int>::max() / 2);
    layout.endLayout();
    return int(std::ceil(line.naturalTextWidth()));
}

QString describe(const QWidget* widget)
{
    if (!widget->objectName().isEmpty())
        return QStringLiteral("%1 (%2)").arg(
            widget->objectName(), QString::fromLatin1(widget->metaObject()->className()));
    if (widget->isWindow() || !widget->parentWidget())
        return QString::fromLatin1(widget->metaObject()->className());
    QString where;
    // The nearest parent with a name is used, or the window's class if none up to it has one: an
    // unnamed QLineEdit in an unnamed box of "settings" reads "QLineEdit in settings".
    for (const QWidget* p = widget->parentWidget(); p; p = p->parentWidget())
        if (!p->objectName().isEmpty() || p->isWindow()) {
            where = p->objectName().isEmpty() ? QString::fromLatin1(p->metaObject()->className())
                                              : p->objectName();
            break;
        }
    return QStringLiteral("%1 in %2")
        .arg(QString::fromLatin1(widget->metaObject()->className()), where);
}

QString sizeText(const QSize& size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

bool isAncestorOrSelf(const QWidget* ancestor, const QWidget* widget)
{
    // The walk does not stop at windows, so a dialog's widgets also count as inside the dialog's
    // parent. A null widget gives false.
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (w == ancestor)
            return true;
    return false;
}

bool shownControl(const QWidget* window, const QWidget* widget)
{
    return widget->window() == window && widget->isVisible() && widget->isEnabled() &&
           !widget->size().isEmpty();
}

QColor mostFrequentColour(const QImage& source, const QRect& rect)
{
    // The cast to QRgb below holds only for 32-bit pixels.
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const QRect area = rect.intersected(image.rect());
    ColourTally tally;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x)
            tally.add(line[x]);
    }
    return QColor(tally.most());
}

double contrastReachedBy(const QImage& source, const QRect& rect, const QColor& against, int pixels)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const QRect area = rect.intersected(image.rect());
    QVector<double> contrasts;
    contrasts.reserve(area.width() * area.height());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x)
            contrasts.append(contrastRatio(QColor(line[x]), against));
    }
    // Besides the documented case, this keeps the index below from falling outside the vector.
    if (pixels < 1 || contrasts.size() < pixels)
        return 1.0;
    // Only the value at this place needs sorting, largest first. For contrasts 1, 4, 3, 2 and two
    // pixels it is 3, which two pixels reach.
    std::nth_element(contrasts.begin(), contrasts.begin() + (pixels - 1), contrasts.end(),
                     std::greater<double>());
    return contrasts.at(pixels - 1);
}

WindowShot::WindowShot(QWidget* window)
    : m_window(window), m_image(window->grab().toImage().convertToFormat(QImage::Format_RGB32))
{
}

QRect WindowShot::pixels(const QWidget* from, const QRect& rect) const
{
    const qreal ratio = m_image.devicePixelRatio();
    const QPoint topLeft = from->mapTo(m_window, rect.topLeft());
    // At a ratio of 2, a 20x10 rectangle at (110, 55) in the window becomes 40x20 at (220, 110).
    // Fractional results are rounded outwards, so no edge pixel is lost.
    return QRectF(QPointF(topLeft) * ratio, QSizeF(rect.size()) * ratio).toAlignedRect();
}

} // namespace readability
