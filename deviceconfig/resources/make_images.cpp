// Draws the configuration window's function-button icons and the pages'
// loading animation. Run once after changing a picture:
//   cmake --build build-test --target make_deviceconfig_images
//   QT_QPA_PLATFORM=offscreen build-test/imagemaker/make_deviceconfig_images <repository root>
// and commit the files it writes (deviceconfig/skin/deviceconfig_buttons/).
#include "ImageMaker.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <functional>
#include <vector>

namespace {

const QColor kStroke(214, 224, 236);
const QColor kAccent(46, 156, 219);
const QColor kRed(226, 58, 48);
// Relative to the repository root and ending in a slash, so file names are appended directly.
const QString kFolder = QStringLiteral("deviceconfig/skin/deviceconfig_buttons/");

using Glyph = std::function<void(QPainter&)>;

// A 48 x 48 button icon in the stroke colour.
void icon(const QString& name, const Glyph& glyph)
{
    imagemaker::save(imagemaker::draw(48, 48,
                                      [&glyph](QPainter& p, const QRectF&) {
                                          // Pen and brush are set before every glyph, so a glyph
                                          // sets only what differs from a plain outline.
                                          p.setPen(QPen(kStroke, 2.5, Qt::SolidLine, Qt::RoundCap,
                                                        Qt::RoundJoin));
                                          p.setBrush(Qt::NoBrush);
                                          glyph(p);
                                      }),
                     kFolder + name);
}

// A GIF of 8-bit frames without LZW compression: a clear code before every 254
// pixels keeps every code 9 bits wide.
class GifWriter
{
public:
    GifWriter(int width, int height, const std::vector<QRgb>& palette)
        : m_width(width), m_height(height)
    {
        m_out += "GIF89a";
        word(width);
        word(height);
        m_out += char(0xF7); // global colour table of 256 entries
        m_out += char(0);
        m_out += char(0);
        // The header announces 256 colours, so the table is always filled to that length; entries
        // missing from the palette become black.
        for (int i = 0; i < 256; ++i) {
            const QRgb c = i < int(palette.size()) ? palette[size_t(i)] : 0;
            m_out += char(qRed(c));
            m_out += char(qGreen(c));
            m_out += char(qBlue(c));
        }
        // The length is given because the data contains zero bytes, at which a plain string
        // conversion would stop.
        m_out += QByteArray("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19); // loop forever
    }
    // Appends one full picture. pixels holds palette indexes row by row and must have width times
    // height entries, which is not checked; delayCs is in hundredths of a second.
    void frame(const std::vector<uint8_t>& pixels, int delayCs)
    {
        m_out += QByteArray("\x21\xF9\x04\x00", 4);
        word(delayCs);
        m_out += char(0);
        m_out += char(0);
        m_out += char(0x2C);
        word(0);
        word(0);
        word(m_width);
        word(m_height);
        m_out += char(0);
        // With 8 bits per pixel, code 256 means clear and 257 means end, and codes start out 9
        // bits wide.
        m_out += char(8); // minimum code size
        QByteArray codes;
        uint32_t bits = 0;
        int bitCount = 0;
        // Packs codes with the lowest bit first. After a clear code (256) one byte 0 goes out and
        // a single 1 bit waits; pixel 5 then makes 1 + 5 * 2 = 11, which goes out as the next
        // byte, leaving two bits.
        auto put = [&](int code) {
            bits |= uint32_t(code) << bitCount;
            bitCount += 9;
            while (bitCount >= 8) {
                codes += char(bits & 0xFF);
                bits >>= 8;
                bitCount -= 8;
            }
        };
        for (size_t i = 0; i < pixels.size(); ++i) {
            // A decoder adds one table entry for each code after the first, starting at 258. After
            // 254 pixels the last entry is 510, one short of the point where it would begin to
            // read 10-bit codes.
            if (i % 254 == 0)
                put(256);
            put(pixels[i]);
        }
        put(257);
        // The last bits rarely fill a byte; the unused upper bits stay zero.
        if (bitCount > 0)
            codes += char(bits & 0xFF);
        // GIF data travels in blocks of at most 255 bytes, each led by its length. A 124 x 124
        // frame has 15376 pixels, 61 clear codes and an end code, which makes 17368 bytes in 69
        // blocks.
        for (int i = 0; i < codes.size(); i += 255) {
            const QByteArray block = codes.mid(i, 255);
            m_out += char(block.size());
            m_out += block;
        }
        // A block of length zero ends the picture's data.
        m_out += char(0);
    }
    bool save(const QString& path)
    {
        // The closing byte is added to the buffer itself, so save is to be called once, after the
        // last frame.
        m_out += char(0x3B);
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(m_out) == m_out.size();
    }

private:
    void word(int v)
    {
        // GIF stores 16-bit numbers low byte first: 124 becomes 7C 00.
        m_out += char(v & 0xFF);
        m_out += char((v >> 8) & 0xFF);
    }
    QByteArray m_out;
    int m_width, m_height;
};

void loadingAnimation()
{
    const int size = 124;
    std::vector<QRgb> palette;
    const QColor bg(45, 63, 91);
    for (int i = 0; i < 256; ++i) // background to accent, in 256 steps
        palette.push_back(qRgb(bg.red() + (kAccent.red() - bg.red()) * i / 255,
                               bg.green() + (kAccent.green() - bg.green()) * i / 255,
                               bg.blue() + (kAccent.blue() - bg.blue()) * i / 255));
    GifWriter gif(size, size, palette);
    const int frames = 12;
    for (int f = 0; f < frames; ++f) {
        QImage img(size, size, QImage::Format_RGB32);
        img.fill(bg);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        for (int d = 0; d < frames; ++d) {
            // Steps since dot d was the leading one. Adding frames keeps the remainder from going
            // negative: for f = 0 and d = 1 it is 11, the oldest and faintest dot with an alpha of
            // 1/12, while d = f is opaque.
            const int age = (f - d + frames) % frames;
            const double angle = 2 * M_PI * d / frames;
            // The centres lie 40 pixels from the middle and the dots have radius 8, so the drawing
            // reaches 48 of the 62 pixels to the edge.
            const QPointF c(size / 2 + 40 * std::cos(angle), size / 2 + 40 * std::sin(angle));
            QColor dot = kAccent;
            dot.setAlphaF(1.0 - age / double(frames));
            p.setPen(Qt::NoPen);
            p.setBrush(dot);
            p.drawEllipse(c, 8, 8);
        }
        // Painting has to be finished before the pixels are read.
        p.end();
        std::vector<uint8_t> pixels;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const QColor c = img.pixelColor(x, y);
                // Blue differs most between the two colours (91 to 219, a span of 128, against 93
                // for green and 1 for red), so it gives the finest measure of the mix. A blue of
                // 155 becomes index 64 * 255 / 128 = 127. If the colours change, their blue values
                // must stay apart, as span is a divisor.
                const int span = kAccent.blue() - bg.blue();
                pixels.push_back(uint8_t(qBound(0, (c.blue() - bg.blue()) * 255 / span, 255)));
            }
        // Twelve frames of 8 hundredths make one turn in 0.96 seconds.
        gif.frame(pixels, 8);
    }
    gif.save(imagemaker::root() + QLatin1Char('/') + kFolder +
             QStringLiteral("loading_124_124.gif"));
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    // Checked after the application object is built, because Qt removes its own options from argc
    // and argv.
    if (argc < 2)
        return 2;
    // Must come before any drawing, since loadingAnimation builds its output path from root().
    imagemaker::takeRoot(argc, argv);

