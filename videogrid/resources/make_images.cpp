// Draws the grid's images (compiled-in resources and the live window's skin
// buttons) in the dark control-room look. Run once after changing a picture:
//   cmake --build build-test --target make_videogrid_images
//   QT_QPA_PLATFORM=offscreen build-test/imagemaker/make_videogrid_images <repository root>
// and commit the files it writes.
#include "ImageMaker.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <functional>
#include <vector>

namespace {

// These colours are shared by the drawings below, so changing one recolours several images at
// once. kPanel and kPanelLight form the idle button background and kBlue the pressed one; kStroke
// is the neutral line colour, and kDim draws the off state of the caption glyphs.
const QColor kPanel(30, 34, 40);
const QColor kPanelLight(52, 58, 68);
const QColor kStroke(208, 214, 222);
const QColor kDim(120, 128, 140);
const QColor kGreen(23, 226, 11);
const QColor kRed(226, 48, 40);
const QColor kBlue(0, 114, 198);

using imagemaker::canvas;
using imagemaker::save;

// The image must outlive the painter's work on it. Each function that calls this also calls
// p.end() before it returns or saves the image, so that painting is finished by then.
void begin(QPainter& p, QImage& img)
{
    p.begin(&img);
    p.setRenderHint(QPainter::Antialiasing);
}

// ---- PTZ cursors: a round badge with an arrow pointing to the zone -------------
QImage ptzCursor(int zone)
{
    QImage img = canvas(32, 32);
    QPainter p;
    begin(p, img);
    p.setPen(QPen(QColor(0, 0, 0, 200), 1.5));
    p.setBrush(QColor(20, 24, 30, 170));
    p.drawEllipse(QRectF(2, 2, 28, 28));
    const QPointF c(16, 16);
    // Zone 0 has no direction, so it gets a ring and four ticks instead of an arrow. Zones 1 to 8
    // index the angle table, whose entry 0 is only a filler.
    if (zone == 0) {
        p.setPen(QPen(kGreen, 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, 5, 5);
        p.drawLine(QPointF(16, 6), QPointF(16, 10));
        p.drawLine(QPointF(16, 22), QPointF(16, 26));
        p.drawLine(QPointF(6, 16), QPointF(10, 16));
        p.drawLine(QPointF(22, 16), QPointF(26, 16));
    } else {
        // up, down, left, right, left-up, left-down, right-up, right-down
        static const double angles[] = {0, -90, 90, 180, 0, -135, 135, -45, 45};
        // Moving the origin to the badge's centre lets one right-pointing arrow serve eight
        // directions. Positive angles turn clockwise because y grows downwards: for zone 1, -90
        // degrees takes the tip from (10, 0) to (0, -10), which is (16, 6) in the image, so it
        // points up.
        p.translate(c);
        p.rotate(angles[zone]);
        QPainterPath arrow;
        arrow.moveTo(10, 0);
        arrow.lineTo(0, -8);
        arrow.lineTo(0, -3.5);
        arrow.lineTo(-9, -3.5);
        arrow.lineTo(-9, 3.5);
        arrow.lineTo(0, 3.5);
        arrow.lineTo(0, 8);
        arrow.closeSubpath();
        p.setPen(QPen(QColor(0, 0, 0, 220), 1.2));
        p.setBrush(kGreen);
        p.drawPath(arrow);
    }
    p.end();
    return img;
}

// ---- Small glyphs (16 x 16) -----------------------------------------------------
enum Glyph { Stop, Camera, RecordDot, Speaker, Gear, Ptz, Palette, Microphone, Folder, Disk };

// One case per glyph, each a few strokes: long because the glyphs are many, and a
// switch so that the compiler names a glyph without its drawing.
void drawGlyph(QPainter& p, Glyph g, const QRectF& r, const QColor& color, bool on)
{
    const QColor fill = color;
    // The transform, pen and brush changed below belong to the caller's painter; the restore() at
    // the end gives them back, so every case must leave the switch by break, not by return.
    p.save();
    p.translate(r.topLeft());
    // The shapes are written on a 16 x 16 grid and stretched to r. The pen scales too: in a 14 x
    // 14 rectangle the factor is 0.875 and the 1.4 line becomes about 1.2 wide.
    p.scale(r.width() / 16.0, r.height() / 16.0);
    QPen pen(fill, 1.4);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // Only RecordDot, Speaker, Palette and Microphone look at `on`; for the other glyphs the two
    // states differ only if the caller passes another colour.
    switch (g) {
    case Stop:
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(3.5, 3.5, 9, 9), 1.5, 1.5);
        break;
    case Camera:
        p.drawRoundedRect(QRectF(1.5, 4.5, 13, 9), 1.5, 1.5);
        p.drawRect(QRectF(5, 2.5, 5, 2));
        p.drawEllipse(QPointF(8, 9), 2.6, 2.6);
        break;
    case RecordDot:
        p.drawEllipse(QPointF(8, 8), 5.5, 5.5);
        // The lit dot is red whatever colour was asked for; only the ring follows `color`. The
        // unlit dot is smaller and keeps the ring's pen.
        if (on) {
            p.setBrush(kRed);
            p.setPen(Qt::NoPen);
            p.drawEllipse(QPointF(8, 8), 3.8, 3.8);
        } else {
            p.setBrush(fill);
            p.drawEllipse(QPointF(8, 8), 2, 2);
        }
        break;
    case Speaker: {
        QPainterPath s;
        s.moveTo(2, 6);
        s.lineTo(5, 6);
        s.lineTo(9, 2.5);
        s.lineTo(9, 13.5);
        s.lineTo(5, 10);
        s.lineTo(2, 10);
        s.closeSubpath();
        p.setBrush(fill);
        p.drawPath(s);
        p.setBrush(Qt::NoBrush);
        if (on) {
            // Qt counts arc angles in sixteenths of a degree, counterclockwise from three o'clock.
            // Starting at -60 and sweeping 120 gives a wave that opens to the right, evenly above
            // and below the middle.
            p.drawArc(QRectF(7, 5, 5, 6), -60 * 16, 120 * 16);
            p.drawArc(QRectF(7, 2.5, 8, 11), -60 * 16, 120 * 16);
        } else {
            p.drawLine(QPointF(11, 6), QPointF(15, 10));
            p.drawLine(QPointF(15, 6), QPointF(11, 10));
        }
        break;
    }
    case Gear:
        for (int i = 0; i < 8; ++i) {
            const double a = i * M_PI / 4;
            // Each tooth is a short radial line from radius 4.5, the rim drawn below, out to 6.8,
            // at steps of 45 degrees. For i = 2 it runs from (8, 12.5) to (8, 14.8).
            p.drawLine(QPointF(8 + 4.5 * qCos(a), 8 + 4.5 * qSin(a)),
                       QPointF(8 + 6.8 * qCos(a), 8 + 6.8 * qSin(a)));
        }
        p.drawEllipse(QPointF(8, 8), 4.5, 4.5);
        p.drawEllipse(QPointF(8, 8), 1.8, 1.8);
        break;
    case Ptz:
        p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
        p.setBrush(fill);
        p.drawPolygon(QPolygonF({QPointF(8, 2.5), QPointF(6.3, 5), QPointF(9.7, 5)}));
        p.drawPolygon(QPolygonF({QPointF(8, 13.5), QPointF(6.3, 11), QPointF(9.7, 11)}));
        p.drawPolygon(QPolygonF({QPointF(2.5, 8), QPointF(5, 6.3), QPointF(5, 9.7)}));
        p.drawPolygon(QPolygonF({QPointF(13.5, 8), QPointF(11, 6.3), QPointF(11, 9.7)}));
        p.drawEllipse(QPointF(8, 8), 1.3, 1.3);
        break;
    case Palette: {
        p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
        // When on, the three dots take fixed red, green and blue; when off, they share the glyph's
        // colour. The pen is dropped afterwards so that the dots get no outline.
        const QColor dots[] = {on ? kRed : fill, on ? kGreen : fill, on ? kBlue : fill};
        const QPointF at[] = {QPointF(5.5, 6), QPointF(10.5, 6), QPointF(8, 10.5)};
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 3; ++i) {
            p.setBrush(dots[i]);
            p.drawEllipse(at[i], 1.9, 1.9);
        }
        break;
    }
    case Microphone:
        p.drawRoundedRect(QRectF(5.5, 1.5, 5, 8.5), 2.5, 2.5);
        // Sweeping 180 degrees from 180 draws the lower half of the ellipse, a cradle under the
        // capsule. Its lowest point is y = 12.5, where the stand begins.
        p.drawArc(QRectF(3, 5, 10, 7.5), 180 * 16, 180 * 16);
        p.drawLine(QPointF(8, 12.5), QPointF(8, 14.5));
        p.drawLine(QPointF(5.5, 14.5), QPointF(10.5, 14.5));
        if (!on)
            p.drawLine(QPointF(2.5, 2.5), QPointF(13.5, 13.5));
        break;
    case Folder: {
        QPainterPath f;
        f.moveTo(1.5, 4);
        f.lineTo(6, 4);
        f.lineTo(7.5, 5.5);
        f.lineTo(14.5, 5.5);
        f.lineTo(14.5, 13);
        f.lineTo(1.5, 13);
        f.closeSubpath();
        p.drawPath(f);
        break;
    }
    case Disk:
        p.drawRoundedRect(QRectF(2, 2, 12, 12), 1.5, 1.5);
        p.drawRect(QRectF(5, 2, 6, 4));
        p.drawRect(QRectF(4.5, 9, 7, 5));
        break;
    }
    p.restore();
}

