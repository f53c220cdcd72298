/*
 * Lets the user move or resize a child widget with the mouse inside a bounding rectangle. Hovering
 * picks the region and cursor, a press records the starting state, and moves then apply the total
 * offset from that start. The cursor doubles as the mode: the size-all cursor means move, others
 * mean resize.
 */
#include "CFramelessWidget.h"

#include "core/Settings.h"

#include <QMouseEvent>
#include <QToolButton>

using namespace overlaygeometry;

CFramelessWidget::CFramelessWidget(const QRect& bounds, QWidget* parent, bool withCloseButton)
    : QWidget(parent), m_bounds(bounds)
{
    // Without tracking, moves arrive only while a button is held, and no region would be chosen
    // before the press.
    setMouseTracking(true);
    move(bounds.topLeft());
    if (withCloseButton) {
        m_close = new QToolButton(this);
        m_close->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        m_close->setFixedSize(20, 20);
        m_close->setStyleSheet(
            QStringLiteral("QToolButton{border:0px;border-image:url(%1/button/config_close.png)}")
                .arg(skinDir()));
        connect(m_close, &QToolButton::clicked, this, &CFramelessWidget::onClose);
    }
}

void CFramelessWidget::onClose()
{
    // Closing hides the widget, which a mask's owner can read through isHidden.
    close();
}

void CFramelessWidget::mousePressEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    m_pressed = true;
    m_pressPos = pos();
    // Global coordinates, because the widget moves under the mouse during a drag. Going 30 pixels
    // right and 20 back gives an offset of 10 from the start, with no accumulated error.
    m_pressGlobal = event->globalPos();
    m_pressGeometry = geometry();
    QWidget::mousePressEvent(event);
}

void CFramelessWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressed) {
        m_region = hitTest(event->pos(), size());
        m_cursor = cursorFor(m_region);
        setCursor(m_cursor);
    } else if (m_cursor != Qt::SizeAllCursor) {
        setGeometry(
            dragResize(m_region, m_pressGeometry, event->globalPos() - m_pressGlobal, m_bounds));
    } else {
        move(dragMove(m_pressPos, event->globalPos() - m_pressGlobal, size(), m_bounds));
    }
    QWidget::mouseMoveEvent(event);
}

void CFramelessWidget::mouseReleaseEvent(QMouseEvent* event)
{
    m_pressed = false;
    setCursor(Qt::ArrowCursor);
    m_cursor = Qt::ArrowCursor;
    m_pressGeometry = geometry();
    QWidget::mouseReleaseEvent(event);
}

void CFramelessWidget::leaveEvent(QEvent* event)
{
    setCursor(Qt::ArrowCursor);
    QWidget::leaveEvent(event);
}

void CFramelessWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_close)
        m_close->move(0, 0);
}

CRegionalCoverageWidget::CRegionalCoverageWidget(const QRect& bounds, QWidget* parent)
    : CFramelessWidget(bounds, parent, true)
{
    QPalette p = palette();
    p.setColor(QPalette::All, QPalette::Window, QColor(0xFF, 0xFF, 0xFF, 0xFF));
    setPalette(p);
    setAutoFillBackground(true);
    // White under any skin (the program's style sheet would paint over the palette).
    setAttribute(Qt::WA_StyledBackground);
    // Appended so that the close button's and any earlier rules set on this widget survive.
    setStyleSheet(styleSheet() +
                  QStringLiteral("CRegionalCoverageWidget{background-color:white;}"));
}

#include "moc_CFramelessWidget.cpp"
