#include "CTimeBar.h"

#include "CTimeCanvas.h"
#include "CTimePlot.h"
#include "CTimeWidget.h"
#include "TimeLineColors.h"
#include "TimeLineMath.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

using namespace timeline;

namespace {
constexpr int kAxisTop = 2;  // the axis plot's y in the strip
constexpr int kMaskTop = 17; // the end mask's y
constexpr int kNumberColumn = 20;
} // namespace

CTimeBar::CTimeBar(QWidget* parent) : QScrollArea(parent)
{
    m_plot = new CTimePlot(this);
    m_canvas = new CTimeCanvas(this);
    setWidget(m_canvas);
    setWidgetResizable(false);
    // The scroll area makes its widget fill its background; the canvas must stay clear.
    m_canvas->setAutoFillBackground(false);
    m_endMask = new CTimeWidget(this);
    // The axis is a child of the strip above the viewport; the scroll bars stay above it.
    horizontalScrollBar()->parentWidget()->raise();
    verticalScrollBar()->parentWidget()->raise();
    connect(m_canvas, &CTimeCanvas::posTimepre, this, &CTimeBar::onPosTimePre);
    connect(m_canvas, &CTimeCanvas::posTheTime, this, &CTimeBar::onPosTheTime);
    placeAxis();
}

CTimeBar::~CTimeBar() = default;

void CTimeBar::setRowKindColor(int row, int kind, const QColor& color)
{
    m_rows.setKindColor(row, kind, color);
    m_rowsPictureValid = false;
}

void CTimeBar::addRecordSegment(int row, int kind, int start, int end)
{
    m_rows.addSegment(row, kind, start, end);
    m_rowsPictureValid = false;
}

void CTimeBar::clearRecords()
{
    m_rows.clearSegments();
    m_rowsPictureValid = false;
}

void CTimeBar::setPlayTime(int seconds)
{
    if (m_dragging)
        return;
    m_canvas->setCursorTime(seconds);
    emit posPlayTheTime(seconds);
}

int CTimeBar::currentTime() const
{
    return static_cast<int>(m_canvas->cursorTime());
}

void CTimeBar::setItemCount(int count)
{
    m_rowCount = count;
    layoutContent();
    rowsChanged();
}

void CTimeBar::setZoom(int level)
{
    if (level == m_zoom)
        return;
    applyZoom(level);
}

void CTimeBar::applyZoom(int level)
{
    m_zoom = clampZoom(level);
    m_plot->setZoomLevel(m_zoom);
    layoutContent();
    rowsChanged();
}

void CTimeBar::onPosTimePre()
{
    m_dragging = true;
}

void CTimeBar::onPosTheTime(int seconds)
{
    emit posTheTime(seconds);
    m_dragging = false;
}

void CTimeBar::placeAxis()
{
    const QPoint origin = viewport()->geometry().topLeft();
    m_plot->move(origin.x() - horizontalScrollBar()->value(), origin.y() + kAxisTop);
    m_endMask->move(origin.x(), origin.y() + kMaskTop);
}

void CTimeBar::layoutContent()
{
    const int vw = viewport()->width();
    const int vh = viewport()->height();
    // The plot first: the canvas's cursor is drawn on its scale.
    m_plot->resize(plotSize(m_zoom, vw));
    m_canvas->setViewportSize(vw, vh);
    m_canvas->resize(canvasSize(m_zoom, vw, vh, m_rowCount));
    m_endMask->resize(endMaskSize(vw));
    placeAxis();
}

void CTimeBar::rowsChanged()
{
    m_rowsPictureValid = false;
    viewport()->update();
}

bool CTimeBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_canvas && event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        const QPoint angle = wheel->angleDelta();
        const int delta = angle.y() != 0 ? angle.y() : angle.x();
        // A touchpad sends turns of no angle at the start and end of a gesture: they
        // are not a zoom.
        if (delta != 0) {
            const WheelZoom zoom = wheelZoom(m_zoom, delta, static_cast<int>(wheel->position().x()),
                                             horizontalScrollBar()->value(), viewport()->width());
            applyZoom(zoom.level);
            horizontalScrollBar()->setValue(zoom.scroll);
            emit zoomChanged(zoom.level);
        }
    }
    return QScrollArea::eventFilter(watched, event);
}

bool CTimeBar::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::Resize) {
        layoutContent();
        m_rowsPictureValid = false;
    }
    return QScrollArea::viewportEvent(event);
}

void CTimeBar::scrollContentsBy(int dx, int dy)
{
    QScrollArea::scrollContentsBy(dx, dy);
    placeAxis();
    rowsChanged();
    m_canvas->update();
}

