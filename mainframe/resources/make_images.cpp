// Draws the main window's skin images (action-bar icons, tool buttons, window-menu
// icons, logo, tray icon) in the dark control-room look. Run once after changing a
// picture:
//   cmake --build build-test --target make_mainframe_images
//   QT_QPA_PLATFORM=offscreen build-test/imagemaker/make_mainframe_images <repository root>
// and commit the files it writes.
#include "ImageMaker.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace {

const QColor kStroke(214, 224, 236);
const QColor kAccent(46, 156, 219);
const QColor kRed(226, 58, 48);
// Used for the dot in the tray icon only.
const QColor kGreen(40, 200, 90);

using imagemaker::draw;
using imagemaker::Glyph;

// The main window's skin folder holds most of the pictures.
void save(const QImage& img, const QString& relative)
{
    // Pictures that belong elsewhere, such as the compiled-in one, call imagemaker::save()
    // directly with their full relative path.
    imagemaker::save(img, QStringLiteral("mainframe/skin/") + relative);
}

QPen pen(const QRectF& r, const QColor& c = kStroke)
{
    // The line grows with the picture: a rect 48 wide gives about 3.4, one 36 wide about 2.6.
    // Below a width of 16.8 the floor of 1.2 takes over, so that lines do not fade away.
    return QPen(c, qMax(1.2, r.width() / 14.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// ---- Action-bar glyphs -----------------------------------------------------------
void config(QPainter& p, const QRectF& r) // a monitor with a list
{
    p.setPen(pen(r));
    // The screen of the monitor; for a 48 x 48 rect at the origin it runs from 7.2 to 40.8 across
    // and from 8.64 to 33.6 down, which leaves room below for the stand.
    const QRectF s =
        r.adjusted(r.width() * .15, r.height() * .18, -r.width() * .15, -r.height() * .3);
    p.drawRoundedRect(s, 3, 3);
    p.drawLine(QPointF(r.center().x(), s.bottom()),
               QPointF(r.center().x(), r.bottom() - r.height() * .15));
    // Like most points in these glyphs, this one leaves out r.left(), so the foot meets the stand
    // only when r starts at the origin.
    p.drawLine(QPointF(r.width() * .32, r.bottom() - r.height() * .15),
               QPointF(r.width() * .68, r.bottom() - r.height() * .15));
    p.setPen(pen(r, kAccent));
    for (int i = 0; i < 3; ++i) {
        // The three rows lie at 28, 50 and 72 percent of the screen's height, evenly about its
        // middle.
        const double y = s.top() + s.height() * (0.28 + i * 0.22);
        p.drawLine(QPointF(s.left() + s.width() * .2, y), QPointF(s.right() - s.width() * .2, y));
    }
}

void capture(QPainter& p, const QRectF& r) // a camera
{
    p.setPen(pen(r));
    const QRectF body =
        r.adjusted(r.width() * .12, r.height() * .3, -r.width() * .12, -r.height() * .18);
    p.drawRoundedRect(body, 4, 4);
    // The hump ends at .3 of the height, exactly where the body begins, so the two outlines share
    // an edge.
    p.drawRect(QRectF(r.width() * .36, r.height() * .2, r.width() * .28, r.height() * .1));
    p.setPen(pen(r, kAccent));
    // Both radii come from the body's height, since the body is wider than high and would
    // otherwise give an oval lens.
    p.drawEllipse(body.center(), body.height() * .3, body.height() * .3);
}

void playback(QPainter& p, const QRectF& r) // a clock with a play triangle
{
    p.setPen(pen(r));
    p.drawEllipse(r.center(), r.width() * .36, r.height() * .36);
    QPainterPath tri;
    // The corners average about .51 across and .5 down, so the triangle's centre of mass sits on
    // the clock's centre although its tip reaches further than its back.
    tri.moveTo(r.width() * .42, r.height() * .33);
    tri.lineTo(r.width() * .68, r.height() * .5);
    tri.lineTo(r.width() * .42, r.height() * .67);
    tri.closeSubpath();
    p.fillPath(tri, kAccent);
}

void modeset(QPainter& p, const QRectF& r) // a 3x3 grid
{
    p.setPen(Qt::NoPen);
    // Cell and gap are both taken from the width, which keeps the cells square. Three cells and
    // two gaps make .72 of the width.
    const double cell = r.width() * .2, gap = r.width() * .06, x0 = r.width() * .17,
                 y0 = r.height() * .17;
    // The remainder gives the column and the quotient the row: i = 5 lands in column 2, row 1, and
    // i = 4 is the middle cell, the accented one.
    for (int i = 0; i < 9; ++i)
        p.fillRect(QRectF(x0 + (i % 3) * (cell + gap), y0 + (i / 3) * (cell + gap), cell, cell),
                   i == 4 ? kAccent : kStroke);
}

void other(QPainter& p, const QRectF& r) // a gear
{
    p.setPen(pen(r));
    p.drawEllipse(r.center(), r.width() * .14, r.height() * .14);
    p.drawEllipse(r.center(), r.width() * .3, r.height() * .3);
    p.setPen(QPen(kAccent, r.width() / 9.0, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 8; ++i) {
        // Saving and restoring keeps the turns from adding up: each tooth is rotated from the
        // upright position, so i = 2 stands at 90 degrees, on the right.
        p.save();
        p.translate(r.center());
        p.rotate(i * 45);
        // Up is negative y, with the origin moved to the centre. The round cap reaches about .056
        // further in than .34, to .284, so the tooth joins the ring at .3 without a gap.
        p.drawLine(QPointF(0, -r.height() * .34), QPointF(0, -r.height() * .42));
        p.restore();
    }
}

void startRecord(QPainter& p, const QRectF& r)
{
    p.setPen(pen(r));
    p.drawEllipse(r.center(), r.width() * .36, r.height() * .36);
    // Pen and brush change only after the ring is drawn; with the brush set earlier the ring would
    // be filled red as well.
    p.setPen(Qt::NoPen);
    p.setBrush(kRed);
    p.drawEllipse(r.center(), r.width() * .2, r.height() * .2);
}

void stopRecord(QPainter& p, const QRectF& r)
{
    p.setPen(pen(r));
    p.drawEllipse(r.center(), r.width() * .36, r.height() * .36);
    // A side of .28 starting at .36 ends at .64, which centres the square in the ring. fillRect()
    // uses neither pen nor brush, so the ring's pen adds no border.
    p.fillRect(QRectF(r.width() * .36, r.height() * .36, r.width() * .28, r.height() * .28),
               kStroke);
}

void autoBuildNet(QPainter& p, const QRectF& r) // three linked nodes
{
    const QPointF a(r.width() * .5, r.height() * .22), b(r.width() * .22, r.height() * .72),
        c(r.width() * .78, r.height() * .72);
    p.setPen(pen(r));
    p.drawLine(a, b);
    p.drawLine(a, c);
    p.drawLine(b, c);
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    // The nodes come after the lines so that they cover the line ends.
    for (const QPointF& n : {a, b, c})
        p.drawEllipse(n, r.width() * .1, r.height() * .1);
}

// ---- Small buttons -----------------------------------------------------------------
void speaker(QPainter& p, const QRectF& r, bool on)
{
    QPainterPath s;
    s.moveTo(r.width() * .12, r.height() * .38);
    s.lineTo(r.width() * .32, r.height() * .38);
    s.lineTo(r.width() * .55, r.height() * .15);
    s.lineTo(r.width() * .55, r.height() * .85);
    s.lineTo(r.width() * .32, r.height() * .62);
    s.lineTo(r.width() * .12, r.height() * .62);
    s.closeSubpath();
    p.fillPath(s, kStroke);
    // The width is fixed and not taken from r, as this glyph is drawn at 16 x 16 only.
    p.setPen(QPen(on ? kAccent : kRed, 1.4, Qt::SolidLine, Qt::RoundCap));
    if (on) {
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock.
        // Starting at -60 and spanning 120 ends at +60, so the waves open away from the cone.
        p.drawArc(QRectF(r.width() * .45, r.height() * .3, r.width() * .3, r.height() * .4),
                  -60 * 16, 120 * 16);
        p.drawArc(QRectF(r.width() * .4, r.height() * .15, r.width() * .5, r.height() * .7),
                  -60 * 16, 120 * 16);
    } else {
        p.drawLine(QPointF(r.width() * .66, r.height() * .35),
                   QPointF(r.width() * .9, r.height() * .65));
        p.drawLine(QPointF(r.width() * .9, r.height() * .35),
                   QPointF(r.width() * .66, r.height() * .65));
    }
}

void chevron(QPainter& p, const QRectF& r, bool down)
{
    p.setPen(QPen(kStroke, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // y1 is the height of the two ends and y2 that of the tip. As y grows downwards, a tip at .65
    // points down: at 16 pixels the ends lie at 5.6 and the tip at 10.4.
    const double y1 = down ? r.height() * .35 : r.height() * .65,
                 y2 = down ? r.height() * .65 : r.height() * .35;
    p.drawLine(QPointF(r.width() * .2, y1), QPointF(r.width() * .5, y2));
    p.drawLine(QPointF(r.width() * .5, y2), QPointF(r.width() * .8, y1));
}

void more(QPainter& p, const QRectF& r)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kStroke);
    // The dots are centred at .22, .5 and .78 of the width, and both radii use the width so that
    // they stay round.
    for (int i = 0; i < 3; ++i)
        p.drawEllipse(QPointF(r.width() * (.22 + i * .28), r.center().y()), r.width() * .09,
                      r.width() * .09);
}

void power(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(QColor(40, 44, 52), 1));
    p.setBrush(QColor(58, 64, 76));
    // Pulled in by one pixel so that the outline is not cut off at the picture's edge.
    p.drawEllipse(r.adjusted(1, 1, -1, -1));
    p.setPen(QPen(kRed, r.width() / 10.0, Qt::SolidLine, Qt::RoundCap));
    // From 120 degrees, 300 more lead round to 420, which is 60. The gap is thus the 60 degrees
    // about the top, where the upright line below passes through.
    p.drawArc(r.adjusted(r.width() * .27, r.height() * .27, -r.width() * .27, -r.height() * .27),
              120 * 16, 300 * 16);
    p.drawLine(QPointF(r.center().x(), r.height() * .2), QPointF(r.center().x(), r.height() * .5));
}

// The power sign alone, for the dark tray menu.
void powerSign(QPainter& p, const QRectF& r)
{
    // The same gap at the top as in power(), but without the disc the sign can fill the picture,
    // with a thicker line: 2 pixels against 1.6 at a width of 16.
    p.setPen(QPen(kRed, r.width() / 8.0, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(r.adjusted(r.width() * .15, r.height() * .15, -r.width() * .15, -r.height() * .15),
              120 * 16, 300 * 16);
    p.drawLine(QPointF(r.center().x(), r.height() * .08), QPointF(r.center().x(), r.height() * .5));
}

void minimal(QPainter& p, const QRectF& r)
{
    // The same disc as in power(), so that the two buttons look like a pair; change them together.
    p.setPen(QPen(QColor(40, 44, 52), 1));
    p.setBrush(QColor(58, 64, 76));
    p.drawEllipse(r.adjusted(1, 1, -1, -1));
    p.setPen(QPen(kStroke, r.width() / 10.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(r.width() * .3, r.height() * .62),
               QPointF(r.width() * .7, r.height() * .62));
}

// ---- Window-menu icons (16 x 16) ----------------------------------------------------
// Light strokes: the menus are dark.
void menuGlyph(QPainter& p, const QRectF& r, int kind)
{
    // Most coordinates below are plain pixels of a 16 x 16 picture, centred at (8, 8), so the
    // glyphs do not scale to another size.
    p.setPen(QPen(kStroke, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    switch (kind) {
    case 0: // time
        p.drawEllipse(r.center(), 6, 6);
        p.drawLine(r.center(), r.center() + QPointF(0, -4));
        p.drawLine(r.center(), r.center() + QPointF(3, 0));
        break;
    case 1: // reboot
        // From 60 degrees the arc spans 280 and ends at 340, leaving the gap at the upper right.
        // It starts near (11, 2.8), where the short line drawn next makes the arrow's barb.
        p.drawArc(r.adjusted(2, 2, -2, -2), 60 * 16, 280 * 16);
        p.drawLine(QPointF(11, 2), QPointF(12, 5.5));
        break;
    case 2: // address
        p.drawRect(QRectF(2, 3, 12, 8));
        p.drawLine(QPointF(5, 13.5), QPointF(11, 13.5));
        p.drawText(QRectF(2, 3, 12, 8), Qt::AlignCenter, QStringLiteral("IP"));
        break;
    case 3: // configuration
        p.drawEllipse(r.center(), 5.5, 5.5);
        p.drawEllipse(r.center(), 2, 2);
        break;
    case 4: // close window
        p.drawRect(QRectF(2, 2, 12, 12));
        p.drawLine(QPointF(5, 5), QPointF(11, 11));
        p.drawLine(QPointF(11, 5), QPointF(5, 11));
        break;
    case 5: // rearrange
        p.drawRect(QRectF(2, 2, 5, 5));
        p.drawRect(QRectF(9, 2, 5, 5));
        p.drawRect(QRectF(2, 9, 5, 5));
        p.drawRect(QRectF(9, 9, 5, 5));
        break;
    case 6: // close all
        p.drawRect(QRectF(4, 2, 10, 10));
        p.drawRect(QRectF(2, 4, 10, 10));
        p.drawLine(QPointF(4.5, 6.5), QPointF(9.5, 11.5));
        p.drawLine(QPointF(9.5, 6.5), QPointF(4.5, 11.5));
        break;
    // Takes 7, the number main() passes for this picture, and any number without a case of its
    // own.
    default: // main window
        p.drawRect(QRectF(2, 3, 12, 10));
        p.drawLine(QPointF(2, 6), QPointF(14, 6));
        break;
    }
}

void logo(QPainter& p, const QRectF& r)
{
    QFont font(QStringLiteral("Sans"));
    font.setBold(true);
    // A height of 66 gives 40.92, cut to 40. Pixel size, unlike point size, does not depend on the
    // screen's resolution.
    font.setPixelSize(int(r.height() * .62));
    p.setFont(font);
    p.setPen(kStroke);
    // The text starts at 1.1 times the height and the round mark ends at .8 of it, so at a height
    // of 66 they are about 20 pixels apart.
    p.drawText(r.adjusted(r.height() * 1.1, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
               QStringLiteral("KOVA"));
    const QRectF mark(r.height() * .1, r.height() * .15, r.height() * .7, r.height() * .7);
    p.setPen(QPen(kAccent, r.height() / 14.0));
    p.drawEllipse(mark);
    // Set after the ring, which stays hollow; only the dot is filled.
    p.setBrush(kAccent);
    p.drawEllipse(mark.center(), mark.width() * .18, mark.width() * .18);
}

void trayIcon(QPainter& p, const QRectF& r)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(24, 30, 40));
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 6, 6);
    p.setPen(QPen(kAccent, r.width() / 12.0));
    // The tile's brush is taken off so that the ring is an outline only.
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(r.center(), r.width() * .28, r.height() * .28);
    p.setBrush(kGreen);
    p.setPen(Qt::NoPen);
    p.drawEllipse(r.center(), r.width() * .1, r.height() * .1);
}

} // namespace

int main(int argc, char** argv)
{
    // Needed before any picture is drawn, because the logo and the address icon draw text and Qt's
    // fonts require the application object.
    QGuiApplication app(argc, argv);
    // Comes before the first save, as the paths given from here on are relative.
    imagemaker::takeRoot(argc, argv);

    // Each name becomes part of two file names: "config" is written as menu/menu_config.png at 48
    // pixels and menu/min_menu_config.png at 36, so renaming an entry renames its files.
    const struct
    {
        const char* name;
        Glyph glyph;
    } actions[] = {
        {"config", config},         {"capture", capture},           {"playbacknormal", playback},
        {"modeset", modeset},       {"othernormal", other},         {"startRecord", startRecord},
        {"stopRecord", stopRecord}, {"autoBuildNet", autoBuildNet},
    };
    for (const auto& a : actions) {
        save(draw(48, 48, a.glyph), QStringLiteral("menu/menu_%1.png").arg(QLatin1String(a.name)));
        save(draw(36, 36, a.glyph),
             QStringLiteral("menu/min_menu_%1.png").arg(QLatin1String(a.name)));
    }
    // The record-all action's "recording" face is compiled in.
    imagemaker::save(draw(48, 48, stopRecord),
                     QStringLiteral("mainframe/resources/fancyactionbar/menu_stopRecord.png"));

    // The lambda supplies the extra argument, since a glyph takes only the painter and the rect.
    save(draw(16, 16, [](QPainter& p, const QRectF& r) { speaker(p, r, true); }),
         QStringLiteral("button/sound.png"));
    save(draw(16, 16, [](QPainter& p, const QRectF& r) { speaker(p, r, false); }),
         QStringLiteral("button/soundclose.png"));
    save(draw(16, 16, [](QPainter& p, const QRectF& r) { chevron(p, r, true); }),
         QStringLiteral("button/realplay_down.png"));
    save(draw(16, 16, [](QPainter& p, const QRectF& r) { chevron(p, r, false); }),
         QStringLiteral("button/realplay_up.png"));
    save(draw(16, 16, more), QStringLiteral("button/more.png"));
    save(draw(34, 34, power), QStringLiteral("button/power.png"));
    save(draw(34, 34, minimal), QStringLiteral("button/minimal.png"));
    // Drawn anew at the smaller size instead of scaled down, so the line width follows: 2.6 pixels
    // here against 3.4 at 34.
    save(draw(26, 26, power), QStringLiteral("button/power2.png"));
    save(draw(26, 26, minimal), QStringLiteral("button/minimal2.png"));

    // The position is the kind passed to menuGlyph(): "sys_time" at 0 gets the clock,
    // "sys_showMainWnd" at 7 the default. Reordering the names without the cases would put
    // pictures under the wrong names.
    const char* const menuIcons[] = {
        "sys_time",     "sys_rebootDev",    "remote_device_IP", "remote_configuration",
        "sys_closeWnd", "sys_rearrangewnd", "sys_closeAllWnd",  "sys_showMainWnd"};
    // The bound is written out, so a ninth name also needs a new bound here and its own case in
    // menuGlyph().
    for (int i = 0; i < 8; ++i)
        save(draw(16, 16, [i](QPainter& p, const QRectF& r) { menuGlyph(p, r, i); }),
             QStringLiteral("menu/%1.png").arg(QLatin1String(menuIcons[i])));

    // The tray menu's "show" and "close" entries.
    save(draw(16, 16, [](QPainter& p, const QRectF& r) { menuGlyph(p, r, 7); }),
         QStringLiteral("button/tray_home.png"));
    save(draw(16, 16, powerSign), QStringLiteral("button/tray_close.png"));

    save(draw(271, 66, logo), QStringLiteral("logo/mainlogo.png"));
    save(draw(32, 32, trayIcon), QStringLiteral("logo/KOVA.png"));
    return 0;
}
