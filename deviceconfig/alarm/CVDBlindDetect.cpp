#include "CVDBlindDetect.h"

#include "telvo/wire/RecordLayouts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

namespace Blind = kova::layout::Blind;

CVDBlindDetect::CVDBlindDetect(QWidget* parent) : CAlarmDetectPage(parent)
{
    setConfigType(44, &m_record, Blind::size);
    addEnableRow(Blind::enabled);
    auto* label = new QLabel(trPage("Sensitivity"), this);
    label->setObjectName(QStringLiteral("label"));
    auto* sensitivity = new QComboBox(this);
    sensitivity->setObjectName(QStringLiteral("comboBoxSensitivity"));
    sensitivity->setMinimumWidth(120);
    grid()->addWidget(label, 1, 0);
    grid()->addWidget(sensitivity, 1, 1);
    addSettingRow(2, 0, "label_2", "Period", "toolButtonPeriodSetting");
    binding().choice("comboBoxSensitivity", Blind::sensitivity, sensitivityLevels());
    addLinkage(3, Blind::linkage, Blind::caps);
}
