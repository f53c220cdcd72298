#pragma once

#include <QFrame>

class CAccountModifyInfo;
class CAccountRightSetting;
class QLineEdit;
class QPushButton;
class QTabWidget;

// The "Account" tab of the local settings (administrator only): adding a client user
// (tab 0), changing a password or deleting a user (tab 1) and their rights (tab 2).
class CAccountSettings : public QFrame
{
    Q_OBJECT
public:
    explicit CAccountSettings(QWidget* parent = nullptr);

    QTabWidget* tabs() const { return tabWidgetUser; }

public slots:
    void onAddUserName();

private:
    void refuse(const QString& name, const QString& message);

    QTabWidget* tabWidgetUser = nullptr;
    QLineEdit* lineEditNewUserName = nullptr;
    QLineEdit* lineEditNewPassword = nullptr;
    QLineEdit* lineEditRepeatNewPwd = nullptr;
    QPushButton* pushButtonAdd = nullptr;
    CAccountModifyInfo* m_modifyInfo = nullptr;
    CAccountRightSetting* m_rightSetting = nullptr;
};
