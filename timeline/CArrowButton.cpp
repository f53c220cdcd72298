/*
 * Gives the calendar's arrow buttons their text and draws small triangle pixmaps. The button face
 * is set once from the direction, while arrowPixmap is static and works without a button: it looks
 * in the application-wide pixmap cache first and draws just when nothing is found there.
 */
#include "CArrowButton.h"

#include <QPainter>
#include <QPixmapCache>
#include <QPolygonF>

CArrowButton::CArrowButton(Direction direction, QWidget* parent)
    : QToolButton(parent), m_direction(direction)
{
    // Up and Down also get ">", since Left is the one direction tested for.
    setText(direction == Left ? QStringLiteral("<") : QStringLiteral(">"));
}

QPixmap CArrowButton::arrowPixmap(Direction direction, const QColor& color)
{
    // Indexed by the enum value, so the order must stay Up, Down, Right, Left as in Direction.
    static const char* const kKeys[] = {"ArrowUp", "ArrowDown", "ArrowRight", "ArrowLeft"};
    const QString key = QLatin1String(kKeys[direction]);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    constexpr int kSize = 10;
    pixmap = QPixmap(kSize, kSize);
    // A new pixmap has undefined contents, so the area around the triangle must be cleared first.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    QPolygonF triangle;
    switch (direction) {
    case Up:
        // With a size of 10 the tip is at (5, 1) and the base runs from (9, 8) to (1, 8).
        triangle << QPointF(kSize / 2.0, 1) << QPointF(kSize - 1, kSize - 2)
                 << QPointF(1, kSize - 2);
        break;
    case Down:
        triangle << QPointF(1, 2) << QPointF(kSize - 1, 2) << QPointF(kSize / 2.0, kSize - 1);
        break;
    case Right:
        triangle << QPointF(2, 1) << QPointF(kSize - 1, kSize / 2.0) << QPointF(2, kSize - 1);
        break;
    case Left:
        triangle << QPointF(kSize - 2, 1) << QPointF(kSize - 2, kSize - 1)
                 << QPointF(1, kSize / 2.0);
        break;
    }
    painter.drawPolygon(triangle);
    // Painting must be finished before the pixmap is shared with the cache and the caller.
    painter.end();
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

#include "moc_CArrowButton.cpp"
