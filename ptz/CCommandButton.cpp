#include "ptz/CCommandButton.h"

#include <QMouseEvent>

CCommandButton::CCommandButton(QWidget* parent) : QToolButton(parent)
{
    setStyleSheet(QStringLiteral("border-radius:0px;"));
}

void CCommandButton::mousePressEvent(QMouseEvent* event)
{
    QToolButton::mousePressEvent(event);
    // Only the left button starts a move: no other button's release would stop it.
    if (event->button() == Qt::LeftButton) {
        m_held = true;
        emit clicked(m_command, 1);
    }
}

void CCommandButton::mouseReleaseEvent(QMouseEvent* event)
{
    QToolButton::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton) {
        m_held = false;
        emit clicked(m_command, isCheckable() && isChecked() ? 1 : 0);
    }
}

void CCommandButton::hideEvent(QHideEvent* event)
{
    // Held, whether or not the pointer is still over the button (off it, the button
    // no longer looks pressed, but the move goes on): the release will go elsewhere.
    if (m_held && !isCheckable()) {
        m_held = false;
        setDown(false);
        emit clicked(m_command, 0);
    }
    QToolButton::hideEvent(event);
}

#include "moc_CCommandButton.cpp"
