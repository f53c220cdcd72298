// Network service pages that no dialog shows yet, each its form and one
// record-binding table: UPnP (type 18), mobile service (17), NTP (14), Vantor
// platform (27) and domain server (26), and the two empty DHCP and multicast
// pages. registerNetworkServicePages() adds them, with the alarm-centre, ARSP
// and IP filter pages, to the page registry. Call once at start-up.
#pragma once

#include "deviceconfig/CConfigPageBase.h"

class QCheckBox;

void registerNetworkServicePages();

// The device's UPnP switch and the three ports the router mapped (shown only).
class CNetUPNPConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    explicit CNetUPNPConfig(QWidget* parent = nullptr);

private:
    void* m_record = nullptr;
};

class CNetMobileConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    explicit CNetMobileConfig(QWidget* parent = nullptr);
public slots:
    void onstateChanged(int state);

private:
    void* m_record = nullptr;
    QCheckBox* m_enable;
};

class CNetNTPConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    explicit CNetNTPConfig(QWidget* parent = nullptr);
    // The zone texts in record order ("GMT+00:00" ... "GMT-12:00").
    static QStringList zoneNames();
public slots:
    void onstateChanged(int state);

private:
    void* m_record = nullptr;
    QCheckBox* m_enable;
};

class CNetVantorConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    explicit CNetVantorConfig(QWidget* parent = nullptr);
public slots:
    void onStateChanged(int state);

private:
    void* m_record = nullptr;
    QCheckBox* m_enable;
};

class CNetDomainServerSetConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    explicit CNetDomainServerSetConfig(QWidget* parent = nullptr);
public slots:
    void onStateChanged(int state);

private:
    void* m_record = nullptr;
    QCheckBox* m_enable;
};

// Empty pages: a form without controls, exchanging no record.
class CNetDHCPConfig : public QWidget
{
    Q_OBJECT
public:
    explicit CNetDHCPConfig(QWidget* parent = nullptr);
};

class CNetMultiCast : public QWidget
{
    Q_OBJECT
public:
    explicit CNetMultiCast(QWidget* parent = nullptr);
};