    icon("General.png", [](QPainter& p) { // sliders
        for (int i = 0; i < 3; ++i) {
            const int y = 12 + i * 12;
            p.drawLine(8, y, 40, y);
            p.setBrush(kAccent);
            // The knobs step right as they go down: (14, 12), (24, 24) and (34, 36).
            p.drawEllipse(QPointF(14 + i * 10, y), 4, 4);
            p.setBrush(Qt::NoBrush);
        }
    });
    icon("EncodeConfig.png", [](QPainter& p) { // film frame
        p.drawRoundedRect(QRectF(6, 10, 36, 28), 3, 3);
        p.setBrush(kAccent);
        p.drawPolygon(QPolygonF({QPointF(20, 17), QPointF(31, 24), QPointF(20, 31)}));
    });
    icon("AlarmInOut.png", [](QPainter& p) { // bell
        QPainterPath bell;
        bell.moveTo(12, 34);
        bell.cubicTo(16, 30, 14, 10, 24, 10);
        bell.cubicTo(34, 10, 32, 30, 36, 34);
        bell.closeSubpath();
        p.drawPath(bell);
        p.setBrush(kRed);
        p.drawEllipse(QPointF(24, 38), 3.5, 3.5);
    });
    icon("Network.png", [](QPainter& p) { // three linked nodes
        p.drawLine(24, 12, 12, 36);
        p.drawLine(24, 12, 36, 36);
        // The nodes are drawn after the lines, so their filled discs cover the line ends.
        p.setBrush(kAccent);
        for (const QPointF c : {QPointF(24, 12), QPointF(12, 36), QPointF(36, 36)})
            p.drawEllipse(c, 5, 5);
    });
    icon("DiskManager.png", [](QPainter& p) { // drum of a disk
        p.drawEllipse(QRectF(10, 8, 28, 10));
        p.drawLine(10, 13, 10, 35);
        p.drawLine(38, 13, 38, 35);
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock;
        // starting at 180 and sweeping 180 gives the lower half of the ellipse.
        p.drawArc(QRectF(10, 30, 28, 10), 180 * 16, 180 * 16);
        p.setPen(QPen(kAccent, 2.5));
        p.drawArc(QRectF(10, 20, 28, 10), 180 * 16, 180 * 16);
    });
    icon("UserManager.png", [](QPainter& p) { // head and shoulders
        p.drawEllipse(QPointF(24, 16), 7, 7);
        // Starting at 0 instead gives the upper half, which forms the shoulders.
        p.drawArc(QRectF(10, 26, 28, 22), 0, 180 * 16);
    });
    icon("SystemConfig.png", [](QPainter& p) { // gear
        // Eight teeth, 45 degrees apart, run from radius 12 to 17 around the ring of radius 11.
        for (int i = 0; i < 8; ++i) {
            const double a = M_PI * i / 4;
            p.drawLine(QPointF(24 + 12 * std::cos(a), 24 + 12 * std::sin(a)),
                       QPointF(24 + 17 * std::cos(a), 24 + 17 * std::sin(a)));
        }
        p.drawEllipse(QPointF(24, 24), 11, 11);
        p.setBrush(kAccent);
        p.drawEllipse(QPointF(24, 24), 4, 4);
    });
    icon("DropOut.png", [](QPainter& p) { // door with an arrow out
        p.drawRect(QRectF(8, 8, 20, 32));
        p.setPen(QPen(kRed, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(20, 24, 40, 24);
        p.drawLine(34, 18, 40, 24);
        p.drawLine(34, 30, 40, 24);
    });
    loadingAnimation();
    return 0;
}
