// "Blind Detect" (type 44): detection on or off, sensitivity and the alarm linkage block.
#pragma once

#include "CAlarmDetectPage.h"

class CVDBlindDetect : public CAlarmDetectPage
{
    Q_OBJECT
public:
    explicit CVDBlindDetect(QWidget* parent = nullptr);

private:
    void* m_record = nullptr;
};
