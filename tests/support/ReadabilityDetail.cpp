#include "ReadabilityDetail.h"

#include <QPixmap>
#include <QWidget>

namespace readability {

QString withoutMnemonic(const QString& text)
{
    QString plain;
    plain.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        plain.append(text.at(i));
    }
    return plain;
}

QString describe(const QWidget* widget)
{
    if (!widget->objectName().isEmpty())
        return QStringLiteral("%1 (%2)").arg(
            widget->objectName(), QString::fromLatin1(widget->metaObject()->className()));
    if (widget->isWindow() || !widget->parentWidget())
        return QString::fromLatin1(widget->metaObject()->className());
    QString where;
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
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (w == ancestor)
            return true;
    return false;
}

WindowShot::WindowShot(QWidget* window)
    : m_window(window), m_image(window->grab().toImage().convertToFormat(QImage::Format_RGB32))
{
}

QRect WindowShot::pixels(const QWidget* from, const QRect& rect) const
{
    const qreal ratio = m_image.devicePixelRatio();
    const QPoint topLeft = from->mapTo(m_window, rect.topLeft());
    return QRectF(QPointF(topLeft) * ratio, QSizeF(rect.size()) * ratio).toAlignedRect();
}

} // namespace readability
