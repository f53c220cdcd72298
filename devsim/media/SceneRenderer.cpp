/*
 * Draws the pictures of one scene in two stages. The constructor paints what stays the same
 * through a clip into m_background (the tiles seen through the view, the iris tint and the
 * captions) and fills m_texture. frame() then copies that background and adds the running time,
 * the sliding texture band and the sweeping bar. No clock or outside random source is used, so
 * equal specs, indices and counts give equal pictures.
 */
#include "SceneRenderer.h"

#include "PixelFont.h"

#include <QPainter>

namespace devsim {

namespace {

constexpr int kTileColumns = 8;
constexpr int kTileRows = 6;

} // namespace

SceneRenderer::SceneRenderer(const SceneSpec& spec)
    : m_background(spec.width, spec.height, QImage::Format_RGB32), m_spec(spec)
{
    // Turns the quantised steps back into camera units: zoom 12 gives 4.0, and pan or tilt 8 gives
    // 1.0.
    const double zoom = 1.0 + spec.view.zoom / 4.0;
    const double pan = spec.view.pan / 8.0;
    const double tilt = spec.view.tilt / 8.0;
    // The view covers half the field at 1x; pan and tilt move it to the edges.
    const double vw = 0.5 / zoom;
    const double vh = 0.5 / zoom;
    // The field is 1 wide and 1 high. At 1x vw is 0.5, so pan 1 gives left = 0.5 + 0.25 - 0.25 =
    // 0.5 and the view ends exactly at 1.0; pan -1 gives left = 0.
    const double left = 0.5 + pan * (0.5 - vw / 2) - vw / 2;
    // Tilt is subtracted because up is positive for the camera while y grows downwards.
    const double top = 0.5 - tilt * (0.5 - vh / 2) - vh / 2;
    // Pixels per field unit: 704 / 0.5 = 1408 at 1x, which makes a tile 176 pixels wide and shows
    // four columns.
    const double sx = spec.width / vw;
    const double sy = spec.height / vh;

    QPainter p(&m_background);
    p.fillRect(m_background.rect(), QColor(30, 30, 40));
    const double tw = 1.0 / kTileColumns;
    const double th = 1.0 / kTileRows;
    for (int row = 0; row < kTileRows; ++row) {
        for (int col = 0; col < kTileColumns; ++col) {
            const QRectF r((col * tw - left) * sx, (row * th - top) * sy, tw * sx, th * sy);
            if (!r.intersects(QRectF(m_background.rect())))
                continue;
            const QColor c = QColor::fromHsv((col * 45 + row * 23) % 360, 150, 215);
            p.fillRect(r, c);
            p.fillRect(QRectF(r.left(), r.top(), r.width(), 2), QColor(20, 20, 20));
            p.fillRect(QRectF(r.left(), r.top(), 2, r.height()), QColor(20, 20, 20));
            const QString label = QString(QChar('A' + col)) + QString::number(row + 1);
            // A glyph is 7 cells high, so starting 3.5 cells above the centre puts the label in
            // the middle of the tile, and it grows with the zoom.
            const qreal cell = r.height() / 20;
            PixelFont::draw(p,
                            QPointF(r.center().x() - PixelFont::width(label, cell) / 2,
                                    r.center().y() - 3.5 * cell),
                            cell, label, QColor(25, 25, 25));
        }
    }
    if (spec.view.iris != 0) {
        // Each iris step adds 40 to the alpha, so the last step, 4, gives 160 and the tiles still
        // show through.
        const int alpha = qMin(200, qAbs(spec.view.iris) * 40);
        p.fillRect(m_background.rect(),
                   spec.view.iris > 0 ? QColor(255, 255, 255, alpha) : QColor(0, 0, 0, alpha));
    }
    // Fine detail (a fixed pseudo-random pattern) that moves through the lower
    // part of the picture every frame, as traffic and foliage do in a real
    // camera's picture: the stream costs what a real one costs to decode.
    m_texture = QImage(96, 96, QImage::Format_RGB32);
    // The stream is not part of the seed, so the main and extra pictures of one view carry the
    // same texture.
    quint32 seed = 0x2545F491u ^ static_cast<quint32>(spec.channel * 977 + spec.view.pan * 131 +
                                                      spec.view.tilt * 31 + spec.view.zoom);
    for (int y = 0; y < m_texture.height(); ++y) {
        for (int x = 0; x < m_texture.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            // The top byte is used because the low bits of such a generator repeat after short
            // periods. v lies in 60..209.
            const int v = 60 + int((seed >> 24) % 150);
            m_texture.setPixel(x, y, qRgb(v, (v * 3 + x) % 200 + 30, (v + y * 2) % 220 + 20));
        }
    }
    // The fixed captions.
    const qreal cell = qMax<qreal>(1, spec.height / 144.0);
    const QString caption =
        QStringLiteral("%1 CH%2 %3")
            .arg(spec.deviceName)
            .arg(spec.channel + 1, 2, 10, QChar('0'))
            .arg(spec.stream == 0 ? QStringLiteral("MAIN") : QStringLiteral("EXTRA"));
    // The strip holds a 7-cell glyph row with a cell of margin on each side. At height 576 a cell
    // is 4 pixels and the strip 38.
    p.fillRect(QRectF(0, 0, spec.width, 9 * cell + 2), QColor(0, 0, 0, 160));
    PixelFont::draw(p, QPointF(cell, cell), cell, caption, Qt::white);
    const QString ptz = QStringLiteral("P%1 T%2 Z%3 I%4")
                            .arg(spec.view.pan, 0, 10)
                            .arg(spec.view.tilt)
                            .arg(zoom, 0, 'f', 2)
                            .arg(spec.view.iris);
    p.fillRect(QRectF(0, spec.height - 9 * cell - 2, spec.width, 9 * cell + 2),
               QColor(0, 0, 0, 160));
    PixelFont::draw(p, QPointF(cell, spec.height - 8 * cell), cell, ptz, Qt::yellow);
}

QImage SceneRenderer::frame(int index, int count) const
{
    QImage image = m_background.copy();
    QPainter p(&image);
    const qreal cell = qMax<qreal>(1, m_spec.height / 144.0);
    // 40 ms a frame matches 25 frames per second: index 30 is 1200 ms and reads 00:01.20.
    const int ms = index * 40;
    const QString time = QStringLiteral("%1:%2.%3")
                             .arg(ms / 60000, 2, 10, QChar('0'))
                             .arg((ms / 1000) % 60, 2, 10, QChar('0'))
                             .arg((ms / 10) % 100, 2, 10, QChar('0'));
    const qreal tw = PixelFont::width(time, cell);
    PixelFont::draw(p, QPointF(m_spec.width - tw - cell, cell), cell, time, Qt::white);
    // The moving detail: a band across the lower third, sliding each frame.
    const int bandTop = m_spec.height * 2 / 3 - m_spec.height / 8;
    const int bandHeight = m_spec.height / 4;
    const int shift = index * qMax(2, m_spec.width / 88);
    p.setClipRect(QRect(0, bandTop, m_spec.width, bandHeight));
    // Starts at the multiple of the texture height at or above the band: for height 576 the band
    // begins at 312 and the tiles at 288. The clip rectangle cuts off what sticks out.
    for (int y = bandTop - (bandTop % m_texture.height()); y < bandTop + bandHeight;
         y += m_texture.height()) {
        // Starting left of the picture keeps its left edge covered as the texture slides. At width
        // 704 the shift is 8 pixels a frame, so frame 13 gives 104 % 96 = 8 and starts at -8.
        for (int x = -(shift % m_texture.width()); x < m_spec.width; x += m_texture.width())
            p.drawImage(x, y, m_texture);
    }
    p.setClipping(false);
    // A bar sweeping across once per clip: the picture moves in every frame.
    const qreal x = (m_spec.width - 4 * cell) * index / qMax(1, count - 1);
    // The bar ends flush with the right edge in the last frame: at 704 x 576 it is 16 wide and x
    // reaches 688. The qMax above avoids dividing by zero for a clip of one frame.
    p.fillRect(QRectF(x, 10 * cell, 4 * cell, m_spec.height - 20 * cell), QColor(255, 255, 255));
    return image;
}

} // namespace devsim
