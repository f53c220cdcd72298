#pragma once

#include <QFrame>

class CAccountModifyInfo;
class QLineEdit;
class QPushButton;
class QTabWidget;

// The "Account" tab of the local settings (administrator only): adding a client user
// (tab 0), changing a password or deleting a user (tab 1) and, as tab 2, the rights page.
class CAccountSettings : public QFrame
{
    Q_OBJECT
public:
    explicit CAccountSettings(QWidget* parent = nullptr);

    // Puts the rights page ("ModifyRight") in its place, tab 2; the frame takes it.
    void setRightsPage(QWidget* page);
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
};
