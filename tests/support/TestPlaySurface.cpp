/*
 * Keeps the last picture and counts deliveries, so that a test can check both; painting scales
 * that picture to the whole widget.
 */
#include "TestPlaySurface.h"

#include <QPainter>

TestPlaySurface::TestPlaySurface(QWidget* parent, QSize size) : QWidget(parent)
{
    setAttribute(Qt::WA_NativeWindow);
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(size);
}

void TestPlaySurface::presentFrame(const QImage& frame)
{
    m_frame = frame;
    ++m_presented;
    update();
}

// Asks for no repaint, unlike presentFrame(): the picture is kept only for later paint events.
void TestPlaySurface::keepFrame(const QImage& frame)
{
    m_frame = frame;
    ++m_presented;
    ++m_kept;
}

void TestPlaySurface::clearFrame()
{
    m_frame = QImage();
    ++m_cleared;
    update();
}

void TestPlaySurface::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_frame.isNull())
        painter.fillRect(rect(), background());
    else
        painter.drawImage(rect(), m_frame);
}

#include "moc_TestPlaySurface.cpp"
