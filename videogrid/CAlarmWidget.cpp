/*
 * Adds a stop button to a play window's caption bar and turns its click into two signals that
 * carry the window's video handle.
 */
#include "CAlarmWidget.h"

#include "VideoGridResources.h"

#include <QLayout>
#include <QToolButton>

CAlarmWidget::CAlarmWidget(QWidget* grid, int windowNumber) : CVideoWidget(grid, windowNumber, 5, 2)
{
    // Comes before the style sheet, which takes the button's picture from the Qt resources.
    ensureVideoGridResources();
    m_stopButton = new QToolButton(captionBar());
    m_stopButton->setMaximumSize(18, 18);
    m_stopButton->setFocusPolicy(Qt::TabFocus);
    m_stopButton->setStyleSheet(QStringLiteral(
        "QToolButton{\n\tborder:0px;\n\tbackground-image:url(:/resources/images/stop.png);\n}\n"
        "QToolButton:hover{border:1px solid #cccccc;border-radius:3px;}QToolButton:pressed{\n"
        "\tbackground-image:url(:/resources/images/stop.png);\n}"));
    captionBar()->layout()->addWidget(m_stopButton);
    connect(m_stopButton, &QToolButton::clicked, this, &CAlarmWidget::slot_onStopClick);
}

void CAlarmWidget::setAlarmActive(bool active)
{
    CVideoWidget::setActive(active, false);
}

void CAlarmWidget::slot_onStopClick()
{
    // Directly connected receivers handle the activation before they get the stop.
    emit sig_activWnd(videoHandle());
    emit sig_OnBtnClick(videoHandle(), Btn_Stop);
}

// Does nothing for any type: the stop button added here has no checked state to follow.
void CAlarmWidget::slot_setBtnCheck(Btn_Type_EX, bool) {}

#include "moc_CAlarmWidget.cpp"
