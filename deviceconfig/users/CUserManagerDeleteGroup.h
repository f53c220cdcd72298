// "Delete Group": deletes one of the device's groups (operation 57) and stays
// open on the new table after a success.
#pragma once

#include "CUserSubDialog.h"

class QComboBox;
class QLineEdit;
class QToolButton;

class CUserManagerDeleteGroup : public CUserSubDialog
{
    Q_OBJECT
public:
    explicit CUserManagerDeleteGroup(QWidget* parent);
    // 0 when `table` is null, else 1.
    int setUserTable(long device, int channel, int code, char* table);

    QComboBox* comboBoxGroup;
    QLineEdit* lineEditGroupName;
    QLineEdit* lineEditDescribe;
    QToolButton* toolButtonOK;
    QToolButton* toolButtonCancel;

public slots:
    void onbtnOK();
    void onbtnCancel();
    void onGroupNameChanged(int index);
    void onUpdateDeleteGroupResult(char* table, int result);

private:
    void fillGroups();
    BoundRecord m_body; // operation 57: the group as read
};
