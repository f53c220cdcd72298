#include "ControlPictures.h"

#include <QApplication>
#include <QCache>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QStyle>
#include <QStyleOption>
#include <QStylePainter>
#include <QWidget>

namespace kova {

namespace {

// Some thousands of caption-bar controls' pictures; a few MB at most.
constexpr int kCacheKiB = 4096;

void dropPictures();

QCache<QString, QImage>& pictures()
{
    static QCache<QString, QImage> cache(kCacheKiB);
    // The pictures go with the application, not at the end of the process.
    static const bool cleanedUp = (qAddPostRoutine(dropPictures), true);
    Q_UNUSED(cleanedUp);
    return cache;
}

void dropPictures()
{
    pictures().clear();
}

// Styles whose end clears the pictures (a new style may take the address).
QSet<const QStyle*>& watchedStyles()
{
    static QSet<const QStyle*> styles;
    return styles;
}

void watchStyle(const QStyle* style)
{
    if (!style || watchedStyles().contains(style))
        return;
    watchedStyles().insert(style);
    QObject::connect(style, &QObject::destroyed, [style] {
        watchedStyles().remove(style);
        clearControlPictures();
    });
}

// A style sheet's hash; the application's sheet (often long) is hashed once
// per text: the copy kept holds its buffer, so an equal buffer means an
// equal text.
uint styleSheetHash(const QString& sheet)
{
    static QString last;
    static uint lastHash = 0;
    if (sheet.isEmpty())
        return 0;
    if (sheet.constData() != last.constData() || sheet.size() != last.size()) {
        last = sheet;
        lastHash = qHash(sheet);
    }
    return lastHash;
}

void appendNumber(QString& key, qulonglong value)
{
    key += QString::number(value, 36);
    key += QLatin1Char(',');
}

} // namespace

QString controlPictureKey(const QWidget* control, const QStyleOption& option)
{
    QString key;
    key.reserve(256);
    appendNumber(key, quintptr(control->style()));
    appendNumber(key, styleSheetHash(qApp->styleSheet()));
    for (const QWidget* w = control; w; w = w->parentWidget()) {
        key += QLatin1String(w->metaObject()->className());
        key += QLatin1Char('#');
        key += w->objectName();
        const QString sheet = w->styleSheet();
        if (!sheet.isEmpty()) {
            key += QLatin1Char('$');
            appendNumber(key, qHash(sheet));
        }
        key += QLatin1Char('|');
    }
    // Property selectors of style sheets can name the control's own properties.
    for (const QByteArray& name : control->dynamicPropertyNames()) {
        key += QLatin1Char('[');
        key += QLatin1String(name);
        key += QLatin1Char('=');
        key += control->property(name.constData()).toString();
    }
    appendNumber(key, qulonglong(option.state));
    appendNumber(key, qulonglong(option.rect.width()));
    appendNumber(key, qulonglong(option.rect.height()));
    appendNumber(key, qulonglong(option.direction));
    appendNumber(key, option.palette.cacheKey());
    key += control->font().key();
    key += QLatin1Char('|');
    return key;
}

void paintControlPicture(QWidget* control, const QString& key,
                         const std::function<void(QStylePainter&)>& draw)
{
    const qreal ratio = control->devicePixelRatioF();
    const QString fullKey = key + QStringLiteral("|r%1|%2x%3")
                                      .arg(ratio)
                                      .arg(control->logicalDpiX())
                                      .arg(control->logicalDpiY());
    const QImage* picture = pictures().object(fullKey);
    if (!picture) {
        // An image of the control's resolution: text takes the size it takes
        // on the control.
        auto* drawn = new QImage(control->size() * ratio, QImage::Format_ARGB32_Premultiplied);
        drawn->setDevicePixelRatio(ratio);
        drawn->setDotsPerMeterX(qRound(control->logicalDpiX() / 0.0254));
        drawn->setDotsPerMeterY(qRound(control->logicalDpiY() / 0.0254));
        drawn->fill(Qt::transparent);
        {
            QStylePainter painter(drawn, control);
            draw(painter);
        }
        watchStyle(control->style());
        const int kib = int(qint64(drawn->width()) * drawn->height() * 4 / 1024) + 1;
        if (!pictures().insert(fullKey, drawn, kib)) {
            // Larger than the whole cache (QCache deleted it): drawn directly.
            QStylePainter direct(control);
            draw(direct);
            return;
        }
        picture = drawn;
    }
    QPainter painter(control);
    painter.drawImage(0, 0, *picture);
}

void clearControlPictures()
{
    pictures().clear();
}

int controlPictureCount()
{
    return pictures().count();
}

} // namespace kova
