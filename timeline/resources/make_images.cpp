// Draws the playback images: the date picker's day and month buttons (timeline/skin),
// the channel bar's buttons (playback/skin) and the time line's zoom buttons
// (playback/resources). Run once after changing a picture:
//   cmake --build build-test --target make_timeline_images
//   QT_QPA_PLATFORM=offscreen build-test/imagemaker/make_timeline_images <repository root>
// and commit the files it writes.
#include "ImageMaker.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace {

const QColor kAccent(46, 156, 219);
const QColor kLightStroke(214, 224, 236);

using imagemaker::draw;
using imagemaker::Glyph;
using imagemaker::save;

// A rounded face with a thin border; the text is drawn by the button over it.
Glyph face(const QColor& fill, const QColor& border)
{
    return [fill, border](QPainter& p, const QRectF& r) {
        p.setPen(QPen(border, 1));
        p.setBrush(fill);
        p.drawRoundedRect(r.adjusted(1.5, 1.5, -1.5, -1.5), 3, 3);
    };
}

// The face of a day with recordings: the plain face with a green band at the foot.
void dayRecord(QPainter& p, const QRectF& r)
{
    face(QColor(232, 236, 240), QColor(160, 168, 178))(p, r);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(38, 166, 91));
    p.drawRoundedRect(QRectF(r.left() + 4, r.bottom() - 5, r.width() - 8, 3), 1.5, 1.5);
}

Glyph arrow(bool left)
{
    return [left](QPainter& p, const QRectF& r) {
        p.setPen(Qt::NoPen);
        p.setBrush(kLightStroke);
        const double cx = r.center().x(), cy = r.center().y(), s = r.width() * 0.22;
        QPolygonF triangle;
        if (left)
            triangle << QPointF(cx - s, cy) << QPointF(cx + s, cy - s * 1.3)
                     << QPointF(cx + s, cy + s * 1.3);
        else
            triangle << QPointF(cx + s, cy) << QPointF(cx - s, cy - s * 1.3)
                     << QPointF(cx - s, cy + s * 1.3);
        p.drawPolygon(triangle);
    };
}

// A magnifier with a minus (narrow: less of the day) or a plus (wide: more detail).
Glyph magnifier(bool plus)
{
    return [plus](QPainter& p, const QRectF& r) {
        const double d = r.height() * 0.55;
        const QRectF lens(r.center().x() - d * 0.65, r.top() + 2, d, d);
        p.setPen(QPen(kLightStroke, 1.6, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(lens);
        p.drawLine(lens.center() + QPointF(d * 0.36, d * 0.36),
                   QPointF(r.right() - 4, r.bottom() - 2));
        p.setPen(QPen(kAccent, 1.6, Qt::SolidLine, Qt::RoundCap));
        const double a = d * 0.24;
        p.drawLine(lens.center() - QPointF(a, 0), lens.center() + QPointF(a, 0));
        if (plus)
            p.drawLine(lens.center() - QPointF(0, a), lens.center() + QPointF(0, a));
    };
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    imagemaker::takeRoot(argc, argv);

    save(draw(22, 22, face(QColor(232, 236, 240), QColor(160, 168, 178))),
         QStringLiteral("timeline/skin/button/daynormal.png"));
    save(draw(22, 22, face(QColor(196, 222, 242), kAccent)),
         QStringLiteral("timeline/skin/button/daymove.png"));
    save(draw(22, 22, face(QColor(24, 96, 156), QColor(14, 64, 110))),
         QStringLiteral("timeline/skin/button/dayover.png"));
    save(draw(22, 22, dayRecord), QStringLiteral("timeline/skin/button/dayrecord.png"));
    save(draw(20, 20, arrow(true)), QStringLiteral("timeline/skin/button/monthleft.png"));
    save(draw(20, 20, arrow(false)), QStringLiteral("timeline/skin/button/monthright.png"));

    save(draw(30, 24, face(QColor(214, 220, 228), QColor(120, 132, 148))),
         QStringLiteral("playback/skin/button/un_playback_channel.png"));
    save(draw(30, 24, face(QColor(24, 96, 156), QColor(14, 64, 110))),
         QStringLiteral("playback/skin/button/playback_channel.png"));

    save(draw(23, 20, magnifier(false)), QStringLiteral("playback/resources/Resources/narrow.png"));
    save(draw(23, 20, magnifier(true)), QStringLiteral("playback/resources/Resources/wide.png"));
    return 0;
}
