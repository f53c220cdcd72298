// "Add User": a new device user (operation 51) with the rights of its group
// that stay ticked.
#pragma once

#include "CUserSubDialog.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QStandardItemModel;
class QTableView;
class QToolButton;

class CUserManagerAddUser : public CUserSubDialog
{
    Q_OBJECT
public:
    explicit CUserManagerAddUser(QWidget* parent);
    // The manager calls this right after showing the dialog, with `table` pointing at its own user
    // table and the two lists taken from its right names.
    int setUserTable(long device, int channel, int code, char* table, const QStringList& keywords,
                     const QStringList& texts);
    void resetForm();

    QLineEdit* lineEditUserName;
    QCheckBox* checkBoxSharable;
    QLineEdit* lineEditUserPassword;
    QLineEdit* lineEditConfirmPassword;
    QLineEdit* lineEditDescribe;
    QComboBox* comboBoxGroup;
    QCheckBox* checkBoxSelectAll;
    QTableView* tableViewRight;
    QStandardItemModel* rightsModel;
    QToolButton* toolButtonOK;
    QToolButton* toolButtonCancel;

public slots:
    void onbtnOK();
    void onbtnCancel();
    void onIsSelectAll(int state);
    void onGroupNameChanged(int index);
    // Connected to the manager's updateAddUserResult. A failure arrives as soon as the device
    // answers, a success after the manager has read the user table again.
    void onUpdateAddUserResult(int result);

protected:
    void clearSecrets() override;

private:
    BoundRecord m_body; // operation 51
};
