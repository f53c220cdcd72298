#pragma once

#include "telvo/TelvoClient.h"

#include <QStringList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QStandardItemModel;
class QTableView;
class QToolButton;

// The rights page of the local accounts: the operator picks a client user and checks
// the 14 rights that user holds; Apply stores the mask in the device library.
//
// Each showing lists the client's users again and loads the first one. The
// administrator's rights cannot be changed (table and "SelectAll" disabled). A user
// the library cannot read disables the table and Apply and says so. Apply never
// passes a password: the library keeps the user's present one. The library refuses
// the change unless the administrator is logged in ("Modify Right error!").
class CAccountRightSetting : public QWidget
{
    Q_OBJECT
public:
    explicit CAccountRightSetting(QWidget* parent = nullptr);

    // The user the table shows (a copy of the library's record; no password).
    const Telvo_UserInfo& loadedUser() const { return m_user; }

public slots:
    void onUserNameChanged(int index);
    void onStateChanged(int state);
    void onBtnApply();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setupUi();
    void retranslateUi();
    void refreshUserList();
    void fillRightRows(int mask);
    int checkedMask() const;

    QLabel* m_labelUserName = nullptr;
    QComboBox* m_comboBoxUserName = nullptr;
    QCheckBox* m_checkBoxSelectAll = nullptr;
    QTableView* m_tableViewRight = nullptr;
    QToolButton* m_toolButtonApply = nullptr;
    QStandardItemModel* m_model = nullptr;
    QStringList m_rightNames; // translated once, in right order
    Telvo_UserInfo m_user{};
};
