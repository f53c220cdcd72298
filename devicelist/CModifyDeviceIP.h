#pragma once

#include "telvo/TelvoClient.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QToolButton;

// "Modify device IP": gives an added device a new address (IP, mask, gateway; the
// ports go along unseen), starting from what the LAN search found for it, with the
// device's login name and password. "Auto GetAddress" asks the device for a free
// address and puts it into the fields.
//
// Every showing loads the device's LAN record afresh and empties the password. A
// device the LAN search has not found (or the library does not know) cannot be
// changed: both buttons are disabled and the dialog says "search again". Only a
// complete, consistent address is sent; the request's copy of the password is
// wiped once it is sent. Answers for another device are ignored.
class CModifyDeviceIP : public QDialog
{
    Q_OBJECT
public:
    explicit CModifyDeviceIP(QWidget* parent = nullptr);
    ~CModifyDeviceIP() override;

    void setDeviceKey(const QString& serial, const QString& mac);

public slots:
    void onbtnAutoGetAddress();
    void onbtnModifyIPAddress();
    void onbtnClose();
    void onUpdateGetAutoGetAddressInfo(long device, int result);
    void onUpdateModifyDeviceIPResult(long device, int result);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setupUi();
    void retranslateUi();
    void loadLanInfo();
    QString deviceKey() const;
    long lookUpDevice() const;

    QString m_serial;
    QString m_mac;
    Telvo_LanDeviceInfo m_lanRecord{}; // the last load's record, zero when none
    bool m_lanFound = false;
    long m_deviceId = 0;          // of the last load
    long m_pendingAddressFor = 0; // device asked for an automatic address
    long m_pendingModifyFor = 0;  // device asked to change its address
    QString m_oldAddress;
    QString m_newAddress;
    QByteArray m_request; // the last request, zeroed once sent

    QLabel* m_labelIPAddress = nullptr;
    QLineEdit* m_lineEditIPAddress = nullptr;
    QLabel* m_labelNetMask = nullptr;
    QLineEdit* m_lineEditNetMask = nullptr;
    QLabel* m_labelDefaultGateWay = nullptr;
    QLineEdit* m_lineEditDefaultGateWay = nullptr;
    QLabel* m_labelHttpPort = nullptr;
    QLineEdit* m_lineEditHttpPort = nullptr;
    QLabel* m_labelTcpPort = nullptr;
    QLineEdit* m_lineEditTcpPort = nullptr;
    QLabel* m_labelMac = nullptr;
    QLineEdit* m_lineEditMac = nullptr;
    QLabel* m_labelName = nullptr;
    QLineEdit* m_lineEditName = nullptr;
    QLabel* m_labelPassword = nullptr;
    QLineEdit* m_lineEditPassword = nullptr;
    QLabel* m_labelNotFound = nullptr;
    QToolButton* m_toolButtonAutoGetAddress = nullptr;
    QToolButton* m_toolButtonModify = nullptr;
    QToolButton* m_toolButtonCancel = nullptr;
};
