/*
 * Paints tool buttons through the current style with an option record built here instead of the
 * one QToolButton would build. A paint event reaches eventFilter(), which has optionFor() read the
 * button's state into the record, draws with it and swallows the event. One filter object serves
 * the buttons it is installed on; it is made on first use and lives until destroyInstance().
 */
#include "CToolButtonPainter.h"

#include "CCaptionControls.h"
#include "ControlPictures.h"

#include <QAction>
#include <QEvent>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QToolButton>

namespace {

CToolButtonPainter* g_toolButtonPainter = nullptr;

} // namespace

CToolButtonPainter* CToolButtonPainter::instance()
{
    if (!g_toolButtonPainter)
        g_toolButtonPainter = new CToolButtonPainter;
    return g_toolButtonPainter;
}

// Qt drops a deleted object from the event filters of what it watched, so the buttons go back to
// painting themselves. Clearing the pointer lets a later instance() make a new filter, which has
// to be installed again.
void CToolButtonPainter::destroyInstance()
{
    delete g_toolButtonPainter;
    g_toolButtonPainter = nullptr;
}

QStyleOptionToolButton CToolButtonPainter::optionFor(const QToolButton* button)
{
    QStyleOptionToolButton option;
    // Must come first: it assigns the state that the lines below only add flags to.
    option.initFrom(button);
    option.iconSize = button->iconSize();
    option.text = button->text();
    option.icon = button->icon();
    option.arrowType = button->arrowType();

    const bool down = button->isDown();
    const bool checked = button->isChecked();
    if (down)
        option.state |= QStyle::State_Sunken | QStyle::State_AutoRaise;
    if (checked)
        option.state |= QStyle::State_On | QStyle::State_Selected;
    if (button->autoRaise())
        option.state |= QStyle::State_AutoRaise;
    if (!checked && !down)
        option.state |= QStyle::State_Raised;
    // With the pressed case above, State_Sunken is set either way. An idle, unchecked button
    // carries Raised and Sunken together.
    if (!down)
        option.state |= QStyle::State_Sunken;

    option.subControls = QStyle::SC_ToolButton;
    option.activeSubControls = QStyle::SC_None;
    option.features = QStyleOptionToolButton::None;
    if (button->popupMode() == QToolButton::MenuButtonPopup) {
        option.subControls |= QStyle::SC_ToolButtonMenu;
        option.features |= QStyleOptionToolButton::MenuButtonPopup;
    }
    if (!down)
        option.activeSubControls |= QStyle::SC_ToolButton;
    if (button->arrowType() != Qt::NoArrow)
        option.features |= QStyleOptionToolButton::Arrow;
    if (button->popupMode() == QToolButton::DelayedPopup)
        option.features |= QStyleOptionToolButton::PopupDelay;

    if (button->toolButtonStyle() == Qt::ToolButtonFollowStyle)
        option.toolButtonStyle = Qt::ToolButtonStyle(
            button->style()->styleHint(QStyle::SH_ToolButtonStyle, &option, button));
    else
        option.toolButtonStyle = button->toolButtonStyle();
    if (option.toolButtonStyle == Qt::ToolButtonTextBesideIcon && button->defaultAction() &&
        button->defaultAction()->priority() < QAction::NormalPriority)
        option.toolButtonStyle = Qt::ToolButtonIconOnly;

    // Without icon or arrow the text decides: an icon-only button that has just the text "Play" is
    // drawn as TextOnly, so it does not come out blank.
    if (option.icon.isNull() && option.arrowType == Qt::NoArrow) {
        if (!option.text.isEmpty())
            option.toolButtonStyle = Qt::ToolButtonTextOnly;
        else if (option.toolButtonStyle != Qt::ToolButtonTextOnly)
            option.toolButtonStyle = Qt::ToolButtonIconOnly;
    }

    option.pos = button->pos();
    option.font = button->font();
    return option;
}

bool CToolButtonPainter::eventFilter(QObject* watched, QEvent* event)
{
    auto* button = qobject_cast<QToolButton*>(watched);
    if (!button || event->type() != QEvent::Paint)
        return QObject::eventFilter(watched, event);
    const QStyleOptionToolButton option = optionFor(button);
    kova::paintControlPicture(button, CCaptionToolButton::pictureKey(button, option),
                              [&option](QStylePainter& painter) {
                                  painter.drawComplexControl(QStyle::CC_ToolButton, option);
                              });
    // Passing the event on would let the button paint its usual look over this one.
    return true;
}

#include "moc_CToolButtonPainter.cpp"
