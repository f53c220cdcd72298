// "TCP/IP": the device's wired interface (record type 2).
#pragma once

#include "deviceconfig/CConfigPageBase.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

class CNetTCPIPConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    explicit CNetTCPIPConfig(QWidget* parent = nullptr);

public slots:
    void onEnableDHCP(int state);
    void onTCPPortChanged(const QString& text);
    void onHttpPortChanged(const QString& text);

private:
    // Starts as null; the constructor hands its address to setConfigType.
    void* m_record = nullptr;
    // This and the three pointers below have no initialisers: the constructor sets them before the
    // bindings and slots use them.
    QCheckBox* m_dhcp;
    QLineEdit* m_tcpPort;
    QLineEdit* m_httpPort;
    QComboBox* m_policy;
};
