#pragma once

#include "CVideoWidget.h"

class QToolButton;

// A play window with only a stop button (mode 2); the alarm view's window kind.
class CAlarmWidget : public CVideoWidget
{
    Q_OBJECT
public:
    CAlarmWidget(QWidget* grid, int windowNumber);

    QToolButton* stopButton() const { return m_stopButton; }
    virtual void setAlarmActive(bool active);

public slots:
    void slot_onStopClick();
    void slot_setBtnCheck(Btn_Type_EX type, bool on) override;

private:
    QToolButton* m_stopButton = nullptr;
};
