/*
 * Stacks command buttons of full pad size, each masked to a polygon from ptzpad, and passes their
 * clicked signals on as the pad's own. Creation order matters, because button() indexes the list
 * directly.
 */
#include "ptz/CPTZButtons.h"
#include "core/Settings.h"

#include "ptz/CCommandButton.h"
#include "ptz/PtzPanelLogic.h"

#include <QRegion>

CPTZButtons::CPTZButtons(QWidget* parent) : QFrame(parent)
{
    const QString skin = skinDir();
    setStyleSheet(
        QStringLiteral(
            "QToolButton{border:0px;background-image:url(%1/button/ptz_btn_normal.png);}")
            .arg(skin) +
        QStringLiteral("QToolButton:hover{background-image:url(%1/button/ptz_btn_over.png);}")
            .arg(skin) +
        QStringLiteral("QToolButton:pressed,QPushButton:checked{background-image:url(%1/button/"
                       "ptz_btn_over.png);}")
            .arg(skin));
    setFixedSize(ptzpad::kWidth, ptzpad::kHeight);

    for (int s = 0; s < ptzpad::kSectorCount; ++s)
        addButton(ptzpad::sectorPolygon(s), ptzpad::sectorCommand(s));
    // Added last, so its index follows the sectors. Being disabled, it takes no mouse presses and
    // its command 0 is not sent.
    addButton(ptzpad::discPolygon(), 0)->setEnabled(false);
}

CCommandButton* CPTZButtons::addButton(const QPolygon& shape, int command)
{
    auto* button = new CCommandButton(this);
    button->setObjectName(QStringLiteral("PtzButtons"));
    button->setFixedSize(ptzpad::kWidth, ptzpad::kHeight);
    // The mask limits mouse input as well as drawing, so a button on top leaves presses outside
    // its shape to those below.
    button->setMask(QRegion(shape, Qt::OddEvenFill));
    button->setFocusPolicy(Qt::NoFocus);
    button->setCommand(command);
    connect(button, &CCommandButton::clicked, this, &CPTZButtons::clicked);
    m_buttons.append(button);
    return button;
}

CCommandButton* CPTZButtons::button(int s) const
{
    return s >= 0 && s < m_buttons.size() ? m_buttons[s] : nullptr;
}

#include "moc_CPTZButtons.cpp"
