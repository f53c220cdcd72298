/*
 * Turns mouse input into a time of day and draws the play cursor at that time. The time is the
 * stored state; pixel positions are worked out afresh from it, the owner's zoom and the viewport
 * width, so the width must be set before they mean anything. A press tells the time bar to hold
 * off playback updates, moves shift the cursor, and the release hands over the final time. Hiding
 * the canvas in mid-press undoes the move instead.
 */
#include "CTimeCanvas.h"

#include "CTimeBar.h"
#include "TimeLineColors.h"
#include "TimeLineMath.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace {
constexpr int kTriangle = 6; // height of the cursor's end triangles
constexpr int kHalfWidth = 3;
} // namespace

CTimeCanvas::CTimeCanvas(CTimeBar* owner) : QFrame(owner), m_owner(owner)
{
    setStyleSheet(QStringLiteral("CTimeCanvas{background:rgba(0,0,0,0);}"));
}

void CTimeCanvas::setViewportSize(int width, int height)
{
    m_viewportWidth = width;
    m_viewportHeight = height;
}

int CTimeCanvas::cursorTop() const
{
    // The canvas slides up as the strip scrolls down, so adding the scroll value keeps the cursor
    // still in the viewport: scrolled by 40, it starts 40 px lower on the canvas.
    return timeline::kAxisBand + m_owner->verticalScrollBar()->value();
}

int CTimeCanvas::cursorX() const
{
    return static_cast<int>(timeline::plotXOfTime(
        m_cursorTime, timeline::plotWidth(m_owner->zoomLevel(), m_viewportWidth)));
}

QRect CTimeCanvas::cursorRect() const
{
    // Leaves one spare pixel on each side of the triangles: x - 4 to x + 4 around tips at x - 3
    // and x + 3. Widen this with the drawing in paintEvent, or a moving cursor leaves traces.
    const int top = cursorTop() - kTriangle - 1;
    const int height = timeline::kCursorRows * timeline::kRowHeight + 2 * kTriangle + 3;
    return QRect(cursorX() - kHalfWidth - 1, top, 2 * kHalfWidth + 3, height);
}

void CTimeCanvas::setCursorTime(double seconds)
{
    // Taken before the new time is stored, since cursorRect() reads m_cursorTime. A step too small
    // to move a pixel gives equal rectangles and one update.
    const QRect before = cursorRect();
    m_cursorTime = seconds;
    const QRect after = cursorRect();
    update(before);
    if (after != before)
        update(after);
}

void CTimeCanvas::moveCursorToPointer(int canvasX)
{
    setCursorTime(timeline::cursorTimeAt(canvasX, m_owner->zoomLevel(), m_viewportWidth,
                                         m_owner->horizontalScrollBar()->value()));
}

void CTimeCanvas::mousePressEvent(QMouseEvent* event)
{
    // A second button pressed during a hold must not replace the time that hideEvent goes back to.
    if (!m_pressed)
        m_timeBeforePress = m_cursorTime;
    m_pressed = true;
    emit posTimepre();
    moveCursorToPointer(event->pos().x());
}

void CTimeCanvas::mouseMoveEvent(QMouseEvent* event)
{
    if (m_pressed)
        moveCursorToPointer(event->pos().x());
}

void CTimeCanvas::mouseReleaseEvent(QMouseEvent*)
{
    // Also reached after hideEvent has ended the press, or when a second held button is let go;
    // neither reports a time.
    if (!m_pressed)
        return;
    m_pressed = false;
    // The cast drops the fraction: 59.9 is reported as 59.
    emit posTheTime(static_cast<int>(m_cursorTime));
}

void CTimeCanvas::hideEvent(QHideEvent* event)
{
    QFrame::hideEvent(event);
    // Qt still brings the held mouse's moves and release here after the window has
    // gone (Esc closed the dialog): played then, they would start playback nobody sees.
    if (!m_pressed)
        return;
    m_pressed = false;
    setCursorTime(m_timeBeforePress);
    m_owner->cancelDrag();
}

void CTimeCanvas::wheelEvent(QWheelEvent*)
{
    // Accepted and ignored: the wheel zooms (through the time bar's filter) and never
    // scrolls the strip.
}

void CTimeCanvas::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    if (!timeline::cursorVisible(m_cursorTime, m_owner->zoomLevel(), m_viewportWidth,
                                 m_owner->horizontalScrollBar()->value()))
        return;
    QPainter painter(this);
    painter.save();
    const int x = cursorX();
    const int top = cursorTop();
    const int bottom = top + timeline::kCursorRows * timeline::kRowHeight;
    painter.setPen(QPen(Qt::white, 1));
    painter.drawLine(x, top, x, bottom);
    const QPoint upLeft(x - kHalfWidth, top - kTriangle), upRight(x + kHalfWidth, top - kTriangle);
    painter.drawLine(QPoint(x, top), upLeft);
    painter.drawLine(upLeft, upRight);
    painter.drawLine(upRight, QPoint(x, top));
    const QPoint downLeft(x - kHalfWidth, bottom + kTriangle),
        downRight(x + kHalfWidth, bottom + kTriangle);
    painter.drawLine(QPoint(x, bottom), downLeft);
    painter.drawLine(downLeft, downRight);
    painter.drawLine(downRight, QPoint(x, bottom));
    // The glow fades outwards: 0.6 opacity one pixel from the line, 0.3 at two.
    painter.setPen(QPen(timeline::colors::cursorGlow(), 1));
    painter.setOpacity(0.6);
    painter.drawLine(x - 1, top, x - 1, bottom);
    painter.drawLine(x + 1, top, x + 1, bottom);
    painter.setOpacity(0.3);
    painter.drawLine(x - 2, top, x - 2, bottom);
    painter.drawLine(x + 2, top, x + 2, bottom);
    painter.restore();
}

#include "moc_CTimeCanvas.cpp"