void CTimeBar::paintEvent(QPaintEvent* event)
{
    const QSize size = viewport()->size();
    m_canvas->setViewportSize(size.width(), size.height());
    const qreal ratio = viewport()->devicePixelRatioF();
    if (!m_rowsPictureValid || m_rowsPicture.size() != size * ratio ||
        m_rowsPicture.devicePixelRatioF() != ratio) {
        if (m_rowsPicture.size() != size * ratio)
            m_rowsPicture = QImage(size * ratio, QImage::Format_RGB32);
        m_rowsPicture.setDevicePixelRatio(ratio);
        renderRows(m_rowsPicture, size);
        m_rowsPictureValid = true;
    }
    QPainter painter(viewport());
    const QRect exposed = event->rect();
    painter.drawImage(exposed, m_rowsPicture,
                      QRectF(exposed.topLeft() * ratio, exposed.size() * ratio));
}

void CTimeBar::renderRows(QImage& picture, const QSize& size) const
{
    // Bars are filled straight into the picture's pixels where it has one pixel per
    // point: a zoomed-out day has thousands of bars of a pixel or two, and a painter
    // call per bar would cost more than the bars.
    const bool directFill =
        picture.devicePixelRatioF() == 1.0 && picture.format() == QImage::Format_RGB32;
    uchar* const bits = directFill ? picture.bits() : nullptr;
    const qsizetype bytesPerLine = picture.bytesPerLine();
    QPainter painter(&picture);
    auto fillBar = [&](const QRect& rect, const QColor& color) {
        const QRect r = rect.intersected(QRect(QPoint(0, 0), size));
        if (!bits) {
            painter.fillRect(r, color);
            return;
        }
        const QRgb rgb = color.rgb();
        for (int y = r.top(); y <= r.bottom(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(bits + y * bytesPerLine);
            std::fill(line + r.left(), line + r.left() + r.width(), rgb);
        }
    };

    const int vw = size.width();
    const int vh = size.height();
    const int scroll = horizontalScrollBar()->value();
    const int rowsTop = kAxisBand - verticalScrollBar()->value();
    const QColor band = colors::band();

    painter.fillRect(0, 0, vw, vh, band);
    painter.fillRect(kMargin, kAxisBand, std::max(0, vw - 2 * kMargin), vh, colors::dayArea());
    painter.fillRect(0, kAxisBand, kMargin, vh, band);

    // Times a little beyond both ends of the band, so that a span whose pixels touch
    // the band is visited; drawnSpan decides the pixels.
    const int width = plotWidth(m_zoom, vw);
    const double secondsPerPixel =
        width > 2 * kMargin ? double(kDaySeconds) / (width - 2 * kMargin) : double(kDaySeconds);
    const double from = visibleStartTime(m_zoom, vw, scroll) - 2 * secondsPerPixel;
    const double to = visibleEndTime(m_zoom, vw, scroll) + 2 * secondsPerPixel;

    QFont numberFont = painter.font();
    numberFont.setPointSize(10);
    painter.setFont(numberFont);
    const QPen numberPen(Qt::white, 2);
    const QPen separatorPen(colors::separator(), 2);
    for (int i = 0; i < m_rowCount; ++i) {
        const int y = rowsTop + i * kRowHeight;
        if (y + kRowHeight < 0)
            continue;
        if (y > vh)
            break;
        painter.setPen(numberPen);
        painter.drawText(QRect(0, y, kNumberColumn, kRowHeight), Qt::AlignCenter,
                         QString::number(i + 1));
        if (m_rows.hasRow(i)) {
            // Same-coloured spans that touch are filled as one rectangle: the picture is
            // the same, with far fewer fills when a zoomed-out day has many segments.
            QColor pendingColor;
            std::optional<PixelSpan> pending;
            auto flush = [&] {
                if (pending)
                    fillBar(QRect(pending->left, y + 1, pending->right - pending->left, kRowHeight),
                            pendingColor);
                pending.reset();
            };
            m_rows.visitSpans(i, from, to, [&](const QColor& color, int start, int end) {
                const std::optional<PixelSpan> span = drawnSpan(m_zoom, vw, scroll, start, end);
                if (!span)
                    return;
                if (pending && color == pendingColor && span->left <= pending->right &&
                    span->right >= pending->left) {
                    pending->left = std::min(pending->left, span->left);
                    pending->right = std::max(pending->right, span->right);
                    return;
                }
                flush();
                pending = span;
                pendingColor = color;
            });
            flush();
        }
        painter.setPen(separatorPen);
        painter.drawLine(kMargin + 1, y + kRowHeight, vw - kMargin - 1, y + kRowHeight);
    }
    painter.fillRect(0, 0, vw, kAxisBand, band);
}

#include "moc_CTimeBar.cpp"
