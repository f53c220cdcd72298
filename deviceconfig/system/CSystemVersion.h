// The system version page (type 1, read-only): the device's firmware version,
// cloud ID, build time, run time in minutes, channel counts and NAT state.
#pragma once

#include "deviceconfig/CConfigPageBase.h"

class QLabel;

class CSystemVersion : public CConfigPageBase
{
    Q_OBJECT
public:
    explicit CSystemVersion(QWidget* parent = nullptr);

    // The value label by object name ("labelVersionInfo", "labelRunStatusInfo", ...).
    QLabel* value(const char* name) const;

signals:
    void returnToMainPanel();

public slots:
    void onUpdateConfig(ConfigType type, long device, int channel) override;

private:
    void* m_record = nullptr;
};
