// What the motion, blind and video-loss pages share: the form's top rows and
// the linkage block, the week schedule dialog behind the period button, and
// the master switch (checkBoxEnable enables or disables every other control).
// Each page adds its own rows to the form and its fields to the table.
#pragma once

#include "AlarmLinkageForm.h"
#include "deviceconfig/AlarmLinkageRows.h"
#include "deviceconfig/CConfigPageBase.h"

#include <functional>

class CAlarmPeriod;
class QGridLayout;
class QToolButton;

class CAlarmDetectPage : public CConfigPageBase
{
    Q_OBJECT
public:
    explicit CAlarmDetectPage(QWidget* parent);
    CAlarmPeriod* periodDialog() const { return m_period; }

    // "Lowest" .. "Highest" for the stored values 1..6.
    static const binding::ValueTable& sensitivityLevels();

public slots:
    void onUpdateConfig(ConfigType type, long device, int channel) override;
    void onEnableCheckStatusChanged(int state);

protected:
    // The grid the page's rows go into (spacing 10, margins 20).
    QGridLayout* grid() const { return m_grid; }
    // Adds checkBoxEnable at row 0 and binds it to `enabled`.
    void addEnableRow(kova::wire::Field enabled);
    // "Sensitivity" and its list at `row`, bound to `field` (1 "Lowest" .. 6 "Highest").
    void addSensitivityRow(int row, kova::wire::Field field);
    // A "Setting" button with its label.
    QToolButton* addSettingRow(int row, int column, const char* labelName, const char* labelText,
                               const char* buttonName);
    // The linkage controls from `row`, the switches in the lines of the page's form,
    // and their rows in the table, at `linkage`; `names` where the page's form names
    // controls its own way.
    void addLinkage(int row, int32_t linkage, int32_t caps, const LinkageSwitchLines& switches,
                    const LinkageNames& names = {});
    // Widgets the master switch leaves alone (besides checkBoxEnable).
    virtual bool keepsEnabled(const QWidget* child) const;
    // Called after the master switch (the motion page's region button).
    virtual void afterMasterSwitch(bool on) { Q_UNUSED(on) }
    QString trPage(const char* text) const;

private:
    QGridLayout* m_grid;
    CAlarmPeriod* m_period;
    std::function<void(const QByteArray&)> m_applySchedule;
};
