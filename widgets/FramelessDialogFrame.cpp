/*
 * Gives a frameless dialog its look and its dragging from outside, through event filters. The
 * filter on the dialog handles its show, paint, resize and left-button events. On show the frame
 * also filters the dialog's native window, where mouse events arrive earlier, and uses the first
 * one to correct the position Qt holds. A press starts the drag state that later moves read and
 * the release clears. The frame is a child object of the dialog and is deleted with it.
 */
#include "widgets/FramelessDialogFrame.h"

#include <QBitmap>
#include <QEvent>
#include <QFont>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QWidget>

FramelessDialogFrame::FramelessDialogFrame(QWidget* dialog) : FramelessDialogFrame(dialog, Style())
{
}

FramelessDialogFrame::FramelessDialogFrame(QWidget* dialog, const Style& style)
    : QObject(dialog), m_dialog(dialog), m_style(style)
{
    dialog->installEventFilter(this);
    // Lightness runs from 0 to 255: white is 255 and counts as light, a grey of 0x3a is 58 and
    // does not.
    if (m_style.background.isValid() && m_style.background.lightness() > 127)
        markLightPanel(dialog);
    // A dialog that already has its size may get no further resize event, so it is masked here; an
    // empty one waits for its first resize.
    if (m_style.maskRadius > 0 && !dialog->size().isEmpty())
        dialog->setMask(roundedMask(dialog->size(), m_style.maskRadius));
}

void FramelessDialogFrame::markLightPanel(QWidget* panel)
{
    panel->setProperty("lightPanel", true);
    // A style sheet rule with the property reaches widgets only when they are polished
    // again.
    QList<QWidget*> widgets = panel->findChildren<QWidget*>();
    // findChildren() returns descendants only, so the panel itself is added.
    widgets.prepend(panel);
    for (QWidget* widget : widgets) {
        widget->style()->unpolish(widget);
        widget->style()->polish(widget);
    }
}

QBitmap FramelessDialogFrame::roundedMask(const QSize& size, int radius)
{
    QBitmap mask(size);
    // A new bitmap holds arbitrary bits. Pixels left at color0 are cut from the window, those
    // painted color1 stay.
    mask.fill(Qt::color0);
    QPainter painter(&mask);
    painter.setRenderHint(QPainter::Antialiasing);
    const int w = size.width();
    const int h = size.height();
    const int d = 2 * radius;
    QPainterPath path;
    // The outline runs anticlockwise from the top left. With radius 6, d is 12 and the first arc
    // goes from (6, 0) to (0, 6).
    path.moveTo(radius, 0);
    path.arcTo(0, 0, d, d, 90, 90);
    path.lineTo(0, h - radius);
    path.arcTo(0, h - d, d, d, 180, 90);
    path.lineTo(w, h);
    path.arcTo(w - d, h - d, d, d, 270, 90);
    path.lineTo(w, radius);
    path.arcTo(w - d, 0, d, d, 0, 90);
    path.lineTo(radius, 0);
    painter.setPen(Qt::color1);
    painter.setBrush(Qt::color1);
    painter.drawPath(path);
    return mask;
}

