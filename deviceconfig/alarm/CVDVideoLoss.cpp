/*
 * Builds the video loss page from an enable row, a period row and the linkage block; there is no
 * sensitivity row, so the linkage starts at grid row 2.
 */
#include "CVDVideoLoss.h"

#include "telvo/wire/RecordLayouts.h"

namespace VideoLoss = kova::layout::VideoLoss;

CVDVideoLoss::CVDVideoLoss(QWidget* parent) : CAlarmDetectPage(parent)
{
    setConfigType(ConfigType::VDVideoLoss, &m_record, VideoLoss::size);
    addEnableRow(VideoLoss::enabled);
    // This form names its period row "label" and "toolButtoPeriodSetting".
    LinkageNames names;
    // The setting row and the linkage block take these names from the same struct, which keeps the
    // two in step.
    names.periodButton = "toolButtoPeriodSetting";
    names.periodLabel = "label";
    addSettingRow(1, 0, names.periodLabel, "Period", names.periodButton);
    // This form's e-mail label ends in a blank.
    using namespace linkageswitch;
    constexpr LinkageSwitch sendEmailWithBlank{"labelSendEmail", "Send Email ",
                                               "comboBoxSendEmail"};
    addLinkage(2, VideoLoss::linkage, VideoLoss::caps,
               {{sendEmailWithBlank, showMessage, writeLog}, {buzzer, ftp, phoneReport}}, names);
}

#include "moc_CVDVideoLoss.cpp"
