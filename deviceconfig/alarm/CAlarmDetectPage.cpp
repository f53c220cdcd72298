/*
 * Builds the common parts of an alarm page and keeps one schedule dialog for it. The derived page
 * calls the add functions to place widgets in the grid, most of which are also bound to record
 * fields by object name. Opening the schedule editor parks the row's callback in m_applySchedule,
 * and the dialog's OK calls it with the edited bytes. A new record drops that callback, loads
 * through the base class and then reapplies the master switch.
 */
#include "CAlarmDetectPage.h"

#include "AlarmLinkageForm.h"
#include "CAlarmPeriod.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

CAlarmDetectPage::CAlarmDetectPage(QWidget* parent)
    : CConfigPageBase(parent), m_grid(new QGridLayout(this)), m_period(new CAlarmPeriod(this))
{
    m_grid->setSpacing(10);
    m_grid->setContentsMargins(20, 20, 20, 20);
    m_period->hide();
    // The schedule dialog's OK hands its edited schedule to the table's row.
    connect(m_period, &CAlarmPeriod::getAlarmPeriod, this, [this] {
        if (m_applySchedule)
            m_applySchedule(m_period->period());
    });
}

const binding::ValueTable& CAlarmDetectPage::sensitivityLevels()
{
    static const binding::ValueTable levels = {{1, "Lowest"}, {2, "Lower"},     {3, "Middle"},
                                               {4, "Higher"}, {5, "Very High"}, {6, "Highest"}};
    return levels;
}

QString CAlarmDetectPage::trPage(const char* text) const
{
    // className() is that of the derived page once its constructor has begun; called from this
    // class's own constructor it would give CAlarmDetectPage and miss the page's translations.
    return QCoreApplication::translate(metaObject()->className(), text);
}

void CAlarmDetectPage::addEnableRow(kova::wire::Field enabled)
{
    auto* box = new QCheckBox(trPage("Enable"), this);
    box->setObjectName(QStringLiteral("checkBoxEnable"));
    m_grid->addWidget(box, 0, 0, 1, 2);
    binding().flag("checkBoxEnable", enabled);
    connect(box, &QCheckBox::stateChanged, this, &CAlarmDetectPage::onEnableCheckStatusChanged);
}

void CAlarmDetectPage::addSensitivityRow(int row, kova::wire::Field field)
{
    auto* label = new QLabel(trPage("Sensitivity"), this);
    label->setObjectName(QStringLiteral("label"));
    auto* sensitivity = new QComboBox(this);
    sensitivity->setObjectName(QStringLiteral("comboBoxSensitivity"));
    sensitivity->setMinimumWidth(120);
    m_grid->addWidget(label, row, 0);
    m_grid->addWidget(sensitivity, row, 1, 1, 2);
    binding().choice("comboBoxSensitivity", field, sensitivityLevels());
}

// Takes two grid columns, `column` and the next, and leaves the button's clicked signal for the
// caller to connect.
QToolButton* CAlarmDetectPage::addSettingRow(int row, int column, const char* labelName,
                                             const char* labelText, const char* buttonName)
{
    auto* label = new QLabel(trPage(labelText), this);
    label->setObjectName(QLatin1String(labelName));
    auto* button = new QToolButton(this);
    button->setObjectName(QLatin1String(buttonName));
    button->setText(trPage("Setting"));
    button->setMinimumSize(80, 25);
    m_grid->addWidget(label, row, column);
    m_grid->addWidget(button, row, column + 1);
    return button;
}

void CAlarmDetectPage::addLinkage(int row, int32_t linkage, int32_t caps,
                                  const LinkageSwitchLines& switches, const LinkageNames& names)
{
    buildAlarmLinkageForm(this, m_grid, row, metaObject()->className(), names, switches);
    LinkageShape shape = alarmCapsShape(caps);
    shape.names = names;
    // Runs later, when the row opens its editor. A new call replaces the pending callback, so OK
    // serves the row opened last; Cancel emits no getAlarmPeriod and so applies nothing.
    shape.scheduleEditor = [this](const QByteArray& current,
                                  std::function<void(const QByteArray&)> apply) {
        m_applySchedule = std::move(apply);
        m_period->setPeriod(current);
        m_period->show();
        m_period->raise();
    };
    binding().group(alarmLinkage(linkage, shape));
}

void CAlarmDetectPage::onUpdateConfig(ConfigType type, long device, int channel)
{
    if (isForThisPage(type, device, channel)) {
        // A schedule dialog left open holds the previous record's schedule:
        // its OK must not land in this one.
        m_applySchedule = nullptr;
        m_period->hide();
    }
    CConfigPageBase::onUpdateConfig(type, device, channel);
    if (type != configType())
        return;
    // stateChanged fires only when the box's state differs, so a record with the same value would
    // not run the handler; the switch is applied by hand instead.
    if (const auto* box = findChild<QCheckBox*>(QStringLiteral("checkBoxEnable")))
        onEnableCheckStatusChanged(box->isChecked() ? Qt::Checked : Qt::Unchecked);
}

bool CAlarmDetectPage::keepsEnabled(const QWidget* child) const
{
    return child == overlay() || child->objectName() == QLatin1String("checkBoxEnable");
}

void CAlarmDetectPage::onEnableCheckStatusChanged(int state)
{
    const bool on = state == Qt::Checked;
    // Direct children are enough, since widgets inside them follow their parent. The schedule
    // dialog is a direct child as well and is switched with the rest unless keepsEnabled() exempts
    // it.
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (!keepsEnabled(child))
            child->setEnabled(on);
    afterMasterSwitch(on);
}

#include "moc_CAlarmDetectPage.cpp"
