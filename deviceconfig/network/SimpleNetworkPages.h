// The network pages of one enable switch and a few fields: "DAS" (type 3),
// "Cloud" (type 4), "PPPOE" (type 9) and "RTSP" (type 10).
#pragma once

#include "deviceconfig/CConfigPageBase.h"

class QCheckBox;
class QLineEdit;

class CNetDASConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    explicit CNetDASConfig(QWidget* parent = nullptr);
public slots:
    void onCheckEnabledChanged(int state);

private:
    void* m_record = nullptr;
    QCheckBox* m_enable;
};

class CNetTavoCloudConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    explicit CNetTavoCloudConfig(QWidget* parent = nullptr);
public slots:
    void onCheckEnabledChanged(int state);

private:
    void* m_record = nullptr;
    QCheckBox* m_enable;
};

class CNetPPOEConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    explicit CNetPPOEConfig(QWidget* parent = nullptr);
public slots:
    // The address field stays disabled once the switch is toggled, until the
    // next record is shown.
    void onCheckEnabledChanged(int state);

private:
    void* m_record = nullptr;
    QLineEdit* m_address;
};

class CNetRTSPConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    explicit CNetRTSPConfig(QWidget* parent = nullptr);
public slots:
    void onCheckEnabledChanged(int state);

private:
    void* m_record = nullptr;
    QCheckBox* m_enable;
};