// The glyph fills the whole square image, so at the default size of 16 the drawing grid matches
// the pixels one to one.
QImage glyphImage(Glyph g, const QColor& color, bool on, int size = 16)
{
    QImage img = canvas(size, size);
    QPainter p;
    begin(p, img);
    drawGlyph(p, g, QRectF(0, 0, size, size), color, on);
    p.end();
    return img;
}

// ---- Window-count buttons (41 x 25) ----------------------------------------------
QImage countButton(int layout, bool pressed)
{
    QImage img = canvas(41, 25);
    QPainter p;
    begin(p, img);
    p.fillRect(img.rect(), pressed ? kBlue : kPanel);
    p.setPen(QPen(pressed ? QColor(255, 255, 255) : kStroke, 1));
    // The half-pixel offset puts the centre of a one-pixel line on the centre of a pixel, which
    // keeps lines on whole steps sharp under antialiasing. The 16 x 16 square is centred in the 41
    // x 25 button.
    const QRectF area(12.5, 4.5, 16, 16);
    // Cell coordinates count quarters of the square, 4 pixels each. In the four-pane layout i = 3
    // gives cell(2, 2, 2, 2), an 8 x 8 rectangle at (20.5, 12.5).
    auto cell = [&](double x, double y, double w, double h) {
        p.drawRect(QRectF(area.x() + x * 4, area.y() + y * 4, w * 4, h * 4));
    };
    // The layout is an index from 1 to 6, not a number of panes; any other value leaves just the
    // background.
    switch (layout) {
    case 1:
        cell(0, 0, 4, 4);
        break;
    case 2:
        for (int i = 0; i < 4; ++i)
            cell((i % 2) * 2, (i / 2) * 2, 2, 2);
        break;
    case 3: // six: one large and five small, on a 3 x 3 raster
        // The full lines at two thirds (32/3) cut off the large pane. The shorter ones at one
        // third (16/3) run only below it and to its right, which leaves two small panes on each
        // side and one in the corner.
        p.drawRect(area);
        p.drawLine(QPointF(area.x(), area.y() + 32 / 3.0),
                   QPointF(area.right(), area.y() + 32 / 3.0));
        p.drawLine(QPointF(area.x() + 32 / 3.0, area.y()),
                   QPointF(area.x() + 32 / 3.0, area.bottom()));
        p.drawLine(QPointF(area.x() + 16 / 3.0, area.y() + 32 / 3.0),
                   QPointF(area.x() + 16 / 3.0, area.bottom()));
        p.drawLine(QPointF(area.x() + 32 / 3.0, area.y() + 16 / 3.0),
                   QPointF(area.right(), area.y() + 16 / 3.0));
        break;
    case 4: // eight: one 3 x 3 and seven small on 4 x 4
        p.drawRect(area);
        p.drawLine(QPointF(area.x(), area.y() + 12), QPointF(area.right(), area.y() + 12));
        p.drawLine(QPointF(area.x() + 12, area.y()), QPointF(area.x() + 12, area.bottom()));
        // The large pane takes 12 of the 16 pixels. These short lines split the strips beside and
        // below it, giving three panes in each strip and a seventh in the corner.
        for (int i = 1; i < 3; ++i) {
            p.drawLine(QPointF(area.x() + 12, area.y() + 4 * i),
                       QPointF(area.right(), area.y() + 4 * i));
            p.drawLine(QPointF(area.x() + 4 * i, area.y() + 12),
                       QPointF(area.x() + 4 * i, area.bottom()));
        }
        break;
    case 5:
        // Neighbouring rectangles share their edges, so the inner grid lines are drawn twice in
        // the same place. For i = 5 the pane is column 2, row 1.
        for (int i = 0; i < 9; ++i)
            p.drawRect(QRectF(area.x() + (i % 3) * 16 / 3.0, area.y() + (i / 3) * 16 / 3.0,
                              16 / 3.0, 16 / 3.0));
        break;
    case 6:
        for (int i = 0; i < 16; ++i)
            cell(i % 4, i / 4, 1, 1);
        break;
    }
    p.end();
    return img;
}

