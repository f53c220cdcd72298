#pragma once

#include "telvo/TelvoClient.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QToolButton;

// The "ModifyUserInfo" page of the accounts tab: a client user's password is changed
// or the user deleted, both only with the user's present password.
class CAccountModifyInfo : public QWidget
{
    Q_OBJECT
public:
    explicit CAccountModifyInfo(QWidget* parent = nullptr);

public slots:
    void onUserNameChanged(int index);
    void onBtnApply();
    void onBtnDelete();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refreshUsers();
    // Whether the old-password field holds the user's present password (the library
    // checks it; no record carries a password).
    bool oldPasswordMatches(const QString& name) const;
    void refuse(telvo::LogCode logType, const QString& name, const QString& message);

    QComboBox* comboBoxUserName = nullptr;
    QLineEdit* lineEditOldPassword = nullptr;
    QLineEdit* lineEditUserPassword = nullptr;
    QLineEdit* lineEditConfirmPassword = nullptr;
    QToolButton* toolButtonApply = nullptr;
    QToolButton* toolButtonDelete = nullptr;
    Telvo_UserInfo m_user{};
};
