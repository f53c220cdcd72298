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

QCache<quint64, QImage>& pictures()
{
    static QCache<quint64, QImage> cache(kCacheKiB);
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

} // namespace

void ControlPictureKey::add(quint64 value)
{
    // 64-bit mixing (splitmix64's finaliser over the running value).
    quint64 z = m_value ^ (value + 0x9e3779b97f4a7c15ull + (m_value << 6) + (m_value >> 2));
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    m_value = z ^ (z >> 31);
}

void ControlPictureKey::add(const QString& text)
{
    // Two differently seeded hashes and the length.
    add((quint64(qHash(text, 0x5bd1e995u)) << 32) | qHash(text, 0x27d4eb2du));
    add(quint64(text.size()));
}

ControlPictureKey::ControlPictureKey(const QWidget* control, const QStyleOption& option)
{
    add(quintptr(control->style()));
    add(styleSheetHash(qApp->styleSheet()));
    for (const QWidget* w = control; w; w = w->parentWidget()) {
        // Class names are static texts: their address names the class.
        add(quintptr(w->metaObject()->className()));
        add(w->objectName());
        add(w->styleSheet());
    }
    // Property selectors of style sheets can name the control's own properties.
    for (const QByteArray& name : control->dynamicPropertyNames()) {
        add(QString::fromLatin1(name));
        add(control->property(name.constData()).toString());
    }
    add(quint64(option.state));
    add(quint64(option.rect.width()));
    add(quint64(option.rect.height()));
    add(quint64(option.direction));
    add(option.palette.cacheKey());
    add(control->font().key());
    add(quint64(qRound(control->devicePixelRatioF() * 1000)));
    add(quint64(control->logicalDpiX()));
    add(quint64(control->logicalDpiY()));
}

void paintControlPicture(QWidget* control, ControlPictureKey key,
                         const std::function<void(QStylePainter&)>& draw)
{
    const qreal ratio = control->devicePixelRatioF();
    const quint64 fullKey = key.value();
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
