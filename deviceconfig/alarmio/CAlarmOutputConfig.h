// "Alarm Output" (type 47): each alarm output of the device, up to eight, set
// to Auto, Manual or Closed, one by one or through the "All" column, with its
// status shown read-only. A record whose output count lies outside 1..8 is
// not shown: the page keeps waiting and saves nothing.
#pragma once

#include "deviceconfig/CConfigPageBase.h"

class QAbstractButton;

class CAlarmOutputConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    explicit CAlarmOutputConfig(QWidget* parent = nullptr);

    static constexpr int kColumns = 9; // "All" and outputs 1..8

signals:
    void returnToMainPanel();

public slots:
    void onUpdateConfig(ConfigType type, long device, int channel) override;
    void onbtnRadio1() { checkAllOutputs(0); }
    void onbtnRadio2() { checkAllOutputs(1); }
    void onbtnRadio3() { checkAllOutputs(2); }
    void onApply() { onSaveConfig(); }
    void onOK();

private:
    // Checks row `mode` of every output column the last record listed.
    void checkAllOutputs(int mode);
    int shownOutputs() const;

    void* m_record = nullptr;
    QList<QAbstractButton*> m_radios; // 3 x column + row
};