// ---- Playback bar buttons -----------------------------------------------------------
QImage barButton(int w, int h, bool pressed,
                 const std::function<void(QPainter&, const QColor&)>& draw)
{
    QImage img = canvas(w, h);
    QPainter p;
    begin(p, img);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, pressed ? kBlue.darker(110) : kPanelLight);
    g.setColorAt(1, pressed ? kBlue.darker(160) : kPanel);
    p.setPen(QPen(QColor(10, 12, 16), 1));
    p.setBrush(g);
    // Insetting by half a pixel and taking one off each side keeps the whole one-pixel border
    // inside the image.
    p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 3, 3);
    // The callback inherits the border pen and the gradient brush, so it has to set its own before
    // drawing. It receives white for a pressed button and the neutral stroke colour otherwise.
    draw(p, pressed ? QColor(255, 255, 255) : kStroke);
    p.end();
    return img;
}

// x is the left edge for either direction, y the middle line and s half the height; the width is
// 1.5 times s. With s = 5.5 the triangle is 8.25 wide and 11 high. The painter keeps the changed
// pen and brush.
void triangle(QPainter& p, const QColor& c, double x, double y, double s, bool right)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    if (right)
        p.drawPolygon(QPolygonF({QPointF(x, y - s), QPointF(x + s * 1.5, y), QPointF(x, y + s)}));
    else
        p.drawPolygon(
            QPolygonF({QPointF(x + s * 1.5, y - s), QPointF(x, y), QPointF(x + s * 1.5, y + s)}));
}

