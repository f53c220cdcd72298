// "Modify User": a device user's name, memo, group, "Sharable" and rights
// (operation 53; the password has a dialog of its own). "admin" is shown but
// locked.
#pragma once

#include "CUserSubDialog.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QStandardItemModel;
class QTableView;
class QToolButton;

class CUserManagerModifyUser : public CUserSubDialog
{
    Q_OBJECT
public:
    explicit CUserManagerModifyUser(QWidget* parent);
    int setUserTable(long device, int channel, int code, char* table, const QStringList& keywords,
                     const QStringList& texts);

    QComboBox* comboBoxUserName;
    QLineEdit* lineEditUser;
    QCheckBox* checkBoxSharable;
    QLineEdit* lineEditDescribe;
    QComboBox* comboBoxGroup;
    QCheckBox* checkBoxSelectAll;
    QTableView* tableViewRight;
    QStandardItemModel* rightsModel;
    QToolButton* toolButtonModify;
    QToolButton* toolButtonCancel;

public slots:
    void onbtnOK();
    void onbtnCancel();
    void onIsSelectAll(int state);
    void onUserNameChanged(int index);
    void onGroupNameChanged(int index);
    void onUpdateModifyUserResult(int result);

private:
    // The table index of the user chosen in the user combo (-1: none).
    int chosenUser() const;
    QStringList userRights(int user);

    BoundRecord m_body; // operation 53
};
