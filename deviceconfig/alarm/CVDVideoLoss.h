// "Video Loss" (type 45): the alarm on or off and the alarm linkage block.
#ifndef KOVA_DEVICECONFIG_CVD_VIDEO_LOSS_H
#define KOVA_DEVICECONFIG_CVD_VIDEO_LOSS_H

#include "CAlarmDetectPage.h"

class CVDVideoLoss : public CAlarmDetectPage
{
    Q_OBJECT
public:
    explicit CVDVideoLoss(QWidget* parent = nullptr);

private:
    void* m_record = nullptr;
};

#endif