void FramelessDialogFrame::paintFrame(QPainter& painter, const QWidget* dialog, const Style& style)
{
    const int w = dialog->width();
    const int h = dialog->height();
    // Rectangles are given by their inclusive corners.
    const QRect titleBar(QPoint(1, 1), QPoint(w - 2, kTitleBarBottom));

    if (style.background.isValid()) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(style.background);
        painter.drawRoundedRect(QRect(0, 0, w - 1, h - 1), 5.0, 5.0, Qt::AbsoluteSize);
        // Brings the caller's pen back: with NoPen left set, the border below would not show.
        painter.restore();
    }

    QLinearGradient gradient(0, 0, 0, style.gradientHeight);
    gradient.setColorAt(0, style.gradientTop);
    gradient.setColorAt(1, style.gradientBottom);
    painter.fillRect(titleBar, gradient);

    painter.setOpacity(0.6);
    // Three pixel rows, 35 to 37; the first lies over the title bar's last row.
    painter.fillRect(QRect(QPoint(1, kTitleBarBottom), QPoint(w - 2, kTitleBarBottom + 2)),
                     Qt::gray);
    if (style.roundedBorder) {
        painter.setBrush(Qt::transparent);
        painter.drawRoundedRect(QRect(0, 0, w - 1, h - 1), 5.0, 5.0, Qt::AbsoluteSize);
    }
    painter.setOpacity(1.0);

    QFont font = painter.font();
    font.setPointSize(11);
    font.setWeight(QFont::Bold);
    painter.setFont(font);
    painter.setPen(style.title);
    painter.drawText(titleBar, Qt::AlignCenter, dialog->windowTitle());
}

bool FramelessDialogFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window) {
        switch (event->type()) {
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            takeTruePosition(static_cast<QMouseEvent*>(event));
            break;
        default:
            break;
        }
        // Not consumed, so the event goes on to the widgets after the position is corrected.
        return false;
    }
    if (watched != m_dialog)
        return false;
    switch (event->type()) {
    case QEvent::Show:
        watchWindow();
        return false;
    case QEvent::Paint: {
        // Painted before the dialog's own paint event, which draws over it.
        QPainter painter(m_dialog);
        paintFrame(painter, m_dialog, m_style);
        // The painter ends on return, before the dialog's own paint event opens another on the
        // same widget.
        return false;
    }
    case QEvent::Resize:
        if (m_style.maskRadius > 0)
            m_dialog->setMask(roundedMask(m_dialog->size(), m_style.maskRadius));
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        return handleMouse(static_cast<QMouseEvent*>(event));
    default:
        return false;
    }
}

void FramelessDialogFrame::watchWindow()
{
    m_positionChecked = false;
    QWindow* window = m_dialog->windowHandle();
    // The filter is already on this window; it moves only when the dialog has a different native
    // window.
    if (window == m_window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (m_window)
        m_window->installEventFilter(this);
}

void FramelessDialogFrame::takeTruePosition(const QMouseEvent* event)
{
    // Once per show: later moves are the frame's own drags, which Qt knows, and an event
    // from before a move's end would tell an old place.
    if (m_positionChecked || m_dragging)
        return;
    m_positionChecked = true;
    // An event at (640, 400) on the screen and (40, 10) in the window puts the window at (600,
    // 390).
    const QPoint truePosition = (event->screenPos() - event->localPos()).toPoint();
    if (truePosition != m_window->position())
        m_window->setPosition(truePosition);
}

bool FramelessDialogFrame::handleMouse(QMouseEvent* event)
{
    // A press reaches the dialog only when no child control took it: the dialog's own
    // empty area, or a child (a label) that lets presses through.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (event->button() != Qt::LeftButton)
            return false;
        m_dragging = true;
        // Pressed at (500, 300) in a dialog at (420, 280), the offset is (80, 20); a move to (510,
        // 310) then puts the dialog at (430, 290).
        m_pressOffset = event->globalPos() - m_dialog->frameGeometry().topLeft();
        event->accept();
        // Returning true keeps the event from the dialog's own mouse handlers.
        return true;
    case QEvent::MouseMove:
        // The held button is checked too, so a dialog whose release never arrived does not follow
        // the bare cursor.
        if (!m_dragging || !(event->buttons() & Qt::LeftButton))
            return false;
        m_dialog->move(event->globalPos() - m_pressOffset);
        event->accept();
        return true;
    case QEvent::MouseButtonRelease:
        if (!m_dragging || event->button() != Qt::LeftButton)
            return false;
        m_dragging = false;
        event->accept();
        return true;
    default:
        return false;
    }
}

#include "moc_FramelessDialogFrame.cpp"
