// "Email": the device's alarm mail account (record type 5) and the mail test
// (the same record sent as type 6, answered through the network dialog).
#pragma once

#include "deviceconfig/CConfigPageBase.h"

class QCheckBox;
class QLabel;
class QPushButton;

class CNetEmailConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    explicit CNetEmailConfig(QWidget* parent = nullptr);
    QLabel* statusLabel() const { return m_status; }
    QPushButton* testButton() const { return m_test; }

public slots:
    void onUpdateConfig(ConfigType type, long device, int channel) override;
    void onCheckEnabledChanged(int state);
    // Writes the form into the record and asks the device to reach its server.
    void onbtnTest();
    void onUpdateNetEmailTestResult(long device, int channel, int result);

private:
    void keepRoomForTestAnswers();

    void* m_record = nullptr;
    QCheckBox* m_enable;
    QPushButton* m_test;
    QLabel* m_status;
    long m_device = 0;
    int m_channel = 0;
};