QImage arrowImage(bool right)
{
    QImage img = canvas(15, 22);
    QPainter p;
    begin(p, img);
    p.fillRect(img.rect(), kPanel);
    triangle(p, kStroke, right ? 5 : 4.5, 11, 4, right);
    p.end();
    return img;
}

// ---- GIF (for the animated alarm tip) -------------------------------------------------
struct GifWriter
{
    QByteArray out;
    // GIF stores 16-bit numbers low byte first: 300 (0x012C) is written as 0x2C, 0x01.
    void u16(int v)
    {
        out.append(char(v & 0xff));
        out.append(char((v >> 8) & 0xff));
    }
};

// Frames of `size` x `size` using palette indexes; 9-bit codes with a clear
// code before the table would grow, so no real compression is needed.
QByteArray gifAnimation(const std::vector<QImage>& frames, int delayCs)
{
    // Entry 0 is reserved for transparency before any pixel is read, because the frame headers
    // below name index 0 as the transparent one.
    QVector<QRgb> palette;
    palette.append(qRgba(0, 0, 0, 0));
    for (const QImage& f : frames)
        for (int y = 0; y < f.height(); ++y)
            for (int x = 0; x < f.width(); ++x) {
                const QRgb c = f.pixel(x, y);
                // GIF pixels are either transparent or solid. Alpha below 128 becomes the single
                // transparent key and anything else is made fully opaque. The encoding loop must
                // build its key the same way, or its lookup would not match this table.
                const QRgb key = qAlpha(c) < 128 ? qRgba(0, 0, 0, 0) : (c | 0xff000000);
                if (!palette.contains(key) && palette.size() < 256)
                    palette.append(key);
            }
    // The header announces 256 entries, so the table is padded to exactly that length; a shorter
    // one would make a reader take later bytes for colours.
    while (palette.size() < 256)
        palette.append(qRgb(0, 0, 0));

    // There must be at least one frame, and all must share the first one's size, since w and h go
    // into every frame header and bound the encoding loop.
    const int w = frames.front().width(), h = frames.front().height();
    GifWriter g;
    g.out.append("GIF89a");
    g.u16(w);
    g.u16(h);
    g.out.append(char(0xF7)); // global table, 8 bits, 256 entries
    g.out.append(char(0));
    g.out.append(char(0));
    for (QRgb c : palette) {
        g.out.append(char(qRed(c)));
        g.out.append(char(qGreen(c)));
        g.out.append(char(qBlue(c)));
    }
    // This block asks for endless repetition through a loop count of 0. The length is given
    // explicitly because the data contains zero bytes, at which a plain string append would stop.
    g.out.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    for (const QImage& f : frames) {
        g.out.append("\x21\xF9\x04", 3);
        g.out.append(char(0x09)); // restore to background, transparent colour given
        // The delay is in hundredths of a second, so 40 holds a frame for 0.4 s.
        g.u16(delayCs);
        g.out.append(char(0)); // transparent index
        g.out.append(char(0));
        g.out.append(char(0x2C));
        g.u16(0);
        g.u16(0);
        g.u16(w);
        g.u16(h);
        // Zero flags mean no colour table of the frame's own and no interlacing, so the rows
        // follow from top to bottom with the global palette.
        g.out.append(char(0));
        g.out.append(char(8)); // minimum code size
        QByteArray data;
        quint32 acc = 0;
        int bits = 0;
        // Codes are packed lowest bit first. At most 7 bits wait between calls, so 9 more fit
        // easily in acc. Putting 256 and then 1 emits 0x00, keeps one bit, then emits 0x03 and
        // keeps two.
        auto put = [&](int code) {
            acc |= quint32(code) << bits;
            bits += 9;
            while (bits >= 8) {
                data.append(char(acc & 0xff));
                acc >>= 8;
                bits -= 8;
            }
        };
        int sinceClear = 0;
        // With a minimum code size of 8, code 256 clears the decoder's table and 257 ends the
        // data, while 0 to 255 each stand for one pixel's palette index.
        put(256);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const QRgb c = f.pixel(x, y);
                const QRgb key = qAlpha(c) < 128 ? qRgba(0, 0, 0, 0) : (c | 0xff000000);
                // A decoder adds a table entry for each code after the first one following a
                // clear, starting at 258. After 250 pixels it has reached 506, still short of 512,
                // where it would begin to read 10-bit codes. A 16 x 16 frame is therefore cleared
                // once on the way, after pixel 250.
                if (sinceClear == 250) {
                    put(256);
                    sinceClear = 0;
                }
                put(palette.indexOf(key));
                ++sinceClear;
            }
        put(257);
        // The last bits rarely fill a byte; the unused high bits go out as zeros.
        if (bits > 0)
            data.append(char(acc & 0xff));
        // Image data travels in blocks of at most 255 bytes, each led by its length, and the zero
        // byte after the loop ends the list. A 16 x 16 frame takes 259 codes, or 2331 bits: 292
        // bytes, sent as blocks of 255 and 37.
        for (int i = 0; i < data.size(); i += 255) {
            const QByteArray block = data.mid(i, 255);
            g.out.append(char(block.size()));
            g.out.append(block);
        }
        g.out.append(char(0));
    }
    g.out.append(char(0x3B));
    return g.out;
}

