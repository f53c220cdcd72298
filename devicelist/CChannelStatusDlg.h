#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// "Channel Info": one added device's name, login name, password and cloud ID; the
// first three can be changed. A plain form: the device manager fills it, runs it and
// applies what changed. The library hands out no device password, so the password
// field starts empty and an empty field means "unchanged".
class CChannelStatusDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CChannelStatusDlg(QWidget* parent = nullptr);
    ~CChannelStatusDlg() override;

    // unavailable not 0 (an ONVIF device) shows "Unavailable" as cloud ID.
    void setDeviceInfo(const QString& serial, const QString& name, const QString& user,
                       const QString& password, int unavailable);
    QString deviceName() const;
    QString userName() const;
    QString password() const;

private:
    void setupUi();
    void retranslateUi();

    QLabel* m_lbDevName = nullptr;
    QLineEdit* m_devName = nullptr;
    QLabel* m_lbDevUserName = nullptr;
    QLineEdit* m_userName = nullptr;
    QLabel* m_lbDevPw = nullptr;
    QLineEdit* m_passWord = nullptr;
    QLabel* m_lbSN = nullptr;
    QLineEdit* m_devSN = nullptr;
    QPushButton* m_okBtn = nullptr;
    QPushButton* m_exitBtn = nullptr;
    QString m_loadedUser;
};
