/*
 * Shows the last picture delivered to a play window, scaled to the widget. Pictures arrive as a
 * QImage through presentFrame() or keepFrame(), or as raw 24-bit bytes that slot_BufferChange()
 * copies into a buffer of its own. paintEvent() prefers the QImage, falls back to the buffer and
 * then to the background colour, and draws the overlay text last. clearFrame() empties both
 * sources.
 */
#include "CVideoFrame.h"

#include <QPainter>

#include <algorithm>
#include <cstring>

namespace {

// A 24-bit frame larger than this is not a picture but a bad size.
constexpr qint64 kMaxBufferBytes = qint64(16384) * 16384 * 3;

} // namespace

CVideoFrame::CVideoFrame(QWidget* parent) : QFrame(parent), m_buffer(std::size_t(480) * 320 * 3, 0)
{
    setObjectName(QStringLiteral("CVideoFrame"));
    setMouseTracking(true);
    // The library draws into this window; Qt must neither erase it nor draw
    // it through a parent's backing store before the picture goes on.
    setAttribute(Qt::WA_NativeWindow);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    // An emit from another thread is queued by Qt, so the bytes at the address must stay readable
    // until the slot has run.
    connect(this, &CVideoFrame::sig_DataBufferChange, this, &CVideoFrame::slot_BufferChange);
    connect(this, &CVideoFrame::sig_update, this, QOverload<>::of(&CVideoFrame::update));
}

CVideoFrame::~CVideoFrame() = default;

const QColor& CVideoFrame::backgroundColor()
{
    static const QColor c(10, 20, 20);
    return c;
}

void CVideoFrame::dropNativeWindow()
{
    // The window goes before the attribute is cleared; with the attribute off, Qt no longer has to
    // give this widget a window of its own.
    if (internalWinId() || windowHandle())
        destroy(true, true);
    setAttribute(Qt::WA_NativeWindow, false);
}

void CVideoFrame::makeNativeWindow()
{
    setAttribute(Qt::WA_NativeWindow, true);
    // Asking for the id makes Qt create the window now instead of at the next show.
    winId();
}

void CVideoFrame::setOverlayText(const QString& text)
{
    if (text == m_overlayText)
        return;
    m_overlayText = text;
    update();
}

void CVideoFrame::presentFrame(const QImage& frame)
{
    const bool first = m_frame.isNull() && !frame.isNull();
    m_frame = frame;
    update();
    if (first)
        emit firstPicture();
}

void CVideoFrame::keepFrame(const QImage& frame)
{
    // Taken before the assignment, which would hide whether there was a picture. No update()
    // follows, because the picture is already on the window.
    const bool first = m_frame.isNull() && !frame.isNull();
    m_frame = frame;
    if (first)
        emit firstPicture();
}

bool CVideoFrame::directPresentation() const
{
    return m_overlayText.isEmpty() && testAttribute(Qt::WA_NativeWindow) && internalWinId() != 0;
}

void CVideoFrame::clearFrame()
{
    m_frame = QImage();
    std::fill(m_buffer.begin(), m_buffer.end(), uchar(0));
    m_bufferHasPicture = false;
    update();
}

void CVideoFrame::slot_BufferChange(ulong address, int width, int height)
{
    if (address == 0 || width <= 0 || height <= 0)
        return;
    const qint64 bytes = qint64(width) * height * 3;
    if (bytes > kMaxBufferBytes)
        return;
    // The buffer only grows: a smaller frame after a larger one reuses it.
    if (m_buffer.size() < std::size_t(bytes))
        m_buffer.assign(std::size_t(bytes), 0);
    m_bufferWidth = width;
    m_bufferHeight = height;
    std::memcpy(m_buffer.data(), reinterpret_cast<const void*>(address), std::size_t(bytes));
    noteBufferContent();
    update();
}

void CVideoFrame::noteBufferContent()
{
    // Counts only the current frame, not the leftovers of a larger one: 320 x 240 after 640 x 480
    // checks the first 230400 of 921600 bytes. A frame of zero bytes alone counts as no picture,
    // so the background colour is painted.
    const std::size_t used =
        std::min(m_buffer.size(), std::size_t(m_bufferWidth) * std::size_t(m_bufferHeight) * 3);
    m_bufferHasPicture = std::any_of(m_buffer.begin(), m_buffer.begin() + std::ptrdiff_t(used),
                                     [](uchar b) { return b != 0; });
}

void CVideoFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!m_frame.isNull()) {
        painter.drawImage(rect(), m_frame);
    } else if (m_bufferHasPicture) {
        // The row length is passed because the rows are packed, while QImage would assume rows
        // padded to 4 bytes: at width 101 a row has 303 bytes, not 304. The image borrows the
        // buffer without copying it.
        const QImage image(m_buffer.data(), m_bufferWidth, m_bufferHeight, m_bufferWidth * 3,
                           QImage::Format_RGB888);
        if (!image.isNull())
            painter.drawImage(rect(), image);
        else
            painter.fillRect(rect(), backgroundColor());
    } else {
        painter.fillRect(rect(), backgroundColor());
    }
    if (!m_overlayText.isEmpty()) {
        QFont font = painter.font();
        font.setPointSize(12);
        font.setWeight(63);
        painter.setFont(font);
        painter.setPen(QColor(255, 10, 10));
        painter.drawText(rect(), Qt::AlignCenter, m_overlayText);
    }
}

#include "moc_CVideoFrame.cpp"
