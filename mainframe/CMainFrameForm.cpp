/*
 * Builds the main window's widget tree in code, with a display area on top and an action bar of
 * two panels and a strip below it. setupUi creates the outer layout and the bar first, because the
 * setup helpers add their frames to verticalLayout_2, ActionBar and gridLayout_2 and would
 * dereference null without them. Texts and slot connections come last, when every widget exists.
 * Object names matter beyond debugging: the "#name" style rules and connectSlotsByName both look
 * widgets up by them. Widgets are freed through their Qt parents, so the form deletes nothing
 * itself.
 */
#include "mainframe/CMainFrameForm.h"

#include "videogrid/CVideoWnd.h"
#include "widgets/TextFit.h"

#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>
#include <QSlider>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Bare declarations without a selector: each user wraps them in its own "#name{%1}", which keeps
// the gradient and border off the frame's children.
const char* const kPanelGradient =
    "background:qlineargradient(spread:pad, x1:0, y1:1, x2:0, y2:0, stop:0 rgb(52,68,102), "
    "stop:1 rgb(39,54 ,81));border:1px solid rgb(70,84,112);";

// The 16 pixel square matches the height given to the volume slider, so the tool row stays level.
// The caller still has to add the button to a layout.
QToolButton* smallToolButton(QWidget* parent, const char* name)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFixedSize(16, 16);
    return button;
}

// The QFrame selector reaches the label because QLabel derives from QFrame. Only the colour comes
// from the style sheet; the size is set through the font.
QLabel* whiteLabel(QWidget* parent, const char* name, int pointSize)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    QFont font = label->font();
    font.setPointSize(pointSize);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("QFrame{color:white;}"));
    return label;
}

} // namespace

void CMainFrameClass::setupUi(QWidget* window)
{
    // A layout constructed with a widget installs itself on it, so setupUi needs a window that has
    // no layout yet and can run once per window.
    verticalLayout_2 = new QVBoxLayout(window);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);

    // Added to the vertical layout before ActionBar, which puts the video grid above the bar.
    setupDisplayBox(window);
    ActionBar = new QFrame(window);
    ActionBar->setObjectName(QStringLiteral("ActionBar"));
    ActionBar->setStyleSheet(QStringLiteral("#ActionBar{background:rgb(36,38,43);}"));
    gridLayout_2 = new QGridLayout(ActionBar);
    gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
    gridLayout_2->setSpacing(1);
    gridLayout_2->setContentsMargins(0, 0, 0, 0);

    setupSystemPanel();
    setupToolPanel();
    setupClockStrip();
    verticalLayout_2->addWidget(ActionBar);

    retranslateUi(window);
    // Connects slots of the window named on_<object name>_<signal> to the children with those
    // object names, so it has to follow the creation and naming of the widgets.
    QMetaObject::connectSlotsByName(window);
}

// The grid of video windows over the whole upper part.
void CMainFrameClass::setupDisplayBox(QWidget* window)
{
    DisplayBox = new QFrame(window);
    DisplayBox->setObjectName(QStringLiteral("DisplayBox"));
    DisplayBox->setStyleSheet(QStringLiteral("#DisplayBox{border:0px;background:rgb(20,20,20);}"));
    verticalLayout = new QVBoxLayout(DisplayBox);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(6);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    m_videoWnd = new CVideoWnd(DisplayBox);
    m_videoWnd->setObjectName(QStringLiteral("m_videoWnd"));
    m_videoWnd->setMinimumSize(400, 300);
    m_videoWnd->setMaximumSize(1000000, 1000000);
    m_videoWnd->setStyleSheet(QStringLiteral("#m_videoWnd{border:0px;}"));
    verticalLayout->addWidget(m_videoWnd);
    verticalLayout_2->addWidget(DisplayBox);
}

// The action bar's left panel: the logo.
void CMainFrameClass::setupSystemPanel()
{
    m_sysShow = new QFrame(ActionBar);
    m_sysShow->setObjectName(QStringLiteral("m_sysShow"));
    m_sysShow->setMinimumSize(250, 60);
    m_sysShow->setMaximumWidth(333);
    // The first rule is tied to the frame's name, the second is not: frames and labels placed
    // inside the panel inherit the white text.
    m_sysShow->setStyleSheet(
        QStringLiteral("#m_sysShow{%1}\nQFrame{color:white;}").arg(QLatin1String(kPanelGradient)));
    gridLayout = new QGridLayout(m_sysShow);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(0);
    gridLayout->setContentsMargins(25, 9, 25, 0);
    widgetLogo = new QWidget(m_sysShow);
    widgetLogo->setObjectName(QStringLiteral("widgetLogo"));
    gridLayout->addWidget(widgetLogo, 0, 0);
    gridLayout_2->addWidget(m_sysShow, 0, 0);
}