// The painter is opened directly, not through begin(), so antialiasing stays off and each pixel is
// either transparent or one solid colour. The two frames together need just four palette entries:
// transparent, two reds and white.
QImage alarmFrame(bool bright)
{
    QImage img(16, 16, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    const QColor c = bright ? QColor(255, 60, 40) : QColor(120, 20, 16);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(QPolygon({QPoint(8, 1), QPoint(15, 14), QPoint(1, 14)}));
    p.setBrush(QColor(255, 255, 255));
    p.drawRect(7, 5, 2, 5);
    p.drawRect(7, 11, 2, 2);
    p.end();
    return img;
}

} // namespace

// One line per picture this folder ships, each naming the drawing and the file: a
// list, long because the pictures are many.
int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    imagemaker::takeRoot(argc, argv);
    const QString images = "videogrid/resources/images/";
    const QString skin = "videogrid/skin/button/";

    // The order must match the angle table in ptzCursor(): index 5, for example, is both
    // "ptzleftup" and -135 degrees.
    const char* zones[] = {"ptzcenter", "ptzup",       "ptzdown",    "ptzleft",     "ptzright",
                           "ptzleftup", "ptzleftdown", "ptzrightup", "ptzrightdown"};
    for (int z = 0; z < 9; ++z)
        save(ptzCursor(z), images + zones[z] + ".png");

    save(glyphImage(Stop, kRed, false), images + "stop.png");
    save(glyphImage(Camera, kStroke, false), images + "snapshot.png");
    save(glyphImage(RecordDot, kStroke, false), images + "unrecord.png");
    save(glyphImage(Speaker, kStroke, true), images + "audio.png");
    save(glyphImage(Gear, kStroke, false), images + "configIcon.png");
    // The number in the file name is the layout index passed to countButton(), so button3 shows
    // six panes.
    for (int i = 1; i <= 6; ++i) {
        save(countButton(i, false), images + QString("button%1 normal.png").arg(i));
        save(countButton(i, true), images + QString("button%1 press.png").arg(i));
    }
    struct Top
    {
        const char* name;
        Glyph glyph;
        int width;
    };
    for (const Top& t : {Top{"play_open", Folder, 40}, Top{"play_screenshot", Camera, 39},
                         Top{"play_save", Disk, 40}}) {
        for (bool pressed : {false, true}) {
            // Capturing t by reference is sound because barButton() calls the function before it
            // returns. The 14 x 14 glyph is centred: a 40-pixel button starts it at x = 13, and y
            // = 3 leaves 3 pixels above and below.
            const QImage img = barButton(t.width, 20, pressed, [&](QPainter& p, const QColor& c) {
                drawGlyph(p, t.glyph, QRectF((t.width - 14) / 2.0, 3, 14, 14), c, true);
            });
            save(img, images + t.name + (pressed ? "_press.png" : ".png"));
        }
    }
    {
        QImage knob = canvas(23, 16);
        QPainter p;
        begin(p, knob);
        p.setPen(QPen(QColor(10, 12, 16), 1));
        // The gradient reaches 8 pixels while the disc's edge is at most 7 from its centre, so the
        // rim stays a little lighter than the darkest colour.
        QRadialGradient g(11.5, 8, 8);
        g.setColorAt(0, kGreen.lighter(130));
        g.setColorAt(1, kGreen.darker(160));
        p.setBrush(g);
        p.drawEllipse(QRectF(4.5, 1.5, 13, 13));
        p.end();
        save(knob, images + "slideBlock.png");
    }
    save(barButton(27, 23, false,
                   [](QPainter& p, const QColor& c) {
                       p.setPen(Qt::NoPen);
                       p.setBrush(c);
                       p.drawRect(QRectF(9, 6, 3.5, 11));
                       p.drawRect(QRectF(14.5, 6, 3.5, 11));
                   }),
         images + "pause.png");
    // Play is saved only in the pressed look and pause only in the normal one, so the two pictures
    // differ in background as well as in symbol.
    save(barButton(27, 23, true,
                   [](QPainter& p, const QColor& c) { triangle(p, c, 10.5, 11.5, 5.5, true); }),
         images + "play.png");
    // The suffix keeps these files apart from the plain stop.png glyph saved above into the same
    // folder.
    for (bool pressed : {false, true}) {
        const QString suffix = pressed ? "_press.png" : "_normal.png";
        save(barButton(27, 23, pressed,
                       [](QPainter& p, const QColor& c) {
                           p.setPen(Qt::NoPen);
                           p.setBrush(c);
                           p.drawRect(QRectF(8.5, 6.5, 10, 10));
                       }),
             images + "stop" + suffix);
        save(barButton(27, 23, pressed,
                       [](QPainter& p, const QColor& c) {
                           // Each triangle is 6.75 wide, so the first ends at 13.25 and the second
                           // starts at 13.5; the pair reads as one double arrow.
                           triangle(p, c, 6.5, 11.5, 4.5, true);
                           triangle(p, c, 13.5, 11.5, 4.5, true);
                       }),
             images + "fast" + suffix);
        save(barButton(27, 23, pressed,
                       [](QPainter& p, const QColor& c) {
                           triangle(p, c, 6.5, 11.5, 4.5, false);
                           triangle(p, c, 13.5, 11.5, 4.5, false);
                       }),
             images + "slow" + suffix);
    }
    save(arrowImage(false), "videogrid/resources/Resources/arrowLeft.png");
    save(arrowImage(true), "videogrid/resources/Resources/arrowRight.png");

    // Skin buttons of the live window's caption bar.
    save(glyphImage(Gear, kGreen, false), skin + "configIcon.png");
    save(glyphImage(RecordDot, kDim, false), skin + "unrecord.png");
    save(glyphImage(RecordDot, kStroke, true), skin + "record.png");
    save(glyphImage(Speaker, kDim, false), skin + "unaudio.png");
    save(glyphImage(Speaker, kGreen, true), skin + "audio.png");
    // The Ptz drawing ignores its last argument, so the colour alone tells ptz.png from ptz2.png.
    save(glyphImage(Ptz, kGreen, false), skin + "ptz.png");
    save(glyphImage(Ptz, kStroke, true), skin + "ptz2.png");
    save(glyphImage(Palette, kGreen, false), skin + "color.png");
    save(glyphImage(Palette, kStroke, true), skin + "color2.png");
    save(glyphImage(Microphone, kDim, false), skin + "untalk.png");
    save(glyphImage(Microphone, kGreen, true), skin + "talk.png");
    {
        QImage tip = canvas(9, 9);
        QPainter p;
        begin(p, tip);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 60, 40));
        p.drawRoundedRect(QRectF(0, 0, 9, 9), 3, 3);
        p.end();
        save(tip, skin + "alarmTip_small.png");
    }
    {
        // The animation is already a finished byte stream, not a QImage, so it is written directly
        // and the root folder has to be put in front of the path here.
        QFile gif(imagemaker::root() + "/" + skin + "alarmtip.gif");
        gif.open(QIODevice::WriteOnly);
        gif.write(gifAnimation({alarmFrame(true), alarmFrame(false)}, 40));
    }

    // The user label background of the main window's action bar.
    {
        QImage back = canvas(214, 19);
        QPainter p;
        begin(p, back);
        QLinearGradient g(0, 0, 0, 19);
        g.setColorAt(0, QColor(44, 50, 60));
        g.setColorAt(1, QColor(24, 28, 34));
        p.setPen(QPen(QColor(70, 84, 112), 1));
        p.setBrush(g);
        // The corner radius of 9 is half the height of 18, which makes both ends full half
        // circles.
        p.drawRoundedRect(QRectF(0.5, 0.5, 213, 18), 9, 9);
        p.end();
        save(back, "mainframe/resources/Resources/editback.png");
    }
    return 0;
}
