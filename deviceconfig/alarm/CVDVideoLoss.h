// "Video Loss" (type 45): the alarm on or off and the alarm linkage block.
#pragma once

#include "CAlarmDetectPage.h"

class CVDVideoLoss : public CAlarmDetectPage
{
    Q_OBJECT
public:
    explicit CVDVideoLoss(QWidget* parent = nullptr);

private:
    void* m_record = nullptr;
};
