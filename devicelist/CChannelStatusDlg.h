#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// "Channel Info": one added device's name, login name, password and cloud ID; the
// first three can be changed. A plain form: the device manager fills it, runs it and
// applies what changed. The library hands out no device password: the field then
// holds a stand-in (showStoredPassword) until the operator edits it, and clearing it
// asks for an empty password.
class CChannelStatusDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CChannelStatusDlg(QWidget* parent = nullptr);
    ~CChannelStatusDlg() override;

    // unavailable not 0 (an ONVIF device) shows "Unavailable" as cloud ID.
    void setDeviceInfo(const QString& serial, const QString& name, const QString& user,
                       const QString& password, int unavailable);
    // The password field shows that a password is kept without showing it. The first
    // edit replaces the stand-in: what is typed or pasted stays, a deleted character
    // leaves the field empty.
    void showStoredPassword();
    QString deviceName() const;
    QString userName() const;
    // Null while the stand-in is shown (the kept password stays); otherwise the field's
    // text, which a cleared field gives as an empty text, never a null one.
    QString password() const;
    // Whether the password field holds a password of the operator's (an empty one
    // included) rather than the stand-in.
    bool passwordGiven() const;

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
    bool m_standInShown = false;
};
