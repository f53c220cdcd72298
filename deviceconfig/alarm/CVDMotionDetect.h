// "Motion Detect" (type 43): detection on or off, sensitivity, interval, the
// detection region (edited in CAreaSelect over a fresh picture of the bound
// channel) and the alarm linkage block.
#pragma once

#include "CAlarmDetectPage.h"
#include "MotionRegionMath.h"

class CAreaSelect;
class QToolButton;

class CVDMotionDetect : public CAlarmDetectPage
{
    Q_OBJECT
public:
    explicit CVDMotionDetect(QWidget* parent = nullptr);
    CAreaSelect* regionEditor() const { return m_region; }

public slots:
    void onBtnRegionSetting();
    void onUpdateCapturePic(QString path) override;

protected:
    bool keepsEnabled(const QWidget* child) const override;
    void afterMasterSwitch(bool on) override;

private:
    void* m_record = nullptr;
    CAreaSelect* m_region;
    QToolButton* m_regionButton;
    // The record's row and column counts both positive, as last received
    // (whatever regionValid says): the region button's condition.
    bool m_regionOffered = false;
};
