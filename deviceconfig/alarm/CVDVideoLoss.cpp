#include "CVDVideoLoss.h"

#include "telvo/wire/RecordLayouts.h"

namespace VideoLoss = kova::layout::VideoLoss;

CVDVideoLoss::CVDVideoLoss(QWidget* parent) : CAlarmDetectPage(parent)
{
    setConfigType(45, &m_record, VideoLoss::size);
    addEnableRow(VideoLoss::enabled);
    addSettingRow(1, 0, "label_2", "Period", "toolButtonPeriodSetting");
    addLinkage(2, VideoLoss::linkage, VideoLoss::caps);
}