// The action bar's right panel: more functions, sound and its volume, hiding the bar.
void CMainFrameClass::setupToolPanel()
{
    qqq = new QFrame(ActionBar);
    qqq->setObjectName(QStringLiteral("qqq"));
    qqq->setStyleSheet(QStringLiteral("#qqq{%1}").arg(QLatin1String(kPanelGradient)));
    horizontalLayout = new QHBoxLayout(qqq);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(25, 0, 0, 0);
    m_tools = new QFrame(qqq);
    m_tools->setObjectName(QStringLiteral("m_tools"));
    m_tools->setStyleSheet(QStringLiteral("#m_tools{border:0px;}"));
    laybtn = new QHBoxLayout(m_tools);
    laybtn->setObjectName(QStringLiteral("laybtn"));
    laybtn->setSpacing(6);
    laybtn->setContentsMargins(0, 1, 3, 0);
    toolButtonMore = smallToolButton(m_tools, "toolButtonMore");
    toolButtonSound = smallToolButton(m_tools, "toolButtonSound");
    // Checkable, so the button itself holds the on or off state; toolButtonMore stays a plain push
    // button.
    toolButtonSound->setCheckable(true);
    horizontalSliderSound = new QSlider(Qt::Horizontal, m_tools);
    horizontalSliderSound->setObjectName(QStringLiteral("horizontalSliderSound"));
    horizontalSliderSound->setMaximumSize(100, 16);
    horizontalSliderSound->setMinimumHeight(16);
    // QSlider starts at 0 by default, so the volume runs from 0 to 255. Without focus the slider
    // does not take the arrow keys.
    horizontalSliderSound->setMaximum(255);
    horizontalSliderSound->setFocusPolicy(Qt::NoFocus);
    m_btnHide = smallToolButton(m_tools, "m_btnHide");
    m_btnHide->setCheckable(true);
    laybtn->addWidget(toolButtonMore);
    laybtn->addWidget(toolButtonSound);
    laybtn->addWidget(horizontalSliderSound);
    laybtn->addWidget(m_btnHide);
    horizontalLayout->addWidget(m_tools);
    gridLayout_2->addWidget(qqq, 0, 1);
}

// The strip under the panels: clock and CPU load.
void CMainFrameClass::setupClockStrip()
{
    frame = new QFrame(ActionBar);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setMinimumHeight(25);
    // This selector names no object, so it also matches the labels in the strip, which are
    // QFrames: they take the gradient and the top border too, and with it the frame that the
    // indent below deals with.
    frame->setStyleSheet(QStringLiteral(
        "QFrame{border:0px;border-top:1px solid rgb(25,109,182);"
        "background:qlineargradient(spread:pad, x1:0, y1:0, x2:0, y2:1, stop:0 rgba(9, 75, 162, "
        "255), stop:1 rgba(6, 52, 118, 255));}"));
    layoutWidget = new QWidget(frame);
    layoutWidget->setObjectName(QStringLiteral("layoutWidget"));
    // The strip's texts take the room they need (the clock's width varies by day).
    auto* stripLayout = new QHBoxLayout(frame);
    stripLayout->setContentsMargins(4, 0, 4, 0);
    stripLayout->addWidget(layoutWidget);
    gridLayout_3 = new QGridLayout(layoutWidget);
    gridLayout_3->setObjectName(QStringLiteral("gridLayout_3"));
    gridLayout_3->setSpacing(0);
    gridLayout_3->setContentsMargins(0, 0, 0, 0);
    m_lbTime = whiteLabel(layoutWidget, "m_lbTime", 11);
    m_lbTime->setFixedHeight(20);
    label_2 = whiteLabel(layoutWidget, "label_2", 10);
    label_2->setMaximumWidth(35);
    // The style sheet gives the label a frame, and a framed label without an indent of
    // its own is indented by half an "x": "CPU:" would then run past its 35 pixels.
    label_2->setIndent(0);
    m_lbCPU = whiteLabel(layoutWidget, "m_lbCPU", 10);
    // The figure changes every second: the label keeps room for the widest it can be
    // ("100%"), so the strip never lays out a text wider than its room.
    m_lbCPU->ensurePolished();
    // The label must be polished before this: only then do its font metrics and size hint reflect
    // the style sheet. The text set here serves for measuring only; retranslateUi replaces it,
    // while the minimum width taken from it stays.
    m_lbCPU->setText(textfit::widestText(m_lbCPU->fontMetrics(), QStringLiteral("000%")));
    m_lbCPU->setMinimumWidth(m_lbCPU->sizeHint().width());
    gridLayout_3->addWidget(m_lbTime, 0, 0);
    gridLayout_3->addWidget(label_2, 0, 1);
    gridLayout_3->addWidget(m_lbCPU, 0, 2);
    // Column 3 takes up the spare width, which keeps the three labels together at the left.
    gridLayout_3->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0,
                          3);
    // Row 1, column 0, one row high and two columns wide: the strip runs under both panels.
    gridLayout_2->addWidget(frame, 1, 0, 1, 2);
}

// Dereferences the widgets directly, so it may run only after they are built. It can run again
// after a language change, but then it also puts the clock and CPU labels back to their initial
// texts. The buttons get empty texts and explain themselves by tool tip.
void CMainFrameClass::retranslateUi(QWidget*)
{
    toolButtonMore->setToolTip(tr("More function"));
    toolButtonMore->setText(QString());
    toolButtonSound->setToolTip(tr("Sound"));
    toolButtonSound->setText(QString());
    m_btnHide->setToolTip(tr("Hide the taskbar"));
    m_btnHide->setText(QString());
    m_lbTime->setText(tr("2014-04-14 Wednesday 11:11:11"));
    label_2->setText(tr("CPU:"));
    m_lbCPU->setText(tr("100%"));
}
