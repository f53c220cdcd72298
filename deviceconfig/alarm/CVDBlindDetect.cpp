/*
 * Builds the blind detection page from shared rows: the constructor binds each control to its
 * offset in the record and leaves loading, saving and enabling to CAlarmDetectPage.
 */
#include "CVDBlindDetect.h"

#include "telvo/wire/RecordLayouts.h"

namespace Blind = kova::layout::Blind;

CVDBlindDetect::CVDBlindDetect(QWidget* parent) : CAlarmDetectPage(parent)
{
    setConfigType(ConfigType::VDBlindDetect, &m_record, Blind::size);
    addEnableRow(Blind::enabled);
    addSensitivityRow(1, Blind::sensitivity);
    addSettingRow(2, 0, "label_2", "Period", "toolButtonPeriodSetting");
    using namespace linkageswitch;
    addLinkage(3, Blind::linkage, Blind::caps,
               {{sendEmail, showMessage, writeLog}, {buzzer, ftp, phoneReport}});
}

#include "moc_CVDBlindDetect.cpp"
