// Network pages of the device's links and accounts, each its form and one
// record-binding table: VPN (type 31), 3G (16), network keyboard (28), local
// platform (29), phone numbers (24), multimedia messages (25) and the SPVMN
// platform (30, shown read-only and sent back as received).
#pragma once

#include "deviceconfig/CConfigPageBase.h"

class QCheckBox;

// A page whose Enable box is known by the slot name of its form.
class CEnableSwitchPage : public CConfigPageBase
{
    Q_OBJECT
public:
    explicit CEnableSwitchPage(QWidget* parent) : CConfigPageBase(parent) {}

public slots:
    // Sets the box; the page's table enables its fields with it.
    void onStateChanged(int state);
    void onstateChanged(int state) { onStateChanged(state); }

protected:
    QCheckBox* m_enable = nullptr;
};

class CNetVPNConfig : public CEnableSwitchPage
{
    Q_OBJECT
public:
    explicit CNetVPNConfig(QWidget* parent = nullptr);

private:
    void* m_record = nullptr;
};

class CNet3GConfig : public CEnableSwitchPage
{
    Q_OBJECT
public:
    explicit CNet3GConfig(QWidget* parent = nullptr);

private:
    void* m_record = nullptr;
};

class CNetKeyBoardConfig : public CEnableSwitchPage
{
    Q_OBJECT
public:
    explicit CNetKeyBoardConfig(QWidget* parent = nullptr);

private:
    void* m_record = nullptr;
};

class CNetLocalSDKPlatformConfig : public CEnableSwitchPage
{
    Q_OBJECT
public:
    explicit CNetLocalSDKPlatformConfig(QWidget* parent = nullptr);

private:
    void* m_record = nullptr;
};

class CNetPhoneConfig : public CEnableSwitchPage
{
    Q_OBJECT
public:
    explicit CNetPhoneConfig(QWidget* parent = nullptr);

private:
    void* m_record = nullptr;
};

class CNetPhoneMultiMediaMsgConfig : public CEnableSwitchPage
{
    Q_OBJECT
public:
    explicit CNetPhoneMultiMediaMsgConfig(QWidget* parent = nullptr);

private:
    void* m_record = nullptr;
};

class CNetSPVMNConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    explicit CNetSPVMNConfig(QWidget* parent = nullptr);

private:
    void* m_record = nullptr;
};
